#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/my_season.h"
#include "game/records/item_costs.h"
#include "game/records/teamdata.h"
#include "game/tournaments/my_day_match.h"

namespace pertasa {

struct ShopData;

/// The counters that the server keeps of a user.
struct UserMetaData {
    int WinMatchCount = 0, LossMatchCount = 0, LoginCount = 0, LevelUpPlayerCount = 0, OpenBagCount = 0, VNLPlay = 0;

    void Init(const Json& node);
};

PERTASA_ENUM(RemotePrizeType, none, day_top, week_top);

/// A prize that the server has granted and the user has yet to take.
struct RemotePrize {
    std::string id;
    RemotePrizeType type = RemotePrizeType::none;
    std::string bag, data;
};

/// How often the user has topped the daily and the weekly leaderboard.
struct ChampionRecord {
    int day = 0, week = 0;
};

/// How far the user has come on the legendary road with this id.
struct LegendryRoadUser {
    int step = 0;
    int id = -1;
};

/// One purchase in the shop.
struct IAPData {
    std::string Sku;
    int count = 0, price = 0, time = 0;
};

/// The logged-in user as the server sent it. It never goes back whole: replies patch single fields.
class profile {
public:
    std::string id, userid, username;
    bool isban = false;
    std::string onesignal_userid, shareId;
    int invitefriendLevel = 0;
    /// 0 sends the login through the server's migration first.
    int migrate = 0;
    int xp = 0, coin = 0, gem = 0, eCash = 0;
    /// No reply fills this, nor `unlockedTherapys`.
    int energy = 0;
    std::vector<My_Day_Match> My_DayMatch;
    std::map<std::string, int, std::less<>> cups;
    /// The end of the head-to-head period on the server's clock, or -1.
    int h2hPlayTime = 0;
    int h2hKey = 0, h2hBagLevel = 0, h2hwin = 0;
    std::vector<IAPData> buy_goods;
    std::vector<RemotePrize> remote_prize;
    ChampionRecord champion;
    std::vector<std::string> GiftCode;
    std::vector<Game_Item> Buyed_One_Item;
    /// Scores and ranks, written by the leaderboard requests.
    int KZL19_DayLeaderBoard = 0, KZL19_DayLeaderBoard_rank = 0;
    int KZL19_WeakLeaderBoar = 0, KZL19_WeakLeaderBoar_Rank = 0;
    int KZL19_TotalLeaderBoard = 0, KZL19_TotalLeaderBoard_Ran = 0;
    /// From when the next coin gift, gem gift and wheel spin are free.
    int timegiftlast = 0, gemtimegiftlast = 0, timeSpainlast = 0;
    int EndupgrateTime = 0;
    std::string InUpgrateID;
    int AdsLevel = 0, LeaderLevel = 0;
    teamdata MyTeam;
    /// Set by the login, not by init_with_json.
    arange MyArrange;
    UserMetaData userMetaData;
    std::vector<TherapyType> unlockedTherapys;
    std::vector<Myseason> Allmyseason;
    /// The progress in the current season.
    Myseason myseason;
    pertasa::LegendryRoadUser LegendryRoadUser;

    /// The card table must be loaded, and hold the server's own cards, by now.
    void init_with_json(const Json& node);
    void updateCups(const Json& node);
    int getCupCount(std::string_view cup) const;

    bool IsBuy_On_Item(const Game_Item& x) const;
    bool IsBuyItem(std::string_view sku) const;
    /// The purchases that were paid with money.
    int GetIAPCount() const;
    void AddToBuyGods(const ShopData& D);
    /// Adds the items of the team packs that were bought.
    void FullTeamPackItem();

    void SetCurrentSeasion(int season);
    /// Gives the slot of each player who has left the team to a bench player, and tells the server.
    void CheckArrangeAndPlayer();

private:
    void readPossessions(const Json& node);
};

}  // namespace pertasa
