// The season pass. The configuration holds the first season; each later one is the same track under the next number.

#include <algorithm>
#include <climits>

#include "backend/bounds.h"
#include "backend/profile.h"

namespace pertasa::backend {

namespace {

constexpr int kScoreForWin = 15;
/// How far ahead of the server the phone's clock may run.
constexpr int kClockAhead = 60;

const Json& seasonOfConfig(const Call& call) {
    return call.config()["curraSeasion"];
}

/// The configuration's season moved on to the one running now. Its steps are the same in every season and are left
/// out unless asked for, as copying them costs more than the rest of a match report.
Json currentSeason(const Call& call, bool withSteps = false) {
    Json season = Json::object();
    for (const auto& [key, value] : seasonOfConfig(call).members()) {
        if (withSteps || key != "allDays") season.set(key, value);
    }
    const std::int64_t length = season["dayDuration"].asLong() * kSecondsPerDay;
    if (length <= 0) return season;
    const std::int64_t past = std::max<std::int64_t>(0, call.core.now().unix - season["startunix"].asLong()) / length;
    return season.set("id", season["id"].asLong() + past)
        .set("num", season["num"].asLong(1) + past)
        .set("startunix", season["startunix"].asLong() + past * length);
}

int today(const Call& call, const Json& season) {
    return static_cast<int>((call.core.now().unix - season["startunix"].asLong()) / kSecondsPerDay + 1);
}

/// Null for a number that the season lacks.
Json stepOf(const Call& call, int number) {
    for (const Json& day : seasonOfConfig(call)["allDays"]) {
        for (const Json& step : day["allstep"]) {
            if (step["step"].asInt() == number) return step;
        }
    }
    return {};
}

/// The day that holds the step; 0 for a number that the season lacks.
int dayOf(const Call& call, int number) {
    for (const Json& day : seasonOfConfig(call)["allDays"]) {
        for (const Json& step : day["allstep"]) {
            if (step["step"].asInt() == number) return day["day"].asInt();
        }
    }
    return 0;
}

/// The game counts score towards a step, and so reaches it, only while the step's day is open: by the calendar up to
/// today, or early for gems.
bool isDayOpen(const Call& call, const Json& season, const Json& record, int step) {
    const int day = dayOf(call, step);
    return day <= today(call, season) ||
           std::ranges::any_of(record["freeday"], [&](const Json& open) { return open.asInt() == day; });
}

Json* findRecord(Call& call, const Json& season) {
    if (!call.profile().has("myseason")) return nullptr;
    for (Json& record : call.profile().edit("myseason").editElements()) {
        if (record["id"] == season["id"]) return &record;
    }
    return nullptr;
}

Json& recordOf(Call& call, const Json& season) {
    Json* record = findRecord(call, season);
    if (!record) throw Refusal::status(404, "the season has not been entered");
    return *record;
}

Json enter(Call& call) {
    const Json season = currentSeason(call);
    if (call.amount("seasonId") != season["id"].asInt(-1)) throw Refusal::status(404, "that season is not running");
    if (!findRecord(call, season)) {
        const Json record = Json::object({{"id", season["id"]},
                                          {"step", 0},
                                          {"score", 0},
                                          {"isVip", false},
                                          {"taked", Json::array()},
                                          {"takedVip", Json::array()}});
        // No screen looks back at an earlier season.
        call.profile().set("myseason", Json::array({record}));
    }
    Json& record = recordOf(call, season);
    for (int day = 0; day <= today(call, season); ++day) markTaken(record.edit("freeday"), day);
    return record;
}

void scoreWin(Call& call, Json& reply) {
    const Json season = currentSeason(call);
    Json* record = findRecord(call, season);
    if (!record) return;
    const bool counts = call.amount("point") > 0 && call.body["canAddScore"].asBool();
    const int next = (*record)["step"].asInt() + 1;
    if (counts && stepOf(call, next).exists() && isDayOpen(call, season, *record, next))
        add(*record, "score", kScoreForWin);
    reply.set("score", (*record)["score"]);
}

Json nextStep(Call& call) {
    const Json season = currentSeason(call);
    Json& record = recordOf(call, season);
    const int needed = call.config()["seasonMaxScore"].asInt();
    const int next = record["step"].asInt() + 1;
    if (needed <= 0 || !stepOf(call, next).exists() || !isDayOpen(call, season, record, next))
        throw Refusal::word("need");
    spend(record, "score", needed, "need");
    return Json::object({{"step", add(record, "step", 1)}, {"score", record["score"]}});
}

/// An amount is a number, or names a list of them by level.
std::int64_t amountFor(const Call& call, const Json& gift) {
    const Json& byLevel = call.config()[gift["Amount"].asString()];
    const int amount = (byLevel.exists() ? entryFor(byLevel, call.account.level()) : gift["Amount"]).asInt();
    const int factor = call.config()["PassCoefficientPrize"].asInt(100) / 100;
    return static_cast<std::int64_t>(amount) * (factor == -1 ? 1 : factor);
}

Json takePrize(Call& call) {
    const Json season = currentSeason(call);
    Json& record = recordOf(call, season);
    const int number = call.amount("step");
    const bool premium = call.body["isvip"].asBool();
    const Json gift = stepOf(call, number)[premium ? "giftPremium" : "gift"];
    if (!gift.exists() || number > record["step"].asInt()) throw Refusal::status(403, "the step is not reached");
    if (premium && !record["isVip"].asBool()) throw Refusal::status(403, "the premium track is not held");
    if (!markTaken(record.edit(premium ? "takedVip" : "taked"), number)) throw Refusal::word("taked");

    // Any other gift is drawn by the game and arrives by a call of its own, which this makes due.
    const std::string type = gift["Type"].asString();
    const char* total = type == "Coin" ? "coin" : type == "Gem" ? "gem" : type == "eCash" ? "eCash" : nullptr;
    if (total) return Json::object({{total, add(call.profile(), total, amountFor(call, gift))}});
    const int amount = static_cast<int>(std::clamp<std::int64_t>(amountFor(call, gift), 0, INT_MAX));
    if (type == "Card") owe(call.account, "seasonGift", {.cards = amount});
    if (type == "Action") owe(call.account, "seasonGift", {.actions = amount});
    if (type == "NewPlayer")
        owe(call.account, "seasonPlayer", {.newPlayers = 1, .newTypes = newCardType(gift["Amount"].asString())});
    if (type == "Bag")
        owe(call.account, "bag:seasion", bagAllowance(call.config(), gift["Amount"].asString(), call.account.level()));
    return {};
}

/// The day whose open button the track shows: the first in the season's order that is neither open nor come; 0 for
/// none. The phone counts the days come by its copy of the server's clock, which may run a little ahead.
int firstClosedDay(const Call& call, const Json& season, const Json& record, std::int64_t ahead) {
    const int come =
        static_cast<int>((call.core.now().unix + ahead - season["startunix"].asLong()) / kSecondsPerDay + 1);
    for (const Json& day : seasonOfConfig(call)["allDays"]) {
        const int number = day["day"].asInt();
        if (number > come && std::ranges::count(record["freeday"], Json(number)) == 0) return number;
    }
    return 0;
}

/// Only the first closed day is sold. A day already open is a repeat whose answer was lost, and costs nothing again.
Json openDay(Call& call) {
    const Json season = currentSeason(call);
    Json& record = recordOf(call, season);
    const int day = call.amount("day");
    if (configVariants(call.config(), "seasion_FreeDayCost").empty()) throw Refusal::status(404, "no day is sold");
    const int price = shownPrice(call, "cost", "seasion_FreeDayCost", -1);
    if (day > season["dayDuration"].asInt() || price < 0) throw Refusal::status(404, "no such day is sold");
    const bool isSold =
        day == firstClosedDay(call, season, record, 0) || day == firstClosedDay(call, season, record, kClockAhead);
    if (day > today(call, season) && !isSold && std::ranges::count(record["freeday"], Json(day)) == 0)
        throw Refusal::status(403, "the day is not the first closed one");
    if (markTaken(record.edit("freeday"), day) && day > today(call, season))
        spend(call.profile(), "gem", price, "need");
    return Json::object({{"gem", call.profile()["gem"]}});
}

const OnConfigLoad seasonRollsOn([](Call& call, Json& config) {
    if (config.has("curraSeasion")) config.set("curraSeasion", currentSeason(call, true));
});
const OnFriendlyMatch winsGiveScore(scoreWin);

const Function functions[] = {{"seasion_Submit", enter, {field::amount("seasonId")}},
                              {"seasion_nextStep", nextStep, Fields{}},
                              {"seasion_takePrize", takePrize, {field::amount("step"), field::flag("isvip")}},
                              {"seasion_FreeDay", openDay, {field::amount("day"), field::amount("cost")}}};

}  // namespace

}  // namespace pertasa::backend
