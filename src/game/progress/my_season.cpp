/*
 * Reads the user's season progress from JSON and answers questions about gifts and days by looking
 * numbers up in plain lists.
 */
#include "game/progress/my_season.h"

#include "game/records/lists.h"

namespace pertasa {

Myseason::Myseason(const Json& json)
    : id(json["id"].asInt()),
      step(json["step"].asInt()),
      score(json["score"].asInt()),
      isVip(json["isVip"].asBool()),
      taked(intList(json["taked"])),
      takedVip(intList(json["takedVip"])),
      freeday(intList(json["freeday"])) {}

bool Myseason::isTake(int atStep, bool premium) const {
    return holds(premium ? takedVip : taked, atStep);
}

// Steps count from 1 up to and including the one reached, so at step 0 nothing is left to take and
// the answer is true.
bool Myseason::istakeAllPrize(bool checkVIP) const {
    for (int reached = 1; reached <= step; ++reached) {
        if (!isTake(reached, false) || (checkVIP && !isTake(reached, true))) return false;
    }
    return true;
}

bool Myseason::isFreeDay(int day) const {
    return holds(freeday, day);
}

void Myseason::addFreeDay(int day) {
    if (!isFreeDay(day)) freeday.push_back(day);
}

}  // namespace pertasa
