#include "app/ShellTexts.h"

#include "platform/Localized.h"

namespace ShellTexts {
#define ORVALEN_DEFINE_SHELL_TEXT(name, english) \
    QString name() { return orv::Tr("wMain." #name, english); }
ORVALEN_SHELL_TEXTS(ORVALEN_DEFINE_SHELL_TEXT)
#undef ORVALEN_DEFINE_SHELL_TEXT
}  // namespace ShellTexts
