#pragma once
// Login passwords as salted hashes (Argon2id, libsodium's string form). The
// stored text starts with its scheme marker, so it is never mistaken for a
// readable password left by an older version. Kept free of Qt: the build-time
// template generator uses it too.
#include <string>

namespace pwhash {

// The marker every protected form starts with.
inline constexpr const char* kScheme = "$argon2id$";

// True when the stored text is a protected form (not a readable password).
bool IsProtected(const std::string& stored);

// A new protected form of the password with a fresh random salt; empty on a
// failure of the library (out of memory).
std::string Hash(const std::string& password);

// Whether the typed password matches the stored value: an empty stored value
// matches only an empty password; a protected form is checked by its hash; a
// readable value (older files) is compared as it stands. No early exit: the
// time spent does not tell how much of a readable value matched.
[[nodiscard]] bool Verify(const std::string& stored, const std::string& typed);

// Spends the time of a verification against a protected form, for a login
// whose user is unknown (so that the time does not tell).
void SpendVerifyTime(const std::string& typed);

}  // namespace pwhash
