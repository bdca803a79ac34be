/*
 * Reads the game-wide part of the profile reply and runs a clock from it. The reply's time is kept
 * as a fixed start, and setElapsed derives the current time from that start, which serverNow then
 * hands to the rest of the game. Built-in cards from the reply wait in ServerPlayer until they are
 * appended to the card table.
 */
#include "game/records/server_data.h"

#include <numeric>

#include "engine/device/settings.h"
#include "game/records/lists.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/server/authorization.h"

namespace pertasa {
namespace {

constexpr int kStarsByProvince[] = {12, 13, 15, 16, 17, 17, 14, 15, 16, 14, 15, 16, 13, 15, 17, 13,
                                    15, 17, 14, 15, 16, 13, 15, 17, 13, 15, 17, 13, 15, 17, 15};

/// Nobody would believe in an opponent found at these local hours.
bool isDeadOfNight(int hour) {
    // Both ends count, so this covers 3:00 to 7:59.
    return hour >= 3 && hour <= 7;
}

std::string storeLink(const Json& json, std::string_view key, std::string_view setting) {
    return json[key].asString(settings()[setting].asString());
}

}  // namespace

void serverdata::init_with_json(const Json& json) {
    // partial_sum writes into existing elements, so the vector is sized first. The totals begin
    // 12, 25, 40.
    StoryModeStars.resize(std::size(kStarsByProvince));
    std::partial_sum(std::begin(kStarsByProvince), std::end(kStarsByProvince), StoryModeStars.begin());

    Start_unix = json["now_unix"].asInt();
    Start_second = json["now_second"].asInt();
    setElapsed(0);
    FirstAdsSDK = json["FirstAdsSDK"].asString();
    weekoffer = json["weekoffer"].asBool();
    TopDayLeaderBoardGift = intList(json["TopDayLeaderBoardGift"]);
    TopWeakLeaderBoardGift = intList(json["TopWeakLeaderBoardGift"]);
    // Decided once, by the local hour at the time of the reply; later hours do not change it.
    RobotGame = json["RobotGame"].asBool() && !isDeadOfNight(wallClock().localHour());
    CafeShortLink = storeLink(json, "CafeShortLink", "bazaarLink");
    MyketShortLink = storeLink(json, "MyketShortLink", "myketLink");
    GoogleShortLink = storeLink(json, "GoogleShortLink", "thirdStoreLink");
    ServerPlayer = readBuiltInCards(json["ServerPlayer"]);
}

// Counts from the start values and not from the last call, so repeated calls add up no error.
void serverdata::setElapsed(int secondsSinceReply) {
    // The server's clock is outside input; a wild one saturates instead of overflowing.
    Now_unix = truncateToInt(static_cast<double>(Start_unix) + secondsSinceReply);
    Now_second = truncateToInt(static_cast<double>(Start_second) + secondsSinceReply);
}

void serverdata::ApplayServerPlayerToAllPlayer() const {
    // Each call appends fresh copies, so a second call would list the cards twice.
    for (const PlayerPtr& card : ServerPlayer) cardTable().BacePlayerList.push_back(card->copy());
}

int serverdata::MinForLevel(int level) const {
    // Levels past the end use the last entry; with the initial list every level gives 16.
    return MinimumPlayer.at(std::clamp(level, 0, static_cast<int>(MinimumPlayer.size()) - 1));
}

ShopData serverdata::GetSKUData(std::string_view sku) {
    const Json& entry = config().FindConfigJson(sku);
    return {entry["SKU"].asString(), entry["Count"].asInt(), entry["Price"].asInt(), entry["ShopPoint"].asInt()};
}

int serverNow() {
    return Authorization::INS ? Authorization::INS->server.Now_unix : 0;
}

}  // namespace pertasa
