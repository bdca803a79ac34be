#pragma once

// Small functions that every screen uses: texts for times and numbers, look-ups by level, and weighted draws.

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/records/draws.h"
#include "game/records/lists.h"

namespace pertasa::ExtensionMethods {

/// At most two units, each followed by a blank: "1d 2h ", "59m 59s ". Empty for no time at all.
std::string IntToShortTime(int total);
/// "999", "1.5k", "2.5m".
std::string ToSymbolic(int X);
/// "12,450". Zero gives "0".
std::string withCommas(std::int64_t number);
/// "12,450", as the pattern "###,###,###" writes it: zero gives an empty text.
inline std::string grouped(std::int64_t number) {
    return number == 0 ? "" : withCommas(number);
}
namespace detail {
inline std::string amountText(std::string_view amount) {
    return std::string(amount);
}
inline std::string amountText(std::int64_t amount) {
    return std::to_string(amount);
}
}  // namespace detail
/// A gain as every screen writes it, the sign first: "+10". The text layout keeps the sign at the number's left in a
/// Persian line too.
template <class T>
std::string plus(const T& amount) {
    return "+" + detail::amountText(amount);
}
/// A number of things or uses, in the same way: "×3".
template <class T>
std::string times(const T& amount) {
    return "×" + detail::amountText(amount);
}
/// The Persian word for 0 to 7, and digits for the rest.
std::string toChar(int total);
/// The name of a weekday, Monday being 0.
std::string ToWeakName(int total);
inline int ToMinute(int total) {
    return total / 60;
}
/// The gems that end a timer with this many seconds left.
int finishNowCost(int X);
inline std::chrono::sys_seconds UnixTimeStampToDateTime(int unixTimeStamp) {
    return std::chrono::sys_seconds(std::chrono::seconds(unixTimeStamp));
}

/// The element nearest to this index; 0 or an empty text from an empty list.
template <class T>
T ZeroPick(const std::vector<T>& All, int num) {
    return All.empty() ? T{} : All.at(std::clamp(num, 0, static_cast<int>(All.size()) - 1));
}
/// Numbers are counted from 1, but texts from 0.
inline int Pick(const std::vector<int>& All, int num) {
    return ZeroPick(All, std::max(num, 1) - 1);
}
inline std::string Pick(const std::vector<std::string>& All, int num) {
    return ZeroPick(All, num);
}

/// Puts `count` tickets for the outcome `W` into a bag.
template <class T>
std::vector<T>& AddCount(std::vector<T>& X, int count, const std::type_identity_t<T>& W) {
    X.insert(X.end(), std::max(count, 0), W);
    return X;
}

/// Shuffles by `count` swaps.
template <class T>
std::vector<T>& RandomeChangePos(std::vector<T>& X, int count) {
    for (int swap = 0; swap < count && !X.empty(); ++swap) {
        const int first = drawIndex(X);
        std::iter_swap(X.begin() + first, X.begin() + drawIndex(X));
    }
    return X;
}
inline std::vector<std::string>& Shake(std::vector<std::string>& X, int count) {
    return RandomeChangePos(X, count);
}

/// Draws from the bag after `TurnCount` swaps. An empty bag gives false or the first outcome of the enumeration.
template <class T>
T RandomeSelect(std::vector<T>& X, int TurnCount = 0) {
    return X.empty() ? T{} : drawOne(RandomeChangePos(X, TurnCount));
}

/// Both give 0 for an empty list.
float Minimum(const std::vector<float>& All);
float Maximum(const std::vector<float>& All);
std::vector<float>& Sorting(std::vector<float>& All, bool HighToLow);
/// Up to and with `ToIndex`; of the whole list when that is negative.
int Sum(const std::vector<int>& All, int ToIndex);

}  // namespace pertasa::ExtensionMethods
