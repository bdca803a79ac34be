/*
 * Keeps each account as one database row: three JSON documents, with a few of their values
 * repeated in columns to search by. The lookups for an account share one loader, which parses the
 * documents back. Tokens are in a table of their own as fingerprints, so a token is hashed before
 * it is stored, looked up or spared. Changes to an Account reach the database only through save.
 */
#include "backend/accounts.h"

#include "backend/secrets.h"

namespace pertasa::backend {

namespace {

// With eight tokens issued, a ninth login ends the oldest one.
constexpr int kMostTokens = 8;

}  // namespace

Json Account::publicRecord() const {
    Json shown = Json::object({{"userId", id}});
    // A list of what may be shown, so a field added to the record stays hidden until it is named
    // here.
    for (const char* key : {"username", "guest", "active", "level", "avatar"}) shown.set(key, record[key]);
    for (const char* key : {"city", "ostan"}) shown.edit("additionalFields").set(key, record["additionalFields"][key]);
    return shown;
}

std::optional<Account> Accounts::load(const char* sql, const Json& key) const {
    const Json row = database_.first(sql, {key});
    if (!row.exists()) return std::nullopt;
    const auto document = [&](const char* column) {
        Json value = Json::parse(row[column].asString());
        // A damaged document throws instead of returning nothing, so that it is not mistaken for
        // an account that does not exist.
        if (!value.isObject()) throw StorageError("the account " + row["id"].asString() + " cannot be read");
        return value;
    };
    return Account{row["id"].asString(), document("record"), document("profile"), document("secrets")};
}

std::optional<Account> Accounts::byId(std::string_view id) const {
    return load("SELECT * FROM accounts WHERE id = ?", id);
}

std::optional<Account> Accounts::byUsername(std::string_view username) const {
    return load("SELECT * FROM accounts WHERE username = ?", username);
}

std::optional<Account> Accounts::byEmail(std::string_view email) const {
    return load("SELECT * FROM accounts WHERE email = ?", email);
}

std::optional<Account> Accounts::byShareId(std::string_view shareId) const {
    return load("SELECT * FROM accounts WHERE share_id = ?", shareId);
}

std::optional<Account> Accounts::byToken(std::string_view token) const {
    return load("SELECT accounts.* FROM tokens JOIN accounts ON accounts.id = tokens.account WHERE hash = ?",
                fingerprint(token));
}

std::int64_t Accounts::newestOfDevice(std::string_view device) const {
    return database_.first("SELECT max(created) AS at FROM accounts WHERE device = ?", {device})["at"].asLong();
}

void Accounts::save(const Account& account) {
    // An update leaves out ?4 to ?6, so the share id, device and creation time columns keep the
    // values of the first save.
    database_.execute(
        "INSERT INTO accounts VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT (id) DO UPDATE "
        "SET username = ?2, email = ?3, record = ?7, profile = ?8, secrets = ?9",
        {account.id, account.record["username"], account.record["email"], account.profile["shareId"],
         account.secrets["device"], account.secrets["created"], account.record, account.profile, account.secrets});
}

std::string Accounts::issueToken(std::string_view id) {
    std::string token = newToken();
    database_.execute("INSERT INTO tokens VALUES (?, ?)", {fingerprint(token), id});
    // The new token is inserted first and so counts among those kept. The highest row ids are the
    // newest.
    database_.execute(
        "DELETE FROM tokens WHERE account = ?1 AND rowid NOT IN "
        "(SELECT rowid FROM tokens WHERE account = ?1 ORDER BY rowid DESC LIMIT ?2)",
        {id, kMostTokens});
    return token;
}

void Accounts::revokeTokens(std::string_view id, std::string_view except) {
    // `except` is the plain token, such as that of the login that asks; it is hashed here to
    // compare with the stored ones.
    database_.execute("DELETE FROM tokens WHERE account = ? AND hash != ?", {id, fingerprint(except)});
}

}  // namespace pertasa::backend
