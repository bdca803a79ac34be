/*
 * Opens the server's state and ties the database, the boards and the sockets together. A change
 * runs inside transact, which commits or rolls back the rows first and only then tells the hub
 * whether they were stored. Ids draw on both the random generator and a stored counter.
 */
#include "backend/core.h"

#include <ctime>

#include <fmt/chrono.h>

#include "engine/core/log.h"

namespace pertasa::backend {

namespace {

constexpr int kSchemaVersion = 1;
// A new file carries version 0, so the script runs on it once. Scores hold one row per account,
// board and period, and their index ranks equal scores by the earlier time.
constexpr const char* kSchema = R"(
CREATE TABLE accounts (
    id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE COLLATE NOCASE, email TEXT UNIQUE COLLATE NOCASE,
    share_id TEXT NOT NULL UNIQUE, device TEXT, created INTEGER NOT NULL,
    record TEXT NOT NULL, profile TEXT NOT NULL, secrets TEXT NOT NULL);
CREATE INDEX accounts_by_device ON accounts (device, created);
CREATE TABLE tokens (hash TEXT PRIMARY KEY, account TEXT NOT NULL);
CREATE INDEX tokens_by_account ON tokens (account);
CREATE TABLE scores (
    board TEXT NOT NULL, period INTEGER NOT NULL, account TEXT NOT NULL, score INTEGER NOT NULL, at INTEGER NOT NULL,
    PRIMARY KEY (board, period, account));
CREATE INDEX scores_by_rank ON scores (board, period, score DESC, at, account);
CREATE TABLE friendships (
    id TEXT PRIMARY KEY, asker TEXT NOT NULL, asked TEXT NOT NULL, accepted INTEGER NOT NULL, inviter TEXT);
CREATE INDEX friendships_by_asker ON friendships (asker);
CREATE INDEX friendships_by_asked ON friendships (asked);
CREATE TABLE messages (rel_id TEXT NOT NULL, sender TEXT NOT NULL, msg TEXT NOT NULL, date TEXT NOT NULL);
CREATE INDEX messages_by_friendship ON messages (rel_id);
CREATE TABLE unverified_events (number INTEGER PRIMARY KEY, at INTEGER NOT NULL, kind TEXT NOT NULL, body TEXT NOT NULL);
CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
)";

// Hands the folder back so that it can be made inside the initializer of lock_, which is declared
// ahead of the content and the database that use the folder.
const Path& madePrivate(const Path& folder) {
    makePrivateFolder(folder);
    return folder;
}

}  // namespace

std::string Moment::text() const {
    // The UTC offset is already in local, so gmtime fits here; localtime would add an offset
    // again.
    return fmt::format("{:%Y-%m-%d:%H:%M:%S}", fmt::gmtime(static_cast<std::time_t>(local)));
}

Core::Core(const Clock& clock, Server::Options chosen)
    : clock(clock),
      options(std::move(chosen)),
      lock_(madePrivate(options.dataFolder)),
      content(options.dataFolder),
      database(options.dataFolder / "pertasa.db", kSchema, kSchemaVersion, options.hardened),
      random(options.seed) {}

int Core::count(std::string_view name) {
    return database
        .first("INSERT INTO counters VALUES (?, 1) ON CONFLICT (name) DO UPDATE SET value = value + 1 RETURNING value",
               {name})["value"]
        .asInt();
}

std::string Core::newId() {
    // The counter is stored, so two ids differ even if a restart with the same seed repeats the
    // random part. The third id ends in 00000003.
    return fmt::format("{:016x}{:08x}", random.next(), count("ids"));
}

void Core::revokeTokens(const std::string& accountId, std::string_view except) {
    accounts.revokeTokens(accountId, except);
    hub.unbindUser(accountId, except);
}

bool Core::transact(const std::function<void()>& work) {
    bool stored = true;
    try {
        database.transaction(work);
    } catch (const StorageError& error) {
        logWarning("{}", error.what());
        stored = false;
        // The rollback covers database rows only, so what the boards remember of closed periods
        // has to go separately.
        boards.forgetClosedPeriods();
    }
    hub.flush(stored);
    return stored;
}

}  // namespace pertasa::backend
