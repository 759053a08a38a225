#include "zarnfields/TypedDates.h"

#include "foundation/App.h"
#include "zarnfields/ZarnEditDate.h"

namespace TypedDates {

std::optional<Refusal> Check(const std::vector<Labelled>& fields) {
    for (const Labelled& f : fields) {
        if (!f.field->TypedNoDate()) continue;
        const QString cue = ZarnDateText::CueText(f.field->TipoData());
        return Refusal{f.field, App::kDataNonValida().arg(f.label, f.field->StringValue(), cue)};
    }
    return std::nullopt;
}

std::optional<Refusal> Confirm(const std::vector<Labelled>& fields) {
    // All checked first: Return in one field may rewrite another (the
    // event's end follows its start), and a refusal leaves every typing.
    if (std::optional<Refusal> refused = Check(fields)) return refused;
    for (const Labelled& f : fields) f.field->ConfirmTyping();
    return std::nullopt;
}

}  // namespace TypedDates
