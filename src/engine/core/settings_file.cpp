/*
 * Flattens documented settings to plain keys and values, and lays a second file over such a set,
 * which serves as the list of known keys and of their kinds.
 */
#include "engine/core/settings_file.h"

#include <algorithm>

#include <fmt/core.h>

namespace pertasa {

namespace {

int lineOfKey(const Path& file, std::string_view key) {
    const std::string text = readFile(file).value_or("");
    // Looks for the first quoted occurrence of the key. One that is not found, such as a key
    // written with escapes, gives the file's last line.
    const std::string_view before = std::string_view(text).substr(0, text.find(fmt::format("\"{}\"", key)));
    return 1 + static_cast<int>(std::ranges::count(before, '\n'));
}

}  // namespace

Json readDocumentedSettings(const Path& file) {
    const Json documented = readJsonFile(file);
    Json values = Json::object();
    for (const auto& [key, entry] : documented.members()) values.set(key, entry["value"]);
    return values;
}

void overlaySettings(Json& settings, const Path& file) {
    if (!std::filesystem::exists(file)) return;
    const Json own = readJsonFile(file);
    if (!own.isObject()) throw ContentError(file, 1, "must hold one object");
    for (const auto& [key, value] : own.members()) {
        const Json& known = settings[key];
        if (!known.exists()) throw ContentError(file, lineOfKey(file, key), fmt::format("unknown setting \"{}\"", key));
        // Two numbers pass even where their kinds differ.
        if (value.kind() != known.kind() && !(value.isNumber() && known.isNumber())) {
            throw ContentError(file, lineOfKey(file, key), fmt::format("\"{}\" must be like {}", key, known.dump()));
        }
        // Keys are set one by one, so those ahead of a faulty key stay laid over when it throws.
        settings.set(key, value);
    }
}

}  // namespace pertasa
