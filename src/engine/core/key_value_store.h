#pragma once

#include <string>
#include <string_view>

#include "engine/core/files.h"
#include "engine/core/json.h"

namespace pertasa {

/// The device's small settings and stored state.
///
/// A write is on disk when it returns. A damaged file is set aside, never overwritten, and the store starts empty.
/// When the disk is full the old file stays whole and the change lives in memory only.
class KeyValueStore {
public:
    /// A store that lives in memory only.
    KeyValueStore() = default;
    explicit KeyValueStore(Path file);

    bool has(std::string_view key) const { return values_.has(key); }
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    const Json& all() const { return values_; }

    void setString(std::string_view key, std::string_view value) { put(key, value); }
    void setInt(std::string_view key, int value) { put(key, value); }
    void setFloat(std::string_view key, float value) { put(key, value); }
    void erase(std::string_view key);
    void clear();

private:
    void put(std::string_view key, Json value);
    void setAside() const;
    void save();

    Path file_;
    Json values_ = Json::object();
    bool unsaved_ = false;
};

}  // namespace pertasa
