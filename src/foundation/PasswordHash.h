#pragma once
// Login passwords as salted hashes (Argon2id, libsodium's string form). The
// stored text starts with its scheme marker, so it is never mistaken for a
// readable password left by an older version. Kept free of Qt: the build-time
// template generator uses it too.
#include <optional>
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

// The costly steps of a login check, one of which every check runs once;
// replaceable so that a test can count them.
class Hasher {
public:
    virtual ~Hasher() = default;
    virtual std::string Hash(const std::string& password) const { return pwhash::Hash(password); }
    // Verify() against a protected form.
    virtual bool VerifyProtected(const std::string& stored, const std::string& typed) const {
        return pwhash::Verify(stored, typed);
    }
    virtual void SpendVerifyTime(const std::string& typed) const { pwhash::SpendVerifyTime(typed); }
};

struct LoginCheck {
    bool verified = false;
    // For a readable password that verified: its new protected form, to be
    // stored in its place (empty when the library failed).
    std::string protectedForm;
};

// The check of a login: whatever is stored (nothing, as for an unknown user;
// an empty or readable password; a protected form) and whether or not it
// matches, exactly one costly step runs, so the time does not tell the kind
// of row apart.
LoginCheck CheckLogin(const std::optional<std::string>& stored, const std::string& typed, const Hasher& hasher);

}  // namespace pwhash
