/*
 * Draws random tokens and codes, fingerprints secrets, and keeps password hashing and repeated
 * guesses in check. A hash or a check is first looked up in `results_`; if it is missing, its work
 * goes into the pending slot and Pending is thrown. Once doPendingWork has stored the result under
 * the same key, the repeated request finds it and goes on.
 */
#include "backend/secrets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <sodium.h>

namespace pertasa::backend {

namespace {

using Bytes = std::array<unsigned char, 32>;

constexpr int kFreeFailures = 5;
constexpr double kLongestWait = 900;

void startSodium() {
    static const int result = sodium_init();
    if (result < 0) throw std::runtime_error("libsodium cannot start");
}

std::string toHex(const Bytes& bytes) {
    std::array<char, 2 * sizeof(Bytes) + 1> text{};
    return sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
}

}  // namespace

std::string newToken() {
    startSodium();
    Bytes bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return toHex(bytes);
}

std::string newCode(int digits) {
    startSodium();
    std::string code(digits, '0');
    for (char& digit : code) digit = static_cast<char>('0' + randombytes_uniform(10));
    return code;
}

std::string fingerprint(std::string_view secret) {
    startSodium();
    Bytes digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    return toHex(digest);
}

// There is one pending slot, so a request that needs two new results starts again twice. Keeping
// the result also keeps the random salt in it: the repeated request gets the very same hash.
std::string Passwords::resultOf(std::string key, std::function<std::string()> work) {
    if (const auto found = results_.find(key); found != results_.end()) return found->second;
    startSodium();
    pendingKey_ = std::move(key);
    pendingWork_ = std::move(work);
    throw Pending{};
}

std::string Passwords::hash(const std::string& password, bool hardened) {
    std::string hash = resultOf("new " + password, [=] {
        std::array<char, crypto_pwhash_STRBYTES> text{};
        const int failed = crypto_pwhash_str_alg(
            text.data(), password.data(), password.size(),
            hardened ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
            hardened ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13);
        // An empty text carries the failure back to the request, which throws when it asks again.
        // An exception here would escape on the thread that does the work.
        return std::string(failed ? "" : text.data());
    });
    if (hash.empty()) throw std::runtime_error("there is not enough memory to hash a password");
    return hash;
}

bool Passwords::matches(const std::string& hash, const std::string& password) {
    const auto verify = [=] {
        return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0 ? "yes" : "";
    };
    return !hash.empty() && !resultOf(hash + " " + password, verify).empty();
}

bool Throttle::allows(const std::string& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() || clock_.steady() >= found->second.openAt;
}

void Throttle::noteFailure(const std::string& key) {
    const double now = clock_.steady();
    // A key left alone for 900 s after its wait counts from zero again, and the map does not keep
    // it for ever.
    std::erase_if(entries_, [&](const auto& entry) { return now > entry.second.openAt + kLongestWait; });
    Entry& entry = entries_[key];
    // Failures one to four cause no wait. The fifth closes the key for 2 s, the sixth for 4 and
    // the thirteenth for 512; from the fourteenth on it is 900.
    const int excess = ++entry.failures - kFreeFailures;
    entry.openAt = now + (excess < 0 ? 0 : std::min(kLongestWait, std::exp2(excess + 1)));
}

}  // namespace pertasa::backend
