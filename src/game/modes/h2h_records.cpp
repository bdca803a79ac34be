/*
 * Reads offers and duels from JSON and applies the rules of the mode: what a winning starter
 * collects, and where a number of wins lies between two cups.
 */
#include "game/modes/h2h_records.h"

#include <algorithm>

namespace pertasa {
namespace {

constexpr int kKeysUnavenged = 25, kKeysAvenged = 10;
/// Each cup takes one win more than the one before, up to the longest stage.
constexpr int kFirstStage = 4, kLongestStage = 10, kLastCup = 479;

}  // namespace

H2H_OfferTeams H2H_OfferTeams::fromJson(const Json& json, int slot) {
    // The values go in by position, so their order must follow the struct's members.
    return {json["userid"].asString(),  json["Key"].asInt(),    slot,
            json["FakeMacth"].asBool(), json["Hscore"].asInt(), json["Ascore"].asInt()};
}

H2HClass H2HClass::fromJson(const Json& json) {
    const Json &first = json["result1stMatch"], &second = json["result2stMatch"];
    return {json["StarterUserID"].asString(),
            json["Key"].asInt(),
            json["OppUserID"].asString(),
            json["time"].asInt(),
            first["H"].asInt(),
            first["A"].asInt(),
            second["H"].asInt(),
            second["A"].asInt()};
}

int H2HClass::keysForStarter() const {
    // H is the starter's score, so a revenge that ends 2:1 pays 25 like one never played; 1:2 pays
    // 10, and a draw pays the duel's own Key.
    if (!is2stMatchIsPlay() || result2stMatch_H > result2stMatch_A) return kKeysUnavenged;
    return result2stMatch_H < result2stMatch_A ? kKeysAvenged : Key;
}

std::string_view H2HClass::outcomeText() const {
    if (!is2stMatchIsPlay()) return "حریف بازی نکرد ";
    return result2stMatch_H < result2stMatch_A ? "حریف بازی را برد" : "حریف بازی را باخت";
}

std::optional<CupStage> cupStageOf(int wins, bool justWon) {
    // Stages start at 0, 4, 9, 15 and so on. With 9 wins, `justWon` gives 5/5, and otherwise 0/6.
    for (int from = 0, length = kFirstStage; from < kLastCup;
         from += length, length = std::min(length + 1, kLongestStage)) {
        const int done = std::max(wins - from, 0);
        if (done < length || (justWon && done == length)) return CupStage{done, length};
    }
    return std::nullopt;
}

}  // namespace pertasa
