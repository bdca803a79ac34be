#pragma once

#include "engine/core/enum_names.h"

namespace pertasa {

// clang-format off
/// Every product of the shop. The name is the key of its configuration entry and of its title.
PERTASA_ENUM(ShopSKU,
    Gem1, Gem2, Gem3, Gem4, Gem5, Gem6,
    Coin1, Coin2, Coin3, Coin4,
    Tp1, Tp2, Tp3, Tp4,
    Ball = 16, KitClub, Logo, Arena,
    Gem7 = 29, Tp5, Gem1S,
    Bag1 = 35, Bag2, Bag3, Bag4,
    StarterBag = 40,
    MegaBag = 50, GoldBag, ChampionBag, KingBag,
    off9900 = 60, off11900, off12900, off19900,
    PER_Pack = 70, EST_Pack, RLM_Pack, FCB_Pack, JUV_Pack, MAU_Pack, BRZ_Pack, IRI_Pack, POL_Pack, ITA_Pack);
// clang-format on

}  // namespace pertasa
