#pragma once

// Text is UTF-8 in std::string. Nothing here depends on the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pertasa {

bool contains(std::string_view text, std::string_view part);
/// Without the white space at both ends.
std::string_view trim(std::string_view text);
/// The pieces between separators, empty ones too.
std::vector<std::string> split(std::string_view text, char separator);
/// The runs of characters between white space.
std::vector<std::string> splitWords(std::string_view text);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Changes the Latin letters only.
std::string toLower(std::string_view text);

/// The whole text, bar surrounding white space, must be the number.
std::optional<int> parseInt(std::string_view text);
std::optional<std::int64_t> parseLong(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

bool isValidUtf8(std::string_view text);
/// A broken sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);
/// The length in UTF-16 units, which is how limits on names are counted.
int utf16Length(std::string_view text);

}  // namespace pertasa
