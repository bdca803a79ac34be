/*
 * Turns JSON from the server and the configuration into bag slots, prize tables and gift rows, and
 * works out what a table gives at a level. FindBag reads the table stored under a kind's key, and
 * Pick reduces its lists to a single prize. readPrizeRow goes through the same tables when a row
 * names a kind of bag in place of a number. Lookups that find nothing return an empty optional,
 * which callers must test.
 */
#include "game/rewards/bag_records.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "game/frame/extension_methods.h"
#include "game/records/remote_config.h"
#include "game/records/server_data.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

/// Older servers named the timed bags by their hours.
constexpr std::string_view kOldClockNames[] = {"h3", "h8", "h24"};

std::optional<int> amountIn(const bag_prize_Node& prize, BagGiftType kind) {
    switch (kind) {
        case BagGiftType::Gem: return prize.rW_Gem_UP;
        case BagGiftType::Coin: return prize.rW_Coin_UP;
        case BagGiftType::eCash: return prize.rW_eCash_UP;
        case BagGiftType::Card: return prize.rW_maxCard_UP;
        case BagGiftType::Action: return prize.rW_maxAction_UP;
        // Kinds of gift without a single amount in a prize give nothing, and the row then keeps
        // the text it came with.
        default: return std::nullopt;
    }
}

std::optional<int> amountByLevel(const Bag_Gift_View_Node& row) {
    const auto named = parseEnum<BagType>(row.Amount);
    // A plain number would also read as a kind.
    if (!named || nameOf(*named) != row.Amount) return std::nullopt;
    const int level = UlmoraBackEnd::Ins->CurrentUser.level;
    // Both this range and the one for pass bags depend on the order of the enumerators. Pass lists
    // count from 0, so level 1 asks for position 0, while the bag tables below are given the level
    // itself.
    if (*named >= BagType::passECashFree && *named <= BagType::passActionPrem)
        return Bag_IN::FindPassCurency(*named, level - 1);

    const bool isPassBag = *named >= BagType::passBagFree1 && *named <= BagType::passBagPrem3;
    if (!isPassBag && *named != BagType::clock) return std::nullopt;
    const auto prize = Bag_IN::FindBagAndLvl(*named, level);
    return prize ? amountIn(*prize, row.Type) : std::nullopt;
}

}  // namespace

int Bag_RW::secondsLeft() const {
    // A bag that is not started has its whole length left. Past the end the difference turns
    // negative, as 1000 - 1010 = -10, and is held at 0, the value on which the popup closes.
    return isStarted() ? std::max(EndUnix - serverNow(), 0) : Len;
}

bool Bag_RW::FromJson(const Json& J) {
    const auto kind = holds(kOldClockNames, J["type"].asString()) ? BagType::clock : J["type"].tryEnum<BagType>();
    // An unknown kind leaves the record as it was. The braces below fill the fields by position,
    // so their order must follow the declaration of Bag_RW.
    if (!kind) return false;
    *this = {*kind,
             J["len"].asInt(),
             J["startUnix"].asInt(),
             J["endUnix"].asInt(),
             J["place"].asInt(),
             J["baglevel"].asInt()};
    return true;
}

Json Bag_RW::ToJson() const {
    // The keys are those that FromJson reads. A slot that arrived under an old hour name is
    // written back as clock.
    return Json::object({{"type", Type},
                         {"len", Len},
                         {"startUnix", StartUnix},
                         {"endUnix", EndUnix},
                         {"place", Place},
                         {"baglevel", baglevel}});
}

bag_prize_In::bag_prize_In(const Json& J) {
    // A table that fails halfway is logged but still used, with whatever was read before the
    // fault.
    if (!read(J)) logInfo("{}", J.dump());
}

