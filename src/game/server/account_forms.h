#pragma once

// What is wrong with a filled-in form, in the words that the user sees; empty when nothing is.

#include <string_view>

namespace pertasa {

inline constexpr std::string_view kIncompleteForm = "اطلاعات را کامل وارد کنید";
inline constexpr std::string_view kBadEmail = "ایمیل وار شده قابل قبول نیست";

std::string_view registrationProblem(std::string_view username, std::string_view password, std::string_view repeat,
                                     std::string_view email);
std::string_view passwordChangeProblem(bool isGuest, std::string_view old, std::string_view password,
                                       std::string_view repeat);
std::string_view recoveryProblem(std::string_view code, std::string_view password, std::string_view repeat);

}  // namespace pertasa
