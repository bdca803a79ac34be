/*
 * Keeps the achievement goals and works out which are complete and which gifts are taken. Goals
 * come from FullAchievementList; counters and taken ids come from ApplayUserStatus, and Update
 * later replaces the counters. The flags on each goal are derived: check() sets IsComplete from
 * the counters, and checktakegift() sets TakeGift from the taken ids. Code that changes the
 * counters or ids must therefore run the matching method before the flags are read.
 */
#include "game/progress/achievements.h"

#include "engine/scene/binder.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/records/lists.h"

namespace pertasa {

PERTASA_SCRIPT(achievement);

Json achievementObject::GiftToJson() const {
    return Json::array({Json::object({{"unit", gift.unit}, {"value", gift.value}})});
}

// Appends to the list, so a second call with the same definitions would double the goals. A gift
// type that is missing or unknown becomes the default gift of 0 gems.
void achievement::FullAchievementList(const Json& definitions) {
    for (const Json& entry : definitions) {
        const auto unit = entry["giftType"].tryEnum<GameUnit>();
        achievementList.push_back({entry["id"].asInt(), entry["index"].asInt(), entry["title"].asString(),
                                   entry["text"].asString(), entry["value"].asInt(),
                                   entry["usevar"].asEnum<Achievementvar>(),
                                   unit ? AchievementGift{*unit, entry["gift"].asInt()} : AchievementGift()});
    }
    // Goals with equal ids keep the order in which they arrived.
    std::ranges::stable_sort(achievementList, {}, &achievementObject::ID);
}

void achievement::appendCounters(const Json& counters) {
    for (const Json& counter : counters) {
        // Counters with a name unknown here are skipped.
        if (const auto key = counter["variable"].tryEnum<Achievementvar>()) {
            variableList.push_back({*key, counter["value"].asInt()});
        }
    }
}

void achievement::ApplayUserStatus(const Json& state) {
    appendCounters(state["variable"]);
    for (const Json& id : state["complete"]) complete.push_back(id.asInt());
    // Refreshes only the taken flags; IsComplete keeps its value until check() runs.
    checktakegift();
}

void achievement::Update(const Json& counters) {
    variableList.clear();
    appendCounters(counters);
    check();
    checktakegift();
}

Json achievement::ToJson() const {
    return Json::arrayOf(variableList, [](const achievementvalue& counter) {
        return Json::object({{"variable", counter.key}, {"value", counter.value}});
    });
}

// Recomputes from scratch, so a goal can become incomplete again when its counter falls. A counter
// of 10 completes a goal of 10.
AchievementStatus achievement::check() {
    AchievementStatus status;
    for (achievementObject& goal : achievementList) {
        goal.IsComplete = std::ranges::any_of(variableList, [&](const achievementvalue& counter) {
            return counter.key == goal.UseVar && counter.value >= goal.Value;
        });
        status.Completecounter += goal.IsComplete;
        status.TakeGiftcounter += goal.IsComplete && goal.TakeGift;
    }
    return status;
}

void achievement::checktakegift() {
    for (achievementObject& goal : achievementList) goal.TakeGift = holds(complete, goal.ID);
}

// Only ever sets the flag, and only on a completed goal.
void achievement::TakeGift(int AchievementId) {
    for (achievementObject& goal : achievementList) goal.TakeGift |= goal.ID == AchievementId && goal.IsComplete;
}

int achievement::NotTakeGiftCount() const {
    const auto waits = [](const achievementObject& goal) { return goal.IsComplete && !goal.TakeGift; };
    return static_cast<int>(std::ranges::count_if(achievementList, waits));
}

void achievement::add(Achievementvar key, int count) {
    // A counter not seen before starts at 0, so a first add of 3 leaves 3.
    if (std::ranges::count(variableList, key, &achievementvalue::key) == 0) variableList.push_back({key, 0});
    for (achievementvalue& counter : variableList) counter.value += counter.key == key ? count : 0;
}

void achievement::AddToServer(Achievementvar var, int value) {
    const Json body = Json::object({{"variable", var}, {"value", value}});
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("Add_achievement", body, this,
                                                   [this, var, value](const Reply& reply) {
                                                       // A failed request leaves the device's counter as it
                                                       // was.
                                                       if (reply.ok()) add(var, value);
                                                   });
}

void achievement::Get_achievement_Gift(int id, AchievementGift gift) {
    const Json body = Json::object({{"id", id}, {"gift", gift.value}, {"unit", static_cast<int>(gift.unit)}});
    menus::requestWithOverlay("Get_achievement_Gift", body, *this, [this, id, gift](const Reply& reply) {
        if (!reply.ok()) return;
        if (gift.unit == GameUnit::Coin) {
            menus::topBar().addTimingCoin(gift.value);
        } else {
            menus::topBar().addTimingGem(gift.value);
        }
        // The id must go into the list as well as the flag, or the next checktakegift() would
        // clear the flag again.
        complete.push_back(id);
        TakeGift(id);
    });
}

}  // namespace pertasa
