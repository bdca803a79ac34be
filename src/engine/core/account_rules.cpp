/*
 * Checks the form of account texts, without looking anything up. User names and plain text are
 * tested byte by byte against Latin sets, while passwords and e-mail parts go through isWord,
 * which decodes UTF-8 and accepts letters of any script.
 */
#include "engine/core/account_rules.h"

#include <algorithm>
#include <clocale>
#include <cwctype>

#include "engine/core/strings.h"

namespace pertasa {

namespace {

bool isLatinOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

/// A letter or digit of any script, or an underscore.
bool isWordCharacter(char32_t c) {
    // Made once and kept. If the locale is not to be had, only Latin letters, digits and the
    // underscore pass.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return c == '_' || isLatinOrDigit(c) || (c >= 0x80 && unicode && iswalnum_l(c, unicode));
}

// The limits count characters, not bytes: an accented letter of two bytes counts as one.
bool isWord(std::string_view text, std::u32string_view alsoAllowed, std::size_t shortest, std::size_t longest) {
    const std::u32string characters = decodeUtf8(text);
    const auto allowed = [&](char32_t c) {
        return isWordCharacter(c) || alsoAllowed.find(c) != std::u32string_view::npos;
    };
    return characters.size() >= shortest && characters.size() <= longest && std::ranges::all_of(characters, allowed);
}

}  // namespace

bool isValidUsername(std::string_view text) {
    const auto isSign = [](char c) { return c == '.' || c == '_'; };
    // The length is tested first, as front and back need a text that is not empty. Bytes serve as
    // characters here, since only ASCII passes.
    if (text.size() < 3 || text.size() > 18 || isSign(text.front()) || isSign(text.back())) return false;
    return std::ranges::all_of(text,
                               [&](unsigned char c) { return isLatinOrDigit(c) || isSign(static_cast<char>(c)); }) &&
           std::ranges::adjacent_find(text, [&](char a, char b) { return isSign(a) && isSign(b); }) == text.end();
}

bool isValidPassword(std::string_view text) {
    return isWord(text, U"", 3, 14);
}

bool isValidEmail(std::string_view text) {
    const auto sides = split(text, '@');
    // The text's own size as the longest length means no further limit.
    if (sides.size() != 2 || !isWord(sides[0], U"-.", 1, text.size())) return false;
    const auto labels = split(sides[1], '.');
    return labels.size() >= 2 && isWord(labels.back(), U"-", 2, 4) &&
           std::ranges::all_of(labels, [&](const std::string& label) { return isWord(label, U"-", 1, text.size()); });
}

bool isPlainLatin(std::string_view text) {
    // An empty text passes.
    return std::ranges::all_of(text, [](char c) {
        return isLatinOrDigit(static_cast<unsigned char>(c)) || contains(" $*-._", {&c, 1});
    });
}

}  // namespace pertasa
