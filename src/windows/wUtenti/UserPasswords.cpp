/*
 * Turns field contents into an outcome without touching any store; a kept placeholder is tested
 * first, so its asterisks are not taken for a new password.
 */
#include "windows/wUtenti/UserPasswords.h"

namespace UserPasswords {

LoginOutcome ForLogin(const QString& password, const QString& confirmation, bool placeholderKept) {
    if (placeholderKept) return {Choice::Keep, {}};
    const QString a = password.trimmed(), b = confirmation.trimmed();
    if (a.isEmpty() && b.isEmpty()) return {Choice::Clear, {}};
    // One filled and one empty field also end here. " abc " and "abc" match and give Set with
    // "abc".
    if (a != b) return {Choice::Mismatch, {}};
    return {Choice::Set, a};
}

LoginOutcome ForMail(const QString& text, bool placeholderKept) {
    if (placeholderKept) return {Choice::Keep, {}};
    // Nothing is trimmed here, so a single blank is a password.
    if (text.isEmpty()) return {Choice::Clear, {}};
    return {Choice::Set, text};
}

}  // namespace UserPasswords
