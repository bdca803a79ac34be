// What the game loads at a login, and what it can see of other users.

#include <algorithm>
#include <set>

#include "backend/bounds.h"
#include "backend/profile.h"
#include "engine/core/prize_tables.h"

namespace pertasa::backend {

namespace {

constexpr int kFirstUses = 2, kTopCardLevel = 12;
/// The first squad is picked in eight steps, one card a step.
constexpr std::size_t kFirstSquad = 8;
/// The season pass gives its player at this level.
constexpr int kSeasonPlayerLevel = 3;

constexpr int kTopRows = 50, kRowsAboveOwn = 5;
constexpr int kMostUnverifiedEvents = 20000;
constexpr std::size_t kLargestEvent = 4096;

Json remoteConfig(Call& call) {
    Json config = call.config();
    OnConfigLoad::runAll(call, config);
    return config;
}

Json serverData(const Call& call) {
    const Moment now = call.core.now();
    return Json::object({{"now_unix", now.unix},
                         {"now_second", now.secondOfDay()},
                         {"RobotGame", true},
                         {"TopDayLeaderBoardGift", call.settings()["dayBoardGifts"]},
                         {"TopWeakLeaderBoardGift", call.settings()["weekBoardGifts"]},
                         {"lastversion", call.settings()["lastversion"]}});
}

Json userProfile(Call& call) {
    add(call.profile().edit("MetaData"), "LoginCount", 1);
    call.profile().set("username", call.account.record["username"]);
    Json reply = Json::object({{"serverdata", serverData(call)}, {"weekday", call.core.now().weekday()}});
    OnProfileLoad::runAll(call, reply);
    return reply.set("level", call.account.level()).set("profile", call.profile());
}

Json migrate(Call& call) {
    call.profile().set("migrate", 1);
    return {};
}

Json syncPlayerData(Call& call) {
    for (Json& card : call.profile().edit("players").editElements()) {
        if (const Json& builtIn = call.core.content.card(card["id"].asString()); builtIn.exists())
            syncTechniques(card, builtIn);
    }
    return {};
}

/// A free card other than the first squad's is the player of a season step, of the type that the step names, which
/// that step's prize made due.
void checkGivenPlayer(Call& call) {
    const Json& wanted = call.body["listplayer"];
    if (wanted.size() > 1 || amountOf(wanted[std::size_t{0}]["level"]) > kSeasonPlayerLevel)
        throw aboveBound("new players");
    const auto owed = takeOwed(call.account, "seasonPlayer");
    if (!owed) throw Refusal::status(409, "no player is due");
    checkNewCard(call, wanted[std::size_t{0}], *owed);
}

/// A bought card is one of the market's: at its type's configured price, or a star of the daily offer at its share of
/// it (the foreign star's, or the cheaper Iranian star's), and at the card table's level. A club's first superstar is
/// an Iranian one at a fixed price, once.
void checkBoughtCard(Call& call, int cost) {
    const Json& wanted = call.body["listplayer"];
    if (wanted.size() > 1) throw aboveBound("new players");
    const Json& builtIn = call.core.content.card(textOf(wanted[std::size_t{0}]["id"]));
    const std::string type = builtIn["type"].asString("Regular");
    const int level = amountOf(wanted[std::size_t{0}]["level"]);
    const int price = std::max(lowestConfigInt(call.config(), "BuyRnd_" + type + "_Cost", 0), 0);
    const bool iranian = builtIn["nation"].asString() == prizes::kOfferNation;
    const float share = iranian ? prizes::kSecondOfferShare : prizes::kFirstOfferShare;
    const int lowest = type == "SuperStar" ? prizes::offerPrice(price, share) : price;
    if (level <= std::max(builtIn["level"].asInt(), 1) && cost >= lowest) return;

    const bool isFirstStar = type == "SuperStar" && iranian && level >= prizes::kFirstStarLowestLevel &&
                             level <= prizes::kFirstStarHighestLevel && cost >= prizes::kFirstStarPrice;
    if (!isFirstStar || call.account.secrets["firstStarBought"].asBool())
        throw Refusal::status(409, "not the market's price of the card");
    call.account.secrets.set("firstStarBought", true);
}

/// The login state's own draw of a first squad: seven cards of these posts, of which the setter and one hitter are
/// superstars, one of the two Iranian and every other card foreign.
bool isLoginDraw(const Content& content, const std::vector<std::string>& added) {
    std::multiset<std::string> posts, starPosts;
    int stars = 0, iranians = 0, iranianStars = 0;
    for (const std::string& id : added) {
        const Json& card = content.card(id);
        const bool star = card["type"].asString() == "SuperStar", iranian = card["nation"].asString() == "IRI";
        posts.insert(card["post"].asString());
        if (star) starPosts.insert(card["post"].asString());
        stars += star ? 1 : 0;
        iranians += iranian ? 1 : 0;
        iranianStars += star && iranian ? 1 : 0;
    }
    return posts == std::multiset<std::string>{"S", "WH", "WH", "MB", "MB", "OH", "L"} &&
           starPosts == std::multiset<std::string>{"S", "WH"} && stars == 2 && iranians == 1 && iranianStars == 1;
}

/// The first squad is dealt once an account: by the configuration's `FirstTeam`, at most eight cards of which at most
/// so many are professionals and superstars, as any variant of it deals them; or by the login state's draw.
void checkFirstSquad(Call& call, const std::vector<std::string>& added, bool hadCards) {
    if (hadCards || call.account.secrets["firstSquadTaken"].asBool())
        throw Refusal::status(409, "the first squad is taken");
    int mostStars = 0, mostProfessionals = 0;
    for (const Json* dealt : configVariants(call.config(), "FirstTeam")) {
        mostStars = std::max(mostStars, (*dealt)["SuperStart_Count"].asInt());
        mostProfessionals = std::max(mostProfessionals, (*dealt)["Profitional_Countnod"].asInt());
    }
    const auto countOf = [&](std::string_view type) {
        return std::ranges::count_if(
            added, [&](const std::string& id) { return call.core.content.card(id)["type"].asString() == type; });
    };
    const bool asConfigured = countOf("SuperStar") <= mostStars && countOf("Professional") <= mostProfessionals;
    if (!asConfigured && !isLoginDraw(call.core.content, added)) throw aboveBound("superstars and professionals");
    call.account.secrets.set("firstSquadTaken", true);
}

/// Without a "cost" it is the first squad, which is free once.
Json addPlayer(Call& call) {
    const bool isFirstSquad = !call.body.has("cost");
    const bool hadCards = !call.profile()["players"].empty();
    if (isFirstSquad && call.body["listplayer"].size() > kFirstSquad) throw aboveBound("cards");
    std::vector<std::string> added;
    for (const Json& wanted : listOf(call.body["listplayer"])) {
        const std::string id = textOf(wanted["id"]);
        if (findCard(call.profile(), id)) continue;
        Json card = newCard(call.core.content, id);
        if (isFirstSquad && call.body.has("arange")) {
            card.set("Card", 1);
            for (Json& technique : card.edit("MySkill").editElements()) technique.set("Count", kFirstUses);
        } else if (!isFirstSquad) {
            card.set("level", std::clamp(amountOf(wanted["level"]), 1, kTopCardLevel));
        }
        call.profile().edit("players").push(std::move(card));
        added.push_back(id);
    }
    const bool addedAny = !added.empty();
    const int cost = call.amount("cost");
    if (addedAny && isFirstSquad) checkFirstSquad(call, added, hadCards);
    if (addedAny && !isFirstSquad && cost == 0) checkGivenPlayer(call);
    if (addedAny && !isFirstSquad && cost > 0) checkBoughtCard(call, cost);
    if (addedAny) spend(call.profile(), "gem", cost, "gemneed");
    if (addedAny && isFirstSquad && call.body.has("arange"))
        call.profile().set("Arrange", lineUpOf(call.body["arange"]));
    return Json::object({{"gem", call.profile()["gem"]}});
}

Json updateRating(Call& call) {
    call.profile().set("mmr", call.amount("mmr"));
    return {};
}

Json otherUser(const Call& call, std::string_view idKey) {
    const auto other = call.core.accounts.byId(call.text(idKey));
    if (!other) throw Refusal::status(404, "no such user");
    return Json::object({{"user", other->publicRecord()},
                         {"MyTeam", other->profile["MyTeam"]},
                         {"players", cardsInTeamOrder(other->profile)},
                         {"MetaData", other->profile["MetaData"]},
                         {"cups", other->profile["cups"]}});
}

std::vector<Boards::Standing> standingsFor(const Call& call) {
    const auto board = call.body["leaderBoard"].tryEnum<Board>();
    const std::string type = call.text("type");
    if (!board || (type != "top" && type != "one" && type != "aroundme")) throw Refusal::badRequest("no such board");
    const Boards& boards = call.core.boards;
    if (type == "top") return boards.places(*board, 1, kTopRows);

    const auto own = boards.standingOf(*board, call.text("userid"));
    if (!own) return {};
    return type == "one" ? std::vector{*own}
                         : boards.places(*board, std::max(1, own->rank - kRowsAboveOwn), 2 * kRowsAboveOwn + 1);
}

Json leaderboard(Call& call) {
    const auto toRow = [&](const Boards::Standing& standing) {
        const Account account = call.core.accounts.byId(standing.accountId).value();
        return Json::object({{"rank", standing.rank},
                             {"userid", account.id},
                             {"username", account.record["username"]},
                             {"score", standing.score},
                             {"level", account.level()},
                             {"MyTeam", account.profile["MyTeam"]}});
    };
    return Json::object({{"data", Json::arrayOf(standingsFor(call), toRow)}});
}

/// Anyone can send these in anyone's name, so they count for nothing, and only the newest are kept.
Json storeUnverified(Call& call, std::string_view kind) {
    Json event = call.body;
    event.erase("api_token");
    const std::string text = event.dump();
    if (text.size() > kLargestEvent) throw Refusal::status(413, "too large");
    Database& database = call.core.database;
    database.execute("INSERT INTO unverified_events (at, kind, body) VALUES (?, ?, ?)",
                     {call.core.now().unix, kind, text});
    database.execute("DELETE FROM unverified_events WHERE number <= last_insert_rowid() - ?", {kMostUnverifiedEvents});
    return {};
}

const Function functions[] = {
    {"get_RemoteConfig", remoteConfig, Access::Open},
    {"get_user_profile", userProfile, Access::AnyAccount},
    {"migrateV2", migrate},
    {"SyncPlayerData", syncPlayerData, Fields{}},
    {"GetServerShopOffer", [](Call&) { return Json::array(); }},
    {"AddPlayer",
     addPlayer,
     {field::cards("listplayer"), field::amount("cost"),
      field::record("arange", {kLineUpSlots.begin(), kLineUpSlots.end()})}},
    {"UpdateMMR", updateRating},
    {"OtherUserData", [](Call& call) { return otherUser(call, "userid"); }},
    {"GetOppTeamData", [](Call& call) { return otherUser(call, "targetuserid"); }},
    {"leaderboard", leaderboard, Access::Open},
    {"SendAnalyticEvent", [](Call& call) { return storeUnverified(call, "analytics"); }, Access::Open},
    {"addscore", [](Call& call) { return storeUnverified(call, "score"); }, Access::Open},
};

}  // namespace

}  // namespace pertasa::backend
