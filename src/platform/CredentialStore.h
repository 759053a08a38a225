#pragma once
// The system's credential store (Keychain on macOS, the Secret Service on
// Linux), one password under a service name and an account name. Calls are
// synchronous; the store answers through a local event loop (user input
// excluded) in which the program's timers and queued calls may still run, so
// a store operation asks it only with no connection scope open (a store
// operation run by a timer then gets the connection to itself). When no
// store is reachable every call fails with a clear message and nothing is
// kept anywhere else: never a clear-text fallback.
#include <QString>

#include <optional>

#include "platform/Result.h"

namespace orv {

class CredentialStore {
public:
    static Status Store(const QString& service, const QString& account, const QString& password);
    // The password; nullopt when there is none (no failure).
    static Result<std::optional<QString>> Read(const QString& service, const QString& account);
    // A missing entry is no error.
    static Status Remove(const QString& service, const QString& account);
    static Result<bool> Exists(const QString& service, const QString& account);
};

}  // namespace orv
