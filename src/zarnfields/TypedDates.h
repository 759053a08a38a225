#pragma once
// The dates a save takes from date fields that the user may have left
// without Return. A text is taken as Return takes it only where Return reads
// the typed parts as a day; a text Return would empty or answer with its
// fallback day is refused, naming its field, and every field keeps its typing.
#include <QString>

#include <optional>
#include <vector>

class ZarnEditDate;

namespace TypedDates {

struct Labelled {
    ZarnEditDate* field;
    QString label;  // as the window shows it beside the field
};

// A field left with a text that names no day, and the explanation that
// names the field, its text and the form to type.
struct Refusal {
    ZarnEditDate* field;
    QString explanation;
};

// The first field whose text names no day, or none; nothing changes.
[[nodiscard]] std::optional<Refusal> Check(const std::vector<Labelled>& fields);
// The first field whose text names no day, and nothing changed; else each
// field confirmed as Return does, in the order given (rewrite and events, so
// a host's handlers follow as after Return), and none. Each filled field then
// shows its day in the field form, which its DateValue reads. An empty field
// is left to the window's own rule.
[[nodiscard]] std::optional<Refusal> Confirm(const std::vector<Labelled>& fields);

}  // namespace TypedDates
