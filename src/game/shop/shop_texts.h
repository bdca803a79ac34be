#pragma once

#include <string>

#include "game/frame/extension_methods.h"

namespace pertasa {

/// How the shop writes amounts and prices: "12,450", and nothing at all for 0.
inline std::string shopNumber(int number) {
    return number == 0 ? "" : ExtensionMethods::withCommas(number);
}

/// The price line of a pack.
inline std::string onlyForTomans(int price) {
    return "  فقط  " + shopNumber(price) + " تومان";
}

}  // namespace pertasa
