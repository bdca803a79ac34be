#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/component.h"
#include "engine/ui/box.h"
#include "engine/ui/text_layout.h"

namespace pertasa {

class UlmoraMultiLanguageClient;

PERTASA_ENUM(FontFace, regular, bold);
PERTASA_ENUM(FontStyleName, none, small, big, title);

/// The faces and the alignment that texts of one language take.
struct LanguageFont {
    std::string language;
    FontFace SrcFont = FontFace::regular;
    FontFace BoldFont = FontFace::bold;
    /// Across and then up and down.
    TextAlign Alighmrnt = TextAlign::center;
    Placing verticalAlighmrnt = Placing::center;
};

/// The sizes of one kind of text in one language. Min and Max bound a text that sizes itself to fit.
struct UlmoraFontStyle {
    FontStyleName type = FontStyleName::none;
    std::string language;
    int Min = 0;
    int Max = 0;
    int Font = 0;
};

/// The table of texts by key and language.
class Language {
public:
    std::string CurrentLanguage = "fa";

    /// Adds [{"Key", "Text": [{"Lan", "txt"}]}]. A later entry wins over an earlier one.
    void FullLanguage(const Json& entries);
    /// Empty when there is no such text. Keys are case-sensitive.
    std::string GetKey(std::string_view s) const;
    /// Stores the choice and synchronises every client that has started and is still there.
    void ChengLanguage(std::string_view NewLan);
    /// The first font of the current language.
    std::optional<LanguageFont> GetFont() const;
    /// The last style of this kind in the current language.
    std::optional<UlmoraFontStyle> GetFontStyle(FontStyleName ff) const;

    std::vector<LanguageFont> Fonts;
    std::vector<UlmoraFontStyle> FontStyles;
    /// In the order that they started; gone ones stay listed.
    std::vector<Ref<UlmoraMultiLanguageClient>> AllClient;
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

/// Fills the label of its node with the text of a key, and with the face, alignment and sizes of its language.
class UlmoraMultiLanguageClient : public Component {
public:
    std::string Key;
    bool SyncFont = true;
    bool SyncAlighment = false;
    bool isBold = false;
    FontStyleName MyFontStyle = FontStyleName::none;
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
