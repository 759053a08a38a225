#include "windows/TypedDates.h"

#include "foundation/App.h"
#include "zarnfields/ZarnEditDate.h"

namespace TypedDates {

std::optional<Refusal> Confirm(std::initializer_list<Labelled> fields) {
    // All first: Return in one field may rewrite another (the event's end follows its start).
    for (const Labelled& f : fields) f.field->ConfirmTyping();
    return Unreadable(fields, App::kDataNonValida());
}

std::optional<Refusal> Unreadable(std::initializer_list<Labelled> fields, const QString& text) {
    for (const Labelled& f : fields) {
        if (!f.field->TypedNoDate()) continue;
        const QString cue = ZarnDateText::CueText(f.field->TipoData());
        return Refusal{f.field, text.arg(f.label, f.field->StringValue(), cue)};
    }
    return std::nullopt;
}

}  // namespace TypedDates
