#pragma once

#include <optional>
#include <string>

#include "backend/database.h"

namespace pertasa::backend {

/// Everything that the server knows of one user.
struct Account {
    std::string id;
    /// The account record, in the form that the game reads, without the token.
    Json record;
    /// The profile, in the form that the game reads.
    Json profile;
    /// What never leaves the server, such as the password's hash.
    Json secrets;

    int level() const { return record["level"].asInt(1); }
    int wins() const { return profile["MetaData"]["WinMatchCount"].asInt(); }
    /// The record as other users may see it: no token, e-mail, phone or real name.
    Json publicRecord() const;

    bool operator==(const Account&) const = default;
};

class Accounts {
public:
    explicit Accounts(Database& database) : database_(database) {}

    std::optional<Account> byId(std::string_view id) const;
    /// Names and addresses match in any case.
    std::optional<Account> byUsername(std::string_view username) const;
    std::optional<Account> byEmail(std::string_view email) const;
    std::optional<Account> byShareId(std::string_view shareId) const;
    std::optional<Account> byToken(std::string_view token) const;
    /// When this device last made an account, or 0.
    std::int64_t newestOfDevice(std::string_view device) const;

    void save(const Account& account);
    /// Only its hash is stored, and only an account's newest few stay valid.
    std::string issueToken(std::string_view id);
    void revokeTokens(std::string_view id, std::string_view except = {});

private:
    std::optional<Account> load(const char* sql, const Json& key) const;

    Database& database_;
};

}  // namespace pertasa::backend
