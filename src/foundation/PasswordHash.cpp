#include "foundation/PasswordHash.h"

#include <sodium.h>

#include <cstring>

namespace pwhash {

namespace {

// Modest limits: a login stays quick while every guess still costs 2 passes over 19 MiB.
constexpr unsigned long long kOps = 2;
constexpr size_t kMem = 19u * 1024u * 1024u;

bool ready() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

}  // namespace

bool IsProtected(const std::string& stored) { return stored.rfind(kScheme, 0) == 0; }

std::string Hash(const std::string& password) {
    if (!ready()) return {};
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kOps, kMem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return out;
}

bool Verify(const std::string& stored, const std::string& typed) {
    if (stored.empty()) return typed.empty();
    if (!IsProtected(stored)) {
        // A readable password of an older file: its digest against the typed
        // one's, so neither the length nor the length of the match shows.
        if (!ready()) return false;
        unsigned char a[crypto_generichash_BYTES], b[crypto_generichash_BYTES];
        crypto_generichash(a, sizeof a, reinterpret_cast<const unsigned char*>(stored.data()), stored.size(), nullptr,
                           0);
        crypto_generichash(b, sizeof b, reinterpret_cast<const unsigned char*>(typed.data()), typed.size(), nullptr, 0);
        return sodium_memcmp(a, b, sizeof a) == 0;
    }
    if (!ready()) return false;
    return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
}

void SpendVerifyTime(const std::string& typed) {
    if (!ready()) return;
    unsigned char key[32];
    unsigned char salt[crypto_pwhash_SALTBYTES] = {};
    if (crypto_pwhash(key, sizeof key, typed.data(), typed.size(), salt, kOps, kMem, crypto_pwhash_ALG_ARGON2ID13) == 0)
        sodium_memzero(key, sizeof key);
}

LoginCheck CheckLogin(const std::optional<std::string>& stored, const std::string& typed, const Hasher& hasher) {
    if (stored && IsProtected(*stored)) return {hasher.VerifyProtected(*stored, typed), {}};
    // No user, or a password without a hash: the matching costs nothing, so
    // the hashing that a protected form would cost is spent here. A readable
    // password that matches spends it on its new protected form.
    const bool verified = stored && Verify(*stored, typed);
    if (verified && !stored->empty()) return {true, hasher.Hash(typed)};
    hasher.SpendVerifyTime(typed);
    return {verified, {}};
}

}  // namespace pwhash
