#include "stores/PasswordHash.h"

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
        // A readable password of an older file: compare without leaking the length of the match.
        return stored.size() == typed.size() && sodium_memcmp(stored.data(), typed.data(), stored.size()) == 0;
    }
    if (!ready()) return false;
    return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace pwhash
