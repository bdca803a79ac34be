#pragma once

// What a user name, a password and an e-mail address may look like. The game checks before it sends, and the server
// checks again.

#include <string_view>

namespace pertasa {

/// 3 to 18 Latin letters, digits, dots and underscores; the last two neither at an end nor side by side.
bool isValidUsername(std::string_view text);
/// 3 to 14 letters, digits and underscores.
bool isValidPassword(std::string_view text);
bool isValidEmail(std::string_view text);
/// Only Latin letters, digits, spaces and $ * - . _
bool isPlainLatin(std::string_view text);

}  // namespace pertasa
