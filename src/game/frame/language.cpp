/*
 * Fills a table of texts by language and key from JSON files, and applies it to labels. The fonts
 * and sizes come from the theme and stand beside the texts in the same language object. Each
 * client adds itself to that object's list when it starts, and a change of language walks this
 * list to refresh the labels. The holder must therefore be created before the first client starts
 * or a text is looked up. The tips of the splash are a separate list, read once.
 */
#include "game/frame/language.h"

#include <algorithm>

#include "engine/core/key_value_store.h"
#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "game/records/draws.h"
#include "game/records/lists.h"

namespace pertasa {
namespace {

constexpr std::string_view kLanguageKey = "UlmoraMultiLanguage";
constexpr std::string_view kPersian = "fa";

int themeFontSize(std::string_view style) {
    // A style that is missing or has no readable number counts as size 0.
    return parseInt(themeStyleValue(style, "font-size").value_or("")).value_or(0);
}

/// Persian takes the theme's two faces, its alignment of texts, and its sizes of small, big and title texts, any of
/// which may shrink down to the small size.
void useTheTheme(Language& language) {
    LanguageFont font{.language = std::string(kPersian)};
    font.Alighmrnt =
        parseEnum<TextAlign>(themeStyleValue("text", "text-align").value_or("")).value_or(TextAlign::right);
    language.Fonts.push_back(font);
    const int smallest = themeFontSize("small");
    for (const auto type : {FontStyleName::small, FontStyleName::big, FontStyleName::title}) {
        // The name of the enumerator is also the name of the theme's style, so renaming one breaks
        // this look-up.
        const int size = themeFontSize(nameOf(type));
        // The lower bound is never above the size itself: with a small size of 20, a title of 40
        // may shrink to 20, but a big text of 18 stays at 18.
        language.FontStyles.push_back({type, std::string(kPersian), std::min(smallest, size), size, size});
    }
}

}  // namespace

PERTASA_SCRIPT(UlmoraMultiLanguage);
PERTASA_SCRIPT(UlmoraMultiLanguageClient);
PERTASA_SCRIPT(ToolTip);

void Language::FullLanguage(const Json& entries) {
    for (const Json& entry : entries) {
        // Backwards, so that within an entry the first text of a language wins.
        for (const Json* text = entry["Text"].end(); text != entry["Text"].begin();) {
            --text;
            // Assignment overwrites, so entries and files that are read later replace the texts of
            // earlier ones.
            keys[(*text)["Lan"].asString()][entry["Key"].asString()] = (*text)["txt"].asString();
        }
    }
}

// Although const, this records each failed look-up in the mutable set of missing keys. An empty
// key is not recorded, and neither is a key whose stored text is empty.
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
    for (const auto& client : AllClient) {
        // References to clients that are gone test false and are skipped.
        if (client) client->StartSync();
    }
}

std::optional<LanguageFont> Language::GetFont() const {
    const auto found = std::ranges::find(Fonts, CurrentLanguage, &LanguageFont::language);
    return found == Fonts.end() ? std::nullopt : std::optional(*found);
}

std::optional<UlmoraFontStyle> Language::GetFontStyle(FontStyleName ff) const {
    std::optional<UlmoraFontStyle> last;
    // Runs through the whole list without stopping, because a later style replaces an earlier one.
    for (const UlmoraFontStyle& style : FontStyles) {
        if (style.language == CurrentLanguage && style.type == ff) last = style;
    }
    return last;
}

void UlmoraMultiLanguage::onCreate() {
    INS = this;
    useTheTheme(LanguageCenter);
    for (const Path& file : listFiles(contentPath("data/texts"), ".json"))
        LanguageCenter.FullLanguage(readJsonFile(file));
    // Persian is the only language so far, whatever is stored.
    if (store().getString(kLanguageKey, "NotSet") == "NotSet") LanguageCenter.ChengLanguage(kPersian);
    // Set directly, which leaves the stored choice as it is.
    LanguageCenter.CurrentLanguage = kPersian;
}

void UlmoraMultiLanguageClient::bind(Binder& b) {
    b.value("Key", Key);
    b.value("SyncFont", SyncFont);
    b.value("SyncAlighment", SyncAlighment);
    b.value("isBold", isBold);
    b.value("MyFontStyle", MyFontStyle);
    b.value("AutoSync", AutoSync);
}

void UlmoraMultiLanguageClient::onStart() {
    // Registered even with AutoSync off, so such a client stays as it was built until StartSync is
    // called or the language changes.
    UlmoraMultiLanguage::INS->LanguageCenter.AllClient.emplace_back(this);
    if (AutoSync) StartSync();
}

// May run any number of times, as it derives everything from the key, the flags and the current
// language. An empty key leaves the label's text alone and updates only its look. The alignment is
// taken only together with the font, so SyncAlighment does nothing while SyncFont is off.
void UlmoraMultiLanguageClient::StartSync() {
    const Ref<Label> src = node().get<Label>();
    if (!src) return;
    const Language& language = UlmoraMultiLanguage::INS->LanguageCenter;
    if (!Key.empty()) src->setText(language.GetKey(Key));
    if (SyncFont) {
        if (const auto font = language.GetFont()) {
            // Compares the chosen face rather than copying isBold, because a language may name the
            // bold face for its ordinary texts too.
            src->style.bold = (isBold ? font->BoldFont : font->SrcFont) == FontFace::bold;
            if (SyncAlighment) {
                src->style.align = font->Alighmrnt;
                src->verticalAlign = font->verticalAlighmrnt;
            }
        }
    }
    if (MyFontStyle != FontStyleName::none) {
        if (const auto style = language.GetFontStyle(MyFontStyle)) {
            // A label is at most its own size, and shrinks from there to fit.
            src->style.size = static_cast<float>(std::min(style->Font, style->Max));
            src->smallestSize = static_cast<float>(style->Min);
        }
    }
    // The style fields above are assigned directly, so the box is told once, after the last of
    // them.
    src->box().changed();
}

void ToolTip::onCreate() {
    Ins = this;
    TipList =
        readList(readJsonFile(contentPath("data/tips.json")), [](const Json& tip) { return tip["txt"].asString(); });
}

std::string ToolTip::GetOne() const {
    // A draw needs at least one tip; without any the text is empty.
    return TipList.empty() ? std::string() : drawOne(TipList);
}

}  // namespace pertasa
