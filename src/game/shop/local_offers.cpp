/*
 * Turns offers into JSON and back, and deals out the players whose cards go on offer. Get rejects
 * an element whose currency or kind it does not know, and readOffers keeps the rest of the array.
 * ToJson writes only the data keys listed for the offer's kind, so other keys do not survive a
 * save.
 */
#include "game/shop/local_offers.h"

#include "game/frame/extension_methods.h"
#include "game/records/draws.h"
#include "game/records/lists.h"
#include "game/server/authorization.h"

namespace pertasa {
namespace {

constexpr int kTurnSwaps = 20;

// BuyMultiPlayer and infinitTec have no keys here, so their Data is saved empty.
std::vector<std::string_view> storedKeysOf(LocalOfferType type) {
    if (type == LocalOfferType::Card) return {"Id", "Amount"};
    if (type == LocalOfferType::BuyPlayer) return {"Id", "Discount", "Level", "Technic", "Index"};
    return {};
}

Json DataToJson(const LocalOfferNode& offer) {
    Json data = Json::object();
    for (const std::string_view key : storedKeysOf(offer.Type)) data.set(key, offer.Data[key].asString());
    return data;
}

}  // namespace

std::optional<LocalOfferNode> LocalOfferNode::Get(const Json& json) {
    const auto sku = json["Sku"].tryEnum<OfferSku>();
    const auto type = json["Type"].tryEnum<LocalOfferType>();
    if (!sku || !type) return {};
    // A missing UseAds is read as used up, so such an offer shows no re-roll button.
    return LocalOfferNode{.StartTime = json["StartTime"].asInt(),
                          .Endtime = json["Endtime"].asInt(),
                          .Cost = json["Cost"].asInt(),
                          .Sku = *sku,
                          .UseAds = json["UseAds"].asBool(true),
                          .Buyed = json["Buyed"].asBool(),
                          .Type = *type,
                          .Data = json["Data"]};
}

Json LocalOfferNode::ToJson() const {
    return Json::object({{"StartTime", StartTime},
                         {"Endtime", Endtime},
                         {"Type", static_cast<int>(Type)},
                         {"Cost", Cost},
                         {"Sku", Sku},
                         {"UseAds", UseAds},
                         {"Buyed", Buyed},
                         {"Data", DataToJson(*this)}});
}

int LocalOfferNode::Toend() const {
    // Zero or less once the offer is over.
    return Endtime - serverNow();
}

std::vector<std::string> LocalOfferNode::playerIds() const {
    // An entry may be the id itself or an object that holds it under "id".
    return readList(Data["player"],
                    [](const Json& entry) { return (entry.isObject() ? entry["id"] : entry).asString(); });
}

std::vector<LocalOfferNode> readOffers(const Json& array) {
    std::vector<LocalOfferNode> offers;
    for (const Json& element : array) {
        if (auto offer = LocalOfferNode::Get(element)) offers.push_back(std::move(*offer));
    }
    return offers;
}

std::string PlayerOfferTurn::TakeOut() {
    // Refilled only when used up, so a player who joins in mid-round waits for the next one, and
    // one who has left can still come up.
    if (AllPosible.empty()) {
        AllPosible = Authorization::INS->user.MyTeam.playerIds();
        ExtensionMethods::Shake(AllPosible, kTurnSwaps);
    }
    return takeOne(AllPosible);
}

}  // namespace pertasa