bool bag_prize_In::read(const Json& J) {
    // Read in this order; an entry that is no number ends the reading, and what came before it stays.
    const auto number = [](const Json& value, int& into) {
        // A missing entry is no failure: the field keeps its default and the reading goes on.
        if (!value.exists()) return true;
        if (!value.isNumber()) return false;
        into = value.asInt();
        return true;
    };
    const auto list = [](const Json& value, std::vector<int>& into) {
        if (!value.exists()) return true;
        if (!value.isArray()) return false;
        for (const Json& element : value) {
            // The elements before the bad one have been stored by now: [10, 20, "x", 40] leaves 10
            // and 20, and nothing after this list is read.
            if (!element.isNumber()) return false;
            into.push_back(element.asInt());
        }
        return true;
    };
    // A type that is present but unknown rejects the table before anything is taken from it; a
    // table without a type is accepted.
    if (J.has("type") && !J["type"].tryEnum<BagType>()) return false;
    if (!number(J["Utility"], Utility)) return false;
    // The order decides what survives a fault. A bad gem list keeps the coins and the three card
    // lists, but loses techniques, event cash and new players.
    for (const auto& [key, into] : {std::pair{"rW_Coin_UP", &rW_Coin_UP},
                                    {"rW_maxCard_UP", &rW_maxCard_UP},
                                    {"rW_maxCard_professional_UP", &rW_maxCard_professional_UP},
                                    {"rW_maxCard_superStar_UP", &rW_maxCard_superStar_UP},
                                    {"rW_Gem_UP", &rW_Gem_UP},
                                    {"rW_maxAction_UP", &rW_maxAction_UP},
                                    {"rW_eCash_UP", &rW_eCash_UP}}) {
        if (!list(J[key], *into)) return false;
    }
    // The new players may come as an object or as an array, of which only the first element
    // counts.
    const Json& players = J["rW_New"].isArray() ? J["rW_New"][std::size_t{0}] : J["rW_New"];
    return number(players["regular"], rW_NewRegularCard) && number(players["professional"], rW_NewProfessionalCard) &&
           number(players["superStar"], rW_NewSuperStarCard);
}

bag_prize_Node bag_prize_In::Pick(int lvl) const {
    // Only the lists vary with the level; the new players and Utility are the same at each one.
    // The designated initializers below must stay in the order in which bag_prize_Node declares
    // its fields.
    const auto at = [lvl](const std::vector<int>& byLevel) { return ExtensionMethods::Pick(byLevel, lvl); };
    return {.rW_Gem_UP = at(rW_Gem_UP),
            .rW_Coin_UP = at(rW_Coin_UP),
            .rW_eCash_UP = at(rW_eCash_UP),
            .rW_maxCard_UP = at(rW_maxCard_UP),
            .rW_maxCard_professional_UP = at(rW_maxCard_professional_UP),
            .rW_maxCard_superStar_UP = at(rW_maxCard_superStar_UP),
            .rW_maxAction_UP = at(rW_maxAction_UP),
            .rW_newRegular = rW_NewRegularCard,
            .rW_newProffesional = rW_NewProfessionalCard,
            .rW_newSuperStar = rW_NewSuperStarCard,
            .Utility = Utility};
}

std::string Bag_IN::keyOf(BagType t) {
    // So bag2 is looked up as "bag2_In", but StarterBag as "StarterBagV2_In".
    return nameOf(t) + (t == BagType::StarterBag || t == BagType::MegaBag ? "V2_In" : "_In");
}

std::optional<bag_prize_In> Bag_IN::FindBag(BagType t) {
    const Json& table = config().FindConfigJson(keyOf(t));
    // Being an object is the whole test here, so a caller may receive a table that was read only
    // in part.
    if (table.isObject()) return bag_prize_In(table);
    logWarning("The configuration has no prize table \"{}\"", keyOf(t));
    return std::nullopt;
}

std::optional<bag_prize_Node> Bag_IN::FindBagAndLvl(BagType t, int lvl) {
    const auto table = FindBag(t);
    return table ? std::optional(table->Pick(lvl)) : std::nullopt;
}

std::optional<int> Bag_IN::FindPassCurency(BagType bagGift, int lvl) {
    // A level beyond the list takes its last entry, as the server does when it grants the gift; shown as the
    // list's name instead, the gift would read wrong and be taken as nothing.
    const std::vector<int> amounts = config().FindConfig_intList(nameOf(bagGift));
    // An empty or absent list gives nothing rather than 0, which lets a row keep its text. The
    // lower bound matters for a user at level 0, whose position would be -1.
    return amounts.empty() ? std::nullopt : std::optional(ExtensionMethods::ZeroPick(amounts, std::max(lvl, 0)));
}

std::optional<Bag_Gift_View_Node> readPrizeRow(const Json& js) {
    const auto kind = js["Type"].tryEnum<BagGiftType>();
    if (!kind) return std::nullopt;
    Bag_Gift_View_Node row{*kind, js["ID"].asString(), js["Amount"].asString(), js["Showed"].asBool()};
    // An Amount that is already a number stays as it is; only the name of a kind is replaced by
    // that kind's amount for the user's present level.
    if (const auto amount = amountByLevel(row)) row.Amount = std::to_string(*amount);
    return row;
}

void ApllayZarib(Bag_Gift_View_Node& row, float z) {
    const auto amount = parseInt(row.Amount);
    // New players and bags are not multiplied, and neither is an amount that is text.
    if (!amount || row.Type == BagGiftType::NewPlayer || row.Type == BagGiftType::Bag) return;
    // Rounded to a whole number, as 15 * 1.25 = 18.75 becomes 19.
    row.Amount = std::to_string(roundToInt(static_cast<float>(*amount) * z));
}

}  // namespace pertasa
