#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/records/player.h"
#include "game/shop/shop_sku.h"

namespace pertasa {

/// One shop product as the remote configuration describes it.
struct ShopData {
    std::string SKU;
    /// How much the product gives.
    int Count = 0;
    int Price = 0;
    int ShopPoint = 0;
};

/// The game-wide values of the profile reply, among them the clock of every timer.
class serverdata {
public:
    /// The server's time and its second of the day when the reply was read.
    int Start_unix = 0, Start_second = 0;
    /// The same now. The second of the day does not wrap at midnight.
    int Now_unix = 0, Now_second = 0;
    /// Monday is 0.
    int weekday = 0;
    /// Whether an online match may fall back to a computer opponent.
    bool RobotGame = false;
    bool weekoffer = false;
    std::string FirstAdsSDK;
    /// Coins by rank.
    std::vector<int> TopDayLeaderBoardGift, TopWeakLeaderBoardGift;
    std::string CafeShortLink, MyketShortLink, GoogleShortLink;
    /// Cards that the server adds to the card table.
    PlayerList ServerPlayer;
    /// The total of stars that opens each next province.
    std::vector<int> StoryModeStars;
    /// The smallest squad, by user level.
    std::vector<int> MinimumPlayer{16};

    /// Call in the frame in which the reply arrives: the clock starts from it.
    void init_with_json(const Json& json);
    /// Sets the clock to this many whole seconds after the reply.
    void setElapsed(int secondsSinceReply);
    /// Call before the profile is read, which may own some of these cards.
    void ApplayServerPlayerToAllPlayer() const;
    int MinForLevel(int level) const;

    /// An empty record for a product that the configuration lacks.
    static ShopData GetSKUData(std::string_view sku);
    static ShopData GetSKUData(ShopSKU sku) { return GetSKUData(nameOf(sku)); }
};

/// The server's time in whole seconds; 0 until a profile has loaded.
int serverNow();

}  // namespace pertasa
