#include "engine/device/settings.h"

#include <algorithm>

#include <fmt/core.h>

namespace pertasa {

namespace {

int lineOfKey(const Path& file, std::string_view key) {
    const std::string text = readFile(file).value_or("");
    const auto at = std::min(text.find(fmt::format("\"{}\"", key)), text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace

Settings::Settings() {
    const Json documented = readJsonFile(contentPath("data/settings.json"));
    for (const auto& [key, entry] : documented.members()) values_.set(key, entry["value"]);
}

void Settings::overlay(const Path& file) {
    if (!std::filesystem::exists(file)) return;
    const Json own = readJsonFile(file);
    if (!own.isObject()) throw ContentError(file, 1, "must hold one object");
    for (const auto& [key, value] : own.members()) {
        const Json& known = values_[key];
        if (!known.exists()) throw ContentError(file, lineOfKey(file, key), fmt::format("unknown setting \"{}\"", key));
        if (value.kind() != known.kind() && !(value.isNumber() && known.isNumber())) {
            throw ContentError(file, lineOfKey(file, key), fmt::format("\"{}\" must be like {}", key, known.dump()));
        }
        set(key, value);
    }
}

const Json& Settings::operator[](std::string_view key) const {
    if (!values_.has(key)) throw std::logic_error(fmt::format("there is no setting \"{}\"", key));
    return values_[key];
}

void Settings::useServer(std::string_view url) {
    while (url.ends_with('/')) url.remove_suffix(1);
    set("gameServer", fmt::format("{}/kzl19/v1", url));
    set("friendServer", fmt::format("{}/word/v1", url));
    set("socketServer", url);
}

}  // namespace pertasa
