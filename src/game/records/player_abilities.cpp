// A card's strength. The tables are built in, so every device computes the same abilities for the same card.

#include <array>

#include "engine/core/math.h"
#include "game/records/player.h"

namespace pertasa {
namespace {

/// What a card's type adds to its level, multiplies its score by, and gives as base value at each shown level.
struct Rarity {
    int levelBonus;
    int scoreFactor;
    std::array<int, player::kTopLevel> base;
};

const Rarity& rarityOf(CardType type) {
    static constexpr std::array<Rarity, 3> kRarities{{
        {0, 1, {5, 7, 10, 13, 17, 21, 26, 32, 38, 46, 55, 65}},
        {2, 10, {7, 10, 14, 19, 24, 30, 36, 43, 51, 61, 71, 82}},
        {4, 100, {10, 14, 18, 24, 30, 38, 46, 56, 66, 77, 88, 99}},
    }};
    return kRarities.at(static_cast<std::size_t>(type));
}

/// The share of the base value that each ability gets.
struct Weights {
    float service, resive, pass, spack, block, speed;
};

Weights weightsOf(PlayerPost post) {
    switch (post) {
        case PlayerPost::S: return {0.8f, 0.8f, 1, 0.7f, 0.8f, 0.95f};
        case PlayerPost::WH: return {1, 0.7f, 0.5f, 1, 0.95f, 0.95f};
        case PlayerPost::MB: return {0.95f, 0.7f, 0.5f, 0.95f, 1, 0.95f};
        case PlayerPost::L: return {0.5f, 1, 0.8f, 0.5f, 0.5f, 1};
        case PlayerPost::OH: return {1, 0.95f, 0.5f, 0.95f, 0.95f, 0.95f};
        default: return {};
    }
}

}  // namespace

void player::FullAbityByLevel() {
    const int step = std::clamp(Showlevel(), 1, kTopLevel);
    const auto base = static_cast<float>(rarityOf(Type).base.at(step - 1));
    // In single precision 0.7 times 30 is 21; in double it falls just short.
    const auto share = [base](float weight) { return truncateToInt(weight * base); };
    const Weights weights = weightsOf(post);
    service = share(weights.service);
    resive = share(weights.resive);
    pass = share(weights.pass);
    spack = share(weights.spack);
    block = share(weights.block);
    speed = share(weights.speed);
}

// A level comes from the server, so these saturate rather than overflow.
int player::Showlevel() const {
    return truncateToInt(static_cast<double>(level) + rarityOf(Type).levelBonus);
}

int player::nextLevel() const {
    return truncateToInt(static_cast<double>(level) + 1);
}

int player::Score() const {
    return truncateToInt(static_cast<double>(level) * rarityOf(Type).scoreFactor);
}

int player::Overal() const {
    switch (post) {
        case PlayerPost::S: return pass;
        case PlayerPost::WH: return spack;
        case PlayerPost::MB: return block;
        case PlayerPost::L: return resive;
        case PlayerPost::OH: return service;
        default: return 0;
    }
}

}  // namespace pertasa
