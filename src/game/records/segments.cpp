/*
 * Sorts the user into segments by what they have spent and reports the result to analytics and the
 * server. fullSegment parses the rules, sums up the purchases and fills AllMySegment, whose names
 * RemoteConfig uses as key prefixes. Update_Seg_DB then compares them with AllServerSegment, which
 * comes from the user's document, so that has to be loaded first.
 */
#include "game/records/segments.h"

#include "engine/core/log.h"
#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "game/records/lists.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

// Used both to declare the allowed values and to set one, so the two calls must keep sharing it.
constexpr int kSegmentDimension = 2;

/// These cost gems, so they say nothing of what the user spends.
constexpr std::string_view kBoughtWithGems[] = {"Coin1", "Coin2", "Coin3", "Coin4", "Bag1"};

// GetKitColor searches the four lists in the order blue, red, green, yellow. A kit in none of them
// counts as "W", so a new coloured kit has to be entered here.
constexpr std::string_view kBlueKits[] = {"B",     "P",     "ARG_A", "ARS_A", "BAY_A", "BRZ_A", "CAN_A",
                                          "CHE_H", "EST_H", "FCB_H", "GER_H", "ITA_H", "MAU_A", "PSG_H",
                                          "RLM_A", "RUS_A", "SER_A", "SER_H", "USA_H"};
constexpr std::string_view kRedKits[] = {"R",     "PI",    "ARS_H", "BAY_H", "CAN_H", "FRN_A", "GER_A",
                                         "IRI_A", "MAU_H", "PER_H", "POL_A", "RUS_H", "USA_A"};
constexpr std::string_view kGreenKits[] = {"G", "AUS_H", "FCB_A"};
constexpr std::string_view kYellowKits[] = {"Y", "O", "BRZ_H", "JUV_A", "PSG_A"};

struct Spending {
    // Wider than the int prices, so that adding up many purchases does not overflow.
    std::int64_t total = 0;
    int largest = 0;
};

// Takes each price as stored, without multiplying by count. Coin2 at 50 and two other purchases at
// 300 and 200 give a total of 500 and a largest of 300; no purchases give 0 for both.
Spending spendingOf(const profile& user) {
    Spending spending;
    for (const IAPData& purchase : user.buy_goods) {
        if (holds(kBoughtWithGems, purchase.Sku)) continue;
        spending.total += purchase.price;
        spending.largest = std::max(spending.largest, purchase.price);
    }
    return spending;
}

// An unknown operation is false, which keeps the user out of the segment.
bool compare(std::int64_t amount, std::string_view operation, int value) {
    if (operation == "==") return amount == value;
    if (operation == "!=") return amount != value;
    if (operation == ">") return amount > value;
    if (operation == "<") return amount < value;
    if (operation == ">=") return amount >= value;
    if (operation == "<=") return amount <= value;
    return false;
}

// A key other than these two sets no condition and passes.
bool meets(const Spending& spending, const Segment_Rule& rule) {
    if (rule.key == Segment_Key::TotalBuy) return compare(spending.total, rule.operation, rule.value);
    if (rule.key == Segment_Key::MaxBuy) return compare(spending.largest, rule.operation, rule.value);
    return true;
}

/// Nothing when a condition has an unknown key.
std::optional<std::vector<Segment_Conditions>> readConditions(const Json& array) {
    std::vector<Segment_Conditions> segments;
    for (const Json& segment : array) {
        segments.push_back({segment["segname"].asString()});
        for (const Json& rule : segment["ifs"]) {
            const auto key = rule["key"].tryEnum<Segment_Key>();
            // One unknown key rejects the whole list, not just its segment.
            if (!key) return std::nullopt;
            segments.back().ifs.push_back({*key, rule["operation"].asString(), rule["value"].asInt()});
        }
    }
    return segments;
}

}  // namespace

PERTASA_SCRIPT(metaDataHndlr);

// Rules that cannot be read end the call before anything is stored, so the earlier conditions and
// segments stay in force.
void metaDataHndlr::metaData::fullSegment(const Json& SegmentConditionsJson) {
    auto conditions = readConditions(SegmentConditionsJson);
    if (!conditions) {
        logWarning("A segment rule of the configuration has an unknown key");
        analytics::errorEvent(analytics::Severity::Error, "SegmentErrore");
        return;
    }
    SegmentConditions = std::move(*conditions);

    const Spending spending = spendingOf(Authorization::INS->user);
    std::vector<std::string> names;
    AllMySegment.clear();
    for (const Segment_Conditions& segment : SegmentConditions) {
        names.push_back(segment.name);
        // All rules must hold. A segment with no rules therefore takes in every user.
        if (std::ranges::all_of(segment.ifs, [&](const Segment_Rule& rule) { return meets(spending, rule); })) {
            AllMySegment.push_back(segment.name);
        }
    }
    // Declares the names of all segments, not just the user's, before Update_Seg_DB sets one of
    // them as the value.
    analytics::allowDimensionValues(kSegmentDimension, names);
    ins->Update_Seg_DB();
    // Added after the report, so that the server never stores it.
    if (UlmoraBackEnd::Ins->DebugMode) AllMySegment.emplace_back("testDevice");
}

// One shared name is enough; an empty list on either side gives false.
bool metaDataHndlr::metaData::in_segment(const std::vector<std::string>& v) const {
    return std::ranges::find_first_of(AllMySegment, v) != AllMySegment.end();
}

void metaDataHndlr::Update_Seg_DB() const {
    const std::vector<std::string>& mine = Metadata.AllMySegment;
    // The dimension holds a single value, so only the first matching segment, in the order of the
    // configuration, is reported to analytics.
    if (!mine.empty()) analytics::setDimension(kSegmentDimension, mine.front());

    // Also true when the user is in no segment, so nothing is sent then.
    const bool serverKnows =
        std::ranges::all_of(mine, [&](const std::string& name) { return holds(AllServerSegment, Json(name)); });
    logInfo("{}", serverKnows ? "Run 'Update_Seg_DB' NotNeed.... " : "Run 'Update_Seg_DB'.... ");
    if (serverKnows) return;
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "Update_Seg_DB", Json::object({{"all_seg", Metadata.GetListOfAllSegment()}}), nullptr, [](const Reply&) {});
}

std::string metaDataHndlr::GetKitColor(std::string_view X) {
    if (holds(kBlueKits, X)) return "B";
    if (holds(kRedKits, X)) return "R";
    if (holds(kGreenKits, X)) return "G";
    if (holds(kYellowKits, X)) return "Y";
    return "W";
}

}  // namespace pertasa
