#include "game/frame/language.h"

#include "engine/core/key_value_store.h"
#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/records/draws.h"
#include "game/records/lists.h"

namespace pertasa {
namespace {

constexpr std::string_view kLanguageKey = "UlmoraMultiLanguage";

}  // namespace

PERTASA_SCRIPT(UlmoraMultiLanguage);
PERTASA_SCRIPT(UlmoraMultiLanguageClient);
PERTASA_SCRIPT(ToolTip);

void Language::FullLanguage(const Json& entries) {
    for (const Json& entry : entries) {
        // Backwards, so that within an entry the first text of a language wins.
        for (const Json* text = entry["Text"].end(); text != entry["Text"].begin();) {
            --text;
            keys[(*text)["Lan"].asString()][entry["Key"].asString()] = (*text)["txt"].asString();
        }
    }
}

std::string Language::GetKey(std::string_view s) const {
    if (const auto texts = keys.find(CurrentLanguage); texts != keys.end()) {
        if (const auto text = texts->second.find(s); text != texts->second.end()) return text->second;
    }
    if (!s.empty()) missing_.emplace(s);
    return {};
}

void Language::ChengLanguage(std::string_view NewLan) {
    CurrentLanguage = NewLan;
    store().setString(kLanguageKey, NewLan);
    for (const auto& client : world().root().getAllInTree<UlmoraMultiLanguageClient>(Search::All)) client->StartSync();
}

void UlmoraMultiLanguage::onCreate() {
    INS = this;
    for (const Path& file : listFiles(contentPath("data/texts"), ".json"))
        LanguageCenter.FullLanguage(readJsonFile(file));
    // Persian is the only language so far, whatever is stored.
    if (store().getString(kLanguageKey, "NotSet") == "NotSet") LanguageCenter.ChengLanguage("fa");
}

void UlmoraMultiLanguageClient::bind(Binder& b) {
    b.value("Key", Key);
    b.value("AutoSync", AutoSync);
}

void UlmoraMultiLanguageClient::onStart() {
    if (AutoSync) StartSync();
}

void UlmoraMultiLanguageClient::StartSync() {
    if (!Key.empty()) node().getInTree<Label>(Search::All)->setText(localized(Key));
}

void ToolTip::onCreate() {
    Ins = this;
    TipList =
        readList(readJsonFile(contentPath("data/tips.json")), [](const Json& tip) { return tip["txt"].asString(); });
}

std::string ToolTip::GetOne() const {
    return TipList.empty() ? std::string() : drawOne(TipList);
}

}  // namespace pertasa
