#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/clock.h"

namespace pertasa::backend {

/// 256 random bits as text.
std::string newToken();
/// Random decimal digits.
std::string newCode(int digits);
/// A fast hash, for a secret that cannot be guessed or that allows few guesses.
std::string fingerprint(std::string_view secret);

/// Argon2id for one request. It is too slow for the thread that all players share, so asking for a result that is not
/// there yet throws Pending. The request is then undone, `doPendingWork` runs elsewhere, and the request starts again.
class Passwords {
public:
    struct Pending {};

    std::string hash(const std::string& password, bool hardened);
    bool matches(const std::string& hash, const std::string& password);
    void doPendingWork() { results_[pendingKey_] = pendingWork_(); }

private:
    std::string resultOf(std::string key, std::function<std::string()> work);

    std::map<std::string, std::string> results_;
    std::string pendingKey_;
    std::function<std::string()> pendingWork_;
};

/// Slows guessing: after a few failures for one key, each further one doubles the wait before the next try.
class Throttle {
public:
    explicit Throttle(const Clock& clock) : clock_(clock) {}

    bool allows(const std::string& key) const;
    void noteFailure(const std::string& key);
    void forget(const std::string& key) { entries_.erase(key); }

private:
    struct Entry {
        int failures = 0;
        double openAt = 0;
    };

    const Clock& clock_;
    std::map<std::string, Entry> entries_;
};

}  // namespace pertasa::backend
