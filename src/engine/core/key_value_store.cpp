#include "engine/core/key_value_store.h"

#include "engine/core/log.h"

namespace pertasa {

KeyValueStore::KeyValueStore(Path file) : file_(std::move(file)) {
    if (!std::filesystem::exists(file_)) return;
    Json stored = Json::parse(readFile(file_).value_or(""));
    if (stored.isObject()) {
        values_ = std::move(stored);
    } else {
        setAside();
    }
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    return values_[key].asString(fallback);
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    return values_[key].asInt(fallback);
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    return values_[key].asFloat(fallback);
}

void KeyValueStore::erase(std::string_view key) {
    if (!has(key)) return;
    values_.erase(key);
    save();
}

void KeyValueStore::clear() {
    values_ = Json::object();
    save();
}

void KeyValueStore::put(std::string_view key, Json value) {
    if (values_[key] == value && !unsaved_) return;
    values_.set(key, std::move(value));
    save();
}

void KeyValueStore::setAside() const {
    Path aside;
    int attempt = 0;
    do {
        aside = fmt::format("{}.damaged-{}", file_.string(), ++attempt);
    } while (std::filesystem::exists(aside));
    std::filesystem::rename(file_, aside);
    logWarning("{} is damaged; it is kept as {}", file_.string(), aside.filename().string());
}

void KeyValueStore::save() {
    unsaved_ = !file_.empty() && !writeFileAtomically(file_, values_.dump());
    if (unsaved_) logWarning("{} could not be written", file_.string());
}

}  // namespace pertasa
