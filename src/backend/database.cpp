/*
 * Wraps one SQLite connection, binding Json values to statements and reading rows back as Json
 * objects. Statements are prepared at first use and kept until the connection closes. Transactions
 * nest through savepoints, and query shares their depth_ so that it notices when SQLite has ended
 * the transaction beneath it.
 */
#include "backend/database.h"

#include <fmt/core.h>
#include <sqlite3.h>

namespace pertasa::backend {

namespace {

int bind(sqlite3_stmt* statement, int index, const Json& value) {
    if (!value.exists()) return sqlite3_bind_null(statement, index);
    if (value.isNumber() || value.isBool()) return sqlite3_bind_int64(statement, index, value.asLong());
    const std::string text = value.isString() ? value.asString() : value.dump();
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

Json readRow(sqlite3_stmt* statement) {
    Json row = Json::object();
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        Json& value = row.edit(sqlite3_column_name(statement, column));
        const int type = sqlite3_column_type(statement, column);
        if (type == SQLITE_INTEGER) {
            value = sqlite3_column_int64(statement, column);
        } else if (type != SQLITE_NULL) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // The length is read after sqlite3_column_text, which may convert the value and change
            // its size.
            value = std::string(text, sqlite3_column_bytes(statement, column));
        }
    }
    return row;
}

}  // namespace

Database::Database(const Path& file, const char* schema, int version, bool waitsForDisk) : file_(file) {
    try {
        if (sqlite3_open(file.c_str(), &connection_) != SQLITE_OK) fail();
        prepareFile(schema, version, waitsForDisk);
    } catch (const StorageError&) {
        // Closing would otherwise fold the log into a file that we promised not to touch.
        if (connection_) sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A constructor that throws gets no destructor call, and sqlite3_open can leave a handle
        // to close even when it fails.
        close();
        throw;
    }
}

Database::~Database() {
    close();
}

void Database::prepareFile(const char* schema, int version, bool waitsForDisk) {
    // Both checks come before the switch to WAL, so a damaged or newer file is refused before
    // anything is written to it.
    if (first("PRAGMA quick_check")["quick_check"].asString() != "ok")
        throw StorageError(file_.string() + " is damaged");
    const int found = first("PRAGMA user_version")["user_version"].asInt();
    if (found > version) throw StorageError(file_.string() + " is from a newer version of the program");

    execute("PRAGMA journal_mode = WAL");
    execute(waitsForDisk ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    if (found == version) return;
    // The tables and the version commit together, so after a failure the next start finds the old
    // version and runs the script again.
    transaction([&] {
        const std::string script = fmt::format("{} PRAGMA user_version = {};", schema, version);
        if (sqlite3_exec(connection_, script.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    });
}

void Database::close() {
    for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(connection_);
}

void Database::fail() const {
    const int code = sqlite3_errcode(connection_);
    const char* verdict = code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? " is damaged" : "";
    throw StorageError(fmt::format("{}{}: {}", file_.string(), verdict, sqlite3_errmsg(connection_)));
}

std::vector<Json> Database::query(const char* sql, Values values) {
    // A full disk makes SQLite end the whole transaction; what follows must not slip through on its own.
    if (depth_ > 0 && sqlite3_get_autocommit(connection_))
        throw StorageError(file_.string() + ": the transaction was lost");
    sqlite3_stmt*& statement = statements_[sql];
    if (!statement && sqlite3_prepare_v2(connection_, sql, -1, &statement, nullptr) != SQLITE_OK) fail();
    int index = 0;
    for (const Json& value : values) {
        // Indexes start at 1. A reset keeps old bindings, so a call has to pass a value for every
        // placeholder.
        if (bind(statement, ++index, value) != SQLITE_OK) fail();
    }
    std::vector<Json> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) rows.push_back(readRow(statement));
    // The loop ends alike after the last row and on an error; sqlite3_reset reports the error of
    // the last step.
    if (sqlite3_reset(statement) != SQLITE_OK) fail();
    return rows;
}

Json Database::first(const char* sql, Values values) {
    std::vector<Json> rows = query(sql, values);
    return rows.empty() ? Json() : std::move(rows.front());
}

int Database::execute(const char* sql, Values values) {
    query(sql, values);
    // After anything but an INSERT, UPDATE or DELETE this is still the count of an earlier one.
    return sqlite3_changes(connection_);
}

void Database::transaction(const std::function<void()>& work) {
    execute("SAVEPOINT work");
    // Raised only once the savepoint is open, since query throws when depth_ is positive outside a
    // transaction.
    ++depth_;
    try {
        work();
        execute("RELEASE work");
        --depth_;
    } catch (...) {
        // A failure at depth 2 undoes only the inner savepoint, and the outer work may go on if it
        // catches the exception; at depth 1 everything is rolled back.
        const char* undo = --depth_ == 0 ? "ROLLBACK" : "ROLLBACK TO work; RELEASE work";
        // Run directly, because execute would take only the first of the two statements and could
        // throw in place of the exception on its way out.
        sqlite3_exec(connection_, undo, nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace pertasa::backend
