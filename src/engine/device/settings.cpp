#include "engine/device/settings.h"

#include <fmt/core.h>

#include "engine/core/settings_file.h"

namespace pertasa {

Settings::Settings() : values_(readDocumentedSettings(contentPath("data/settings.json"))) {}

void Settings::overlay(const Path& file) {
    overlaySettings(values_, file);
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
