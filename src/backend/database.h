#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/files.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pertasa::backend {

struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One SQLite file in WAL mode. Every operation throws StorageError when it fails.
class Database {
public:
    /// Values are always bound. An array or object is stored as its text.
    using Values = std::initializer_list<Json>;

    /// `schema` makes the tables of a new file. A damaged file, or one of a higher version, is left untouched.
    Database(const Path& file, const char* schema, int version, bool waitsForDisk);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs one statement, which is a literal so that no input can become a part of it. Each row is an object with
    /// the columns' names.
    std::vector<Json> query(const char* sql, Values values = {});
    /// The first row, or null.
    Json first(const char* sql, Values values = {});
    /// Gives the number of rows that changed.
    int execute(const char* sql, Values values = {});

    /// Keeps everything that `work` did, or, if it throws, nothing. Transactions nest.
    void transaction(const std::function<void()>& work);

private:
    void prepareFile(const char* schema, int version, bool waitsForDisk);
    void close();
    [[noreturn]] void fail() const;

    Path file_;
    sqlite3* connection_ = nullptr;
    std::map<const char*, sqlite3_stmt*> statements_;
    int depth_ = 0;
};

}  // namespace pertasa::backend
