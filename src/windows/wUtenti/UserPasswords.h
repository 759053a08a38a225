#pragma once
// The users window's password fields: what a save does with what they hold.
// A stored password is never shown; the fields show a placeholder for it,
// recognised by being left untouched, never by its text.
#include <QString>

namespace UserPasswords {

// Eight characters that stand for a stored password in a masked field.
inline QString Placeholder() { return QStringLiteral("********"); }

enum class Choice {
    Keep,      // both fields untouched on a stored password
    Clear,     // both empty: no password
    Set,       // the same text in both: the new password
    Mismatch,  // "Incorrect password"
};

struct LoginOutcome {
    Choice choice = Choice::Clear;
    QString password;  // for Set: the text to store, blanks at both ends dropped
};

// The login password and its confirmation, compared with letter case
// respected once the blanks at both ends are dropped (as the login drops
// them from what is typed). `placeholderKept`: both fields still hold the
// placeholder they were shown with.
LoginOutcome ForLogin(const QString& password, const QString& confirmation, bool placeholderKept);

// The mail-account password field: Keep for the untouched placeholder,
// Clear for an empty field, else Set with the text as typed.
LoginOutcome ForMail(const QString& text, bool placeholderKept);

}  // namespace UserPasswords
