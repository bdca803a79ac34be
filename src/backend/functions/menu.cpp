// User levels, free coins and the inbox.

#include <algorithm>

#include "backend/bounds.h"
#include "backend/profile.h"
#include "engine/core/prize_tables.h"

namespace pertasa::backend {

namespace {

constexpr int kChannelCoins = 300;
/// The free-coin window has a gift for each of three channels.
constexpr int kChannels = 3;
/// The oldest messages make way for new ones.
constexpr std::size_t kMostMessages = 50;

/// The entry nearest to this index, or 0 from an empty list.
int nearestEntry(const Json& list, int index) {
    return list.empty() ? 0 : list[std::clamp<std::size_t>(std::max(index, 0), 0, list.size() - 1)].asInt();
}

Json raiseUserLevel(Call& call) {
    const int level = call.account.level();
    spend(call.profile(), "xp", nearestEntry(call.config()["MaxLevelXP"], level), "fail");
    call.account.record.set("level", level + 1);
    // The new level's window opens a bag of techniques.
    owe(call.account, "bag:LevelUp", bagAllowance(call.config(), "action", level + 1));
    return Json::object({{"xp", call.profile()["xp"]},
                         {"level", level + 1},
                         {"coin", call.profile()["coin"]},
                         {"gem", call.profile()["gem"]},
                         {"userdata", ownRecord(call.account, call.body["api_token"].asString())}});
}

/// The coins advert of the free-coin window comes round once in all the waits of its ladder, and opens the two adverts
/// of technique uses that follow it.
int ladderCoins(Call& call) {
    const std::int64_t now = call.core.now().unix;
    Json& secrets = call.account.secrets;
    if (now < secrets["advertLadderUntil"].asLong()) throw Refusal::status(429, "the adverts are not round yet");
    int cycle = 0;
    forgetOwed(call.account, "advertUses");
    for (const prizes::AdvertRung& rung : prizes::kAdvertLadder) {
        cycle += rung.waitSeconds;
        if (rung.techniqueUses > 0) owe(call.account, "advertUses", {.actions = rung.techniqueUses});
    }
    secrets.set("advertLadderUntil", now + cycle);
    return nearestEntry(call.config()["Ads_Prize"], call.account.level() - 1);
}

int channelCoins(Call& call) {
    if (call.account.secrets["channelGifts"].asInt() >= kChannels) throw Refusal::status(409, "every channel is paid");
    add(call.account.secrets, "channelGifts", 1);
    return kChannelCoins;
}

/// The prize of a message of the day's or the week's winners, which it names by its rank.
int winnersPrize(const Call& call, const Json& message) {
    const std::string type = message["type"].asString();
    if (type != "WinnerDay" && type != "WinnerWeak") return -1;
    return nearestEntry(call.settings()[type == "WinnerDay" ? "dayBoardGifts" : "weekBoardGifts"],
                        message["meta"]["rank"].asInt());
}

/// Pays the prize of a winners' message that has not been used. A used one of the same prize makes the request a
/// repeat, which pays nothing.
int boardCoins(Call& call) {
    const int amount = call.amount("lastTpoffer");
    bool repeat = false;
    for (Json& message : call.profile().edit("msg").editElements()) {
        if (winnersPrize(call, message) != amount) continue;
        if (!message["used"].asBool()) {
            message.set("used", true);
            return amount;
        }
        repeat = true;
    }
    if (!repeat) throw aboveBound("coins");
    return 0;
}

int freeCoinsFor(Call& call) {
    const std::string type = call.text("type");
    if (type == "video_bylvl") return ladderCoins(call);
    // The extra cards of a bag come with "addCard".
    if (type == "tp") return 0;
    if (type == "chanel") return channelCoins(call);
    if (type == "coin") return boardCoins(call);
    throw Refusal::badRequest("no such gift");
}

/// The price comes as a negative gift.
Json takeGems(Call& call) {
    const int price = amountOf(-call.body["lastTpoffer"].asDouble());
    if (call.profile()["gem"].asInt() < price) throw Refusal::status(402, "gemneed");
    return Json::object({{"gem", add(call.profile(), "gem", -price)}});
}

Json payFreeCoins(Call& call) {
    if (call.text("type") == "gem") return takeGems(call);
    const int gift = freeCoinsFor(call);
    // A repeat answers with what the first request paid.
    const int shown = call.text("type") == "coin" ? call.amount("lastTpoffer") : gift;
    return Json::object({{"coin", add(call.profile(), "coin", gift)}, {"coin_gift", shown}});
}

Json markMessages(Call& call) {
    for (Json& message : call.profile().edit("msg").editElements()) {
        if (message["id"].asLong() == call.body["seen"].asLong(-1)) message.set("seen", true);
        if (message["id"].asLong() == call.body["use"].asLong(-1)) message.set("used", true);
    }
    return {};
}

Json deleteMessage(Call& call) {
    std::erase_if(call.profile().edit("msg").editElements(),
                  [&](const Json& message) { return message["id"].asLong() == call.body["id"].asLong(-1); });
    return {};
}

void congratulateWinners(Core& core, const Boards::Outcome& outcome) {
    const char* type = outcome.board == Board::KZL19_DayLeaderBoard ? "WinnerDay" : "WinnerWeak";
    for (const Boards::Standing& winner : outcome.winners) {
        Account account = core.accounts.byId(winner.accountId).value();
        auto& inbox = account.profile.edit("msg").editElements();
        // An id is also the message's date, and two periods can end in the same second.
        const std::int64_t id =
            std::max<std::int64_t>(core.now().unix, inbox.empty() ? 0 : inbox.back()["id"].asLong() + 1);
        if (inbox.size() >= kMostMessages) inbox.erase(inbox.begin());
        inbox.push_back(Json::object({{"id", id},
                                      {"type", type},
                                      {"txt", ""},
                                      {"meta", Json::object({{"rank", winner.rank - 1}})},
                                      {"seen", false},
                                      {"used", false}}));
        core.accounts.save(account);
    }
}

const OnPeriodEnd winnersGetMessages(congratulateWinners);

const Function functions[] = {
    {"Userlevelup", raiseUserLevel, Fields{}},
    {"video_ads",
     payFreeCoins,
     {field::word("type", {"video_bylvl", "chanel", "coin", "tp", "gem"}),
      field::number("lastTpoffer", -INT_MAX, INT_MAX)}},
    {"chengeMsgStatus", markMessages},
    {"deleteMsg", deleteMessage},
};

}  // namespace

}  // namespace pertasa::backend
