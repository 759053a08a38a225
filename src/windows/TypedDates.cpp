#include "windows/TypedDates.h"

#include "foundation/App.h"
#include "zarnfields/ZarnEditDate.h"

namespace TypedDates {

std::optional<Refusal> Confirm(std::initializer_list<Labelled> fields) {
    // All first: Return in one field may rewrite another (the event's end follows its start).
    for (const Labelled& f : fields) f.field->ConfirmTyping();
    for (const Labelled& f : fields) {
        if (!f.field->TypedNoDate()) continue;
        const QString cue = ZarnDateText::CueText(f.field->TipoData());
        return Refusal{f.field, App::kDataNonValida().arg(f.label, f.field->StringValue(), cue)};
    }
    return std::nullopt;
}

}  // namespace TypedDates
