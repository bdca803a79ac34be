#pragma once

#include "engine/core/files.h"
#include "engine/scene/world.h"

namespace pertasa {

/// Addresses, links and flags of this build: data/settings.json, which documents each one, with the user's own
/// settings file laid over it.
class Settings : public Service {
public:
    Settings();

    /// Does nothing if there is no such file. Throws ContentError for a broken file, or an unknown or mistyped key.
    void overlay(const Path& file);
    /// Throws for a key that the defaults lack.
    const Json& operator[](std::string_view key) const;
    void set(std::string_view key, Json value) { values_.set(key, std::move(value)); }
    /// Points the game server, the friend list and the socket at one "http://host:port".
    void useServer(std::string_view url);

private:
    Json values_ = Json::object();
};

inline Settings& settings() {
    return service<Settings>();
}

}  // namespace pertasa
