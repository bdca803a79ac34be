#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/component.h"

namespace pertasa {

/// The table of texts by key and language.
class Language {
public:
    std::string CurrentLanguage = "fa";

    /// Adds [{"Key", "Text": [{"Lan", "txt"}]}]. A later entry wins over an earlier one.
    void FullLanguage(const Json& entries);
    /// Empty when there is no such text. Keys are case-sensitive.
    std::string GetKey(std::string_view s) const;
    /// Stores the choice and rewrites every text that follows a key.
    void ChengLanguage(std::string_view NewLan);
    /// The keys that were asked for and have no text. The driver's picture check fails on them.
    const std::set<std::string>& missingKeys() const { return missing_; }

private:
    mutable std::set<std::string> missing_;
    /// By language and then by key.
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> keys;
};

/// Holds the texts of data/texts.
class UlmoraMultiLanguage : public Component {
public:
    static inline Ref<UlmoraMultiLanguage> INS;

    Language LanguageCenter;

private:
    void onCreate() override;
};

/// The text of a key in the current language.
inline std::string localized(std::string_view key) {
    return UlmoraMultiLanguage::INS->LanguageCenter.GetKey(key);
}

/// Fills the label of its node with the text of a key. Fonts and sizes come from the theme.
class UlmoraMultiLanguageClient : public Component {
public:
    std::string Key;
    bool AutoSync = true;

    void bind(Binder& b) override;
    void StartSync();

private:
    void onStart() override;
};

/// The tips that the splash shows.
class ToolTip : public Component {
public:
    static inline Ref<ToolTip> Ins;

    std::string GetOne() const;

private:
    void onCreate() override;

    std::vector<std::string> TipList;
};

}  // namespace pertasa
