#pragma once
// The system's credential store (Keychain on macOS, the Secret Service on
// Linux), one password under a service name and an account name. Calls are
// synchronous. When no store is reachable every call fails with a clear
// message and nothing is kept anywhere else: never a clear-text fallback.
#include <QString>
#include <optional>

namespace orv {

class CredentialStore {
public:
    // Each sets `error` to a message for the user on failure (and clears it on
    // success).
    static bool Store(const QString& service, const QString& account, const QString& password,
                      QString* error = nullptr);
    // The password; nullopt when there is none (error empty) or on failure.
    static std::optional<QString> Read(const QString& service, const QString& account, QString* error = nullptr);
    // A missing entry is no error.
    static bool Remove(const QString& service, const QString& account, QString* error = nullptr);
    // True when an entry exists; False when it does not or on failure.
    static bool Exists(const QString& service, const QString& account, QString* error = nullptr);
};

}  // namespace orv
