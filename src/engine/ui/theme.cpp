/*
 * Reads the theme's colours and styles from one file on first use and then serves them read-only.
 * Each style is stored as a flat list, with its own attributes before those of its base, so a
 * lookup that takes the first match finds the nearest value. applyStyles hands these lists to an
 * element's attributes as defaults, and readColor and readPicture turn names in attributes into
 * values.
 */
#include "engine/ui/theme.h"

#include <algorithm>
#include <map>
#include <ranges>

#include <fmt/core.h>

#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/scene/layout_element.h"

namespace pertasa {

namespace {

constexpr std::string_view kThemeFile = "assets/theme.xml";

class Theme {
public:
    Theme() {
        const auto root = parseLayoutText(kThemeFile, readFile(contentPath(kThemeFile)).value_or(""));
        for (const LayoutElement& entry : root.children) {
            const LayoutAttribute* name = entry.attribute("name");
            if (!name) entry.place.fail("an entry of the theme needs a name");
            // What is not a colour goes to addStyle, which rejects any tag but "style".
            entry.tag == "color" ? addColor(name->value, entry) : addStyle(name->value, entry);
        }
    }

    // The transparent comparison allows lookups by string_view without building a string.
    std::map<std::string, Color, std::less<>> colors;
    /// With the attributes of each one's base after its own.
    std::map<std::string, std::vector<LayoutAttribute>, std::less<>> styles;

private:
    void addColor(const std::string& name, const LayoutElement& entry) {
        const auto color = Color::parse(entry.attribute("value") ? entry.attribute("value")->value : "");
        if (!color) entry.place.fail("a colour's value must be #rrggbb or #rrggbbaa");
        colors[name] = *color;
    }

    void addStyle(const std::string& name, const LayoutElement& entry) {
        if (entry.tag != "style") entry.place.fail(fmt::format("unknown tag <{}>", entry.tag));
        std::vector<LayoutAttribute> attributes = entry.attributes;
        std::erase_if(attributes, [](const auto& a) { return a.name == "name" || a.name == "base"; });
        if (const LayoutAttribute* base = entry.attribute("base")) {
            // As a base must already be stored, its list is complete, with its own base's
            // attributes in it, and styles cannot form a circle.
            if (!styles.contains(base->value)) entry.place.fail("a style's base must stand above it");
            // A style with size 30 on a base with size 24 lists 30 first, and themeStyleValue
            // returns 30.
            std::ranges::copy(styles.at(base->value), std::back_inserter(attributes));
        }
        styles[name] = std::move(attributes);
    }
};

const Theme& theme() {
    // Built on the first call; if loading throws, the next call tries again.
    static const Theme instance;
    return instance;
}

bool addDefaults(Attributes& attributes, std::string_view style) {
    const auto found = theme().styles.find(style);
    if (found == theme().styles.end()) return false;
    for (const LayoutAttribute& attribute : found->second) attributes.addDefault(attribute.name, attribute.value);
    return true;
}

}  // namespace

Color themeColor(std::string_view name) {
    const auto found = theme().colors.find(name);
    if (found == theme().colors.end()) throw ContentError(kThemeFile, fmt::format("no colour is named \"{}\"", name));
    return found->second;
}

std::optional<std::string> themeStyleValue(std::string_view style, std::string_view attribute) {
    const auto found = theme().styles.find(style);
    // An unknown style and a style without the attribute give the same empty result.
    if (found == theme().styles.end()) return std::nullopt;
    const auto value = std::ranges::find(found->second, attribute, &LayoutAttribute::name);
    if (value == found->second.end()) return std::nullopt;
    return value->value;
}

void applyStyles(Attributes& attributes, std::string_view base) {
    const auto styles = attributes.get<std::vector<std::string>>("style");
    // The last style named is added first and `base` after them all, in line with the lists
    // themselves, where the more specific value comes first.
    for (const std::string& style : styles | std::views::reverse) {
        if (!addDefaults(attributes, style)) attributes.fail(fmt::format("unknown style \"{}\"", style));
    }
    // Unlike a style named in the attribute, a base that the theme lacks is no error.
    addDefaults(attributes, base);
}

bool readColor(Attributes& attributes, std::string_view name, Color& color) {
    std::string text;
    if (!attributes.read(name, text)) return false;
    if (text.starts_with('#')) return attributes.read(name, color);
    // Checked before themeColor, so that the error is reported through these attributes and not
    // against the theme file.
    if (!theme().colors.contains(text)) attributes.fail(fmt::format("unknown colour \"{}\"", text));
    color = themeColor(text);
    return true;
}

bool readPicture(Attributes& attributes, std::string_view name, const Picture*& picture) {
    std::string text;
    if (!attributes.read(name, text)) return false;
    picture = findPicture(text);
    // "none" is accepted without a picture: the result is then true with a null picture, while
    // false means that the attribute is absent and `picture` is untouched.
    if (!picture && text != "none") attributes.fail(fmt::format("unknown picture \"{}\"", text));
    return true;
}

}  // namespace pertasa
