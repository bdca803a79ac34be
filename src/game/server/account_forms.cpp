#include "game/server/account_forms.h"

#include "engine/core/account_rules.h"
#include "engine/core/strings.h"

namespace pertasa {

namespace {

constexpr std::string_view kPersianPassword = "رمز عبور نمی تواند فارسی باشد";

std::string_view newPasswordProblem(std::string_view password, std::string_view repeat) {
    if (!isValidPassword(password)) return "رمز عبور وارد شده قابل قبول نیست";
    return password == repeat ? "" : "رمز عبور و تکرار رمز عبور یکی نیست";
}

}  // namespace

std::string_view registrationProblem(std::string_view username, std::string_view password, std::string_view repeat,
                                     std::string_view email) {
    if (username.empty() || password.empty() || repeat.empty()) return kIncompleteForm;
    if (!isPlainLatin(username)) return "نام کاربری نمی تواند فارسی باشد";
    if (!isPlainLatin(password)) return kPersianPassword;
    if (!isValidUsername(username)) return "نام کاربری وارد شده قابل قبول نیست";
    if (const auto problem = newPasswordProblem(password, repeat); !problem.empty()) return problem;
    return email.empty() || isValidEmail(email) ? "" : kBadEmail;
}

std::string_view passwordChangeProblem(bool isGuest, std::string_view old, std::string_view password,
                                       std::string_view repeat) {
    if (isGuest) return "کاربر مهمان نمیتواند رمز عبور خود را عوض کند";
    if (old.empty() || password.empty()) return "اطلاعات را وارد کنید";
    if (!isPlainLatin(password)) return kPersianPassword;
    return password == repeat ? "" : "تکرار کلمه عبور یکی نیست";
}

std::string_view recoveryProblem(std::string_view code, std::string_view password, std::string_view repeat) {
    if (code.empty() || password.empty() || repeat.empty()) return kIncompleteForm;
    if (!isPlainLatin(password) || contains(password, " ")) return kPersianPassword;
    return newPasswordProblem(password, repeat);
}

}  // namespace pertasa
