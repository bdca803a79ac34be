/*
 * Turns times and numbers into short texts and does small sums over lists. The functions keep no
 * state; the list functions read their argument, except for the sorting, which reorders the
 * caller's own list and returns it.
 */
#include "game/frame/extension_methods.h"

#include <numeric>

#include <fmt/format.h>

#include "engine/core/prize_tables.h"

namespace pertasa::ExtensionMethods {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

}  // namespace

// Smaller units drop out as the total grows: 93,600 gives "1d 2h ", and 3,600 gives "1h " without
// minutes or seconds. Units at zero are skipped, and a negative total gives an empty text.
std::string IntToShortTime(int total) {
    std::string text;
    const auto add = [&](int amount, char unit) {
        if (amount > 0) text += fmt::format("{}{} ", amount, unit);
    };
    add(total / kDay, 'd');
    add(total % kDay / kHour, 'h');
    if (total < kDay) add(total % kHour / kMinute, 'm');
    if (total < kHour) add(total % kMinute, 's');
    return text;
}

std::string ToSymbolic(int X) {
    // Negative numbers also end here and are written in full.
    if (X < 1000) return std::to_string(X);
    const auto amount = static_cast<float>(X);
    return X < 1'000'000 ? fmt::format("{:.7g}k", amount / 1e3f) : fmt::format("{:.7g}m", amount / 1e6f);
}

std::string withCommas(std::int64_t number) {
    std::string text = std::to_string(number);
    const int firstDigit = number < 0 ? 1 : 0;
    // Works from the right, so that an insertion never shifts the places still to come. The bound
    // keeps a comma from following the sign: "-123456" gets one at 4 and stops at 1.
    for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3) text.insert(at, ",");
    return text;
}

std::string toChar(int total) {
    static constexpr const char* kWords[] = {"صفر", "یک", "دو", "سه", "چهار", "پنج", "شش", "هفت"};
    return total >= 0 && total < std::ssize(kWords) ? kWords[total] : std::to_string(total);
}

std::string ToWeakName(int total) {
    static constexpr const char* kDays[] = {"دو شنبه", "سه شنبه", "چهار شنبه", "پنج شنبه", "جمعه", "شنبه"};
    // 6 has no entry in the table and is answered here, as is any number out of range.
    return total >= 0 && total < std::ssize(kDays) ? kDays[total] : "یک شنبه";
}

int finishNowCost(int X) {
    return prizes::finishNowCost(X);
}

float Minimum(const std::vector<float>& All) {
    // The minimum of an empty range is undefined, hence the check.
    return All.empty() ? 0 : std::ranges::min(All);
}

float Maximum(const std::vector<float>& All) {
    return All.empty() ? 0 : std::ranges::max(All);
}

std::vector<float>& Sorting(std::vector<float>& All, bool HighToLow) {
    exchangeSort(All, [&](float a, float b) { return HighToLow ? a > b : a < b; });
    return All;
}

int Sum(const std::vector<int>& All, int ToIndex) {
    // An index past the end also means the whole list: for {5, 10, 20}, 1 gives 15, while 3 and -1
    // give 35.
    const bool whole = ToIndex < 0 || ToIndex >= std::ssize(All);
    return std::accumulate(All.begin(), whole ? All.end() : All.begin() + ToIndex + 1, 0);
}

}  // namespace pertasa::ExtensionMethods
