/*
 * Trims, splits, joins, parses and transcodes text. The number parsers share one template that
 * accepts a whole text or nothing, and the functions that read UTF-8 share one decoder that takes
 * a character at a time off the front of a view. Bad input comes back as an empty optional or a
 * replacement character, not as an exception.
 */
#include "engine/core/strings.h"

#include <algorithm>
#include <charconv>

namespace pertasa {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr char32_t kReplacement = 0xFFFD;

template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    text = trim(text);
    // from_chars accepts a minus but no plus, so one plus is dropped here. "+5" gives 5, while
    // "+-5" keeps its plus and is refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Refuses empty text, a value out of the type's range, and leftovers such as the "x" of "12x".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

/// Takes one character off the front, or one byte if the sequence is broken.
std::optional<char32_t> takeCharacter(std::string_view& text) {
    // The smallest character that needs each count of tail bytes; a lower one was written longer
    // than necessary and is refused.
    constexpr char32_t kSmallestByTail[] = {0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text.front());
    // Only the lead byte is gone if a check below fails, so the bytes after it are judged afresh.
    // F0 9F 41 yields two failures and then "A".
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    const std::size_t tail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (lead < 0xC0 || lead > 0xF4 || text.size() < tail) return std::nullopt;

    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 tail bytes. C3 A9 starts as
    // 3 and becomes 3 << 6 | 0x29, which is E9.
    char32_t character = lead & (0x3F >> tail);
    for (const char byte : text.substr(0, tail)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | (byte & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < kSmallestByTail[tail] || character > 0x10FFFF || surrogate) return std::nullopt;
    text.remove_prefix(tail);
    return character;
}

}  // namespace

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // Ends on the piece after the last separator, so there is at least one piece: "a,,b" gives
    // "a", "" and "b", and empty text gives one empty piece.
    for (;;) {
        const auto end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    // Trimming first puts a word at the front, so no piece is empty and each round shortens the
    // text.
    while (!(text = trim(text)).empty()) {
        words.emplace_back(text.substr(0, text.find_first_of(kWhiteSpace)));
        text.remove_prefix(words.back().size());
    }
    return words;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) text.append(i ? separator : "").append(pieces[i]);
    return text;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match forever, so it leaves the text as it is. Text put in is not
    // searched again: "aaa" with "aa" to "a" gives "aa".
    for (std::size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string toLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

std::optional<int> parseInt(std::string_view text) {
    return parseNumber<int>(text);
}

std::optional<std::int64_t> parseLong(std::string_view text) {
    return parseNumber<std::int64_t>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parseNumber<float>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parseNumber<double>(text);
}

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        if (!takeCharacter(text)) return false;
    }
    return true;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters.push_back(takeCharacter(text).value_or(kReplacement));
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    constexpr unsigned kLeadByTail[] = {0, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t c : characters) {
        int tail = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        // Multiplication binds before the shift. U+20AC has two tail bytes, so its lead is E0 | 2,
        // or E2, and then 82 and AC follow, highest bits first.
        text.push_back(static_cast<char>(kLeadByTail[tail] | c >> 6 * tail));
        while (tail-- > 0) text.push_back(static_cast<char>(0x80 | (c >> 6 * tail & 0x3F)));
    }
    return text;
}

int utf16Length(std::string_view text) {
    int length = 0;
    // Characters past U+FFFF take a surrogate pair. Each broken byte counts as one, being decoded
    // to a replacement character.
    for (const char32_t c : decodeUtf8(text)) length += c > 0xFFFF ? 2 : 1;
    return length;
}

}  // namespace pertasa
