#pragma once
// The dates a save or an action takes from date fields that the user may
// have left without Return: each taken as Return would take it and shown so,
// and only a text Return would empty refused, naming its field.
#include <QString>

#include <initializer_list>
#include <optional>

class ZarnEditDate;

namespace TypedDates {

struct Labelled {
    ZarnEditDate* field;
    QString label;  // as the window shows it beside the field
};

// A field left with a text that stands for no day, and the explanation that
// names it, its text and the form to type.
struct Refusal {
    ZarnEditDate* field;
    QString explanation;
};

// Confirms each field's typing as Return does, in the order given (rewrite
// and events, so a host's handlers follow as they would after Return); then
// the first field whose text stands for no day, or none. An empty field is
// left to the window's own rule.
[[nodiscard]] std::optional<Refusal> Confirm(std::initializer_list<Labelled> fields);
// The first field whose text stands for no day, as it stands, explained by
// `text` (its field's label, its text and the form to type); or none.
[[nodiscard]] std::optional<Refusal> Unreadable(std::initializer_list<Labelled> fields, const QString& text);

}  // namespace TypedDates
