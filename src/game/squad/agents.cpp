/*
 * Sells or releases a card through agents whose searches are kept as a JSON list in the key-value
 * store. StartFind() and FindProfisional() lead to Add(), which draws the result at once and saves
 * it with an end time, so the wait that follows is just a countdown. Init() reloads the list and
 * picks the panel for LastId, and update() replaces the countdown by the result once EndUnix is
 * reached. Accepting an offer or releasing the card ends in MakeChange(), which alters the team
 * when the request is answered.
 */
#include "game/squad/agents.h"

#include <fmt/core.h>

#include "engine/core/key_value_store.h"
#include "game/squad/my_player_menu.h"
#include "game/squad/squad_context.h"

namespace pertasa {

using namespace squad;

PERTASA_SCRIPT(SelPlayerAgent);

namespace {

constexpr std::string_view kStoreKey = "SelPlayerAgent";
constexpr int kAgents = 3;
constexpr int kFreeSeconds = 10800, kFreeChance = 70, kPaidSeconds = 1800, kPaidChance = 95;
/// By rarity.
constexpr std::array kPaidSearchGems{2, 3, 5};
// Indexed by the card's Type, as the gem prices above are, so both arrays must keep the order of
// that enum; at() throws for a type beyond the third.
constexpr std::array kPriceLists{"sellPlayerValue_common", "sellPlayerValue_star", "sellPlayerValue_legend"};

/// Nothing when the configuration has no price for the card.
std::optional<AgentInNode> drawOffer(const player& card) {
    const auto prices = config().FindConfig_intList(kPriceLists.at(static_cast<std::size_t>(card.Type)));
    // Prices start at level 1, so a level 3 card reads index 2. With a base of 1000 the offer
    // falls between about 900 and 1100 coins.
    const int level = std::clamp(card.level, 1, player::kTopLevel);
    if (std::ssize(prices) < level) return std::nullopt;
    const auto base = static_cast<float>(prices.at(level - 1));
    const std::string club = drawOne(stringList(readJsonFile(contentPath("data/buying_clubs.json"))));
    return AgentInNode{truncateToInt(rng().range(base * 0.9f, base * 1.1f)), club};
}

void refreshSaleButton() {
    if (const auto& screen = menu().myPlayerMenu->UpdateRoot) screen->UpdateSellBtnTxt();
}

}  // namespace

// Both shares are rounded on their own from the full offer: 1234 coins give the agents 123 (from
// 123.4) and the user 1111 (from 1110.6).
int AgentInNode::agentsShare() const {
    return roundToInt(static_cast<float>(OfferCost) * 0.1f);
}

int AgentInNode::usersShare() const {
    return roundToInt(static_cast<float>(OfferCost) * 0.9f);
}

AgentInSel AgentInSel::FromJson(const Json& json) {
    return {json["playerId"].asString(), json["EndUnix"].asInt(), readList(json["All_offer"], [](const Json& offer) {
                return AgentInNode{offer["OfferCost"].asInt(), offer["OfferTeam"].asString()};
            })};
}

Json AgentInSel::ToJson() const {
    const auto write = [](const AgentInNode& offer) {
        return Json::object({{"OfferCost", offer.OfferCost}, {"OfferTeam", offer.OfferTeam}});
    };
    return Json::object({{"playerId", playerId}, {"EndUnix", EndUnix}, {"All_offer", Json::arrayOf(All_offer, write)}});
}

void SelPlayerAgent::bind(Binder& b) {
    b.field("Pl", Pl);
    b.field("gemCosttxt", gemCosttxt);
    b.field("timer", timer);
    b.field("txtdata", txtdata);
    // Show() compares a panel's index here with the value of Panel, so the layout must list them
    // as Start, Searching, Offer, NoClub.
    b.field("state", panels_);
    b.field("StartFind", freeSearch_);
    b.field("DeletePlayer", release_);
    b.field("SellPlayer", sell_);
    b.field("Cancel", cancel_);
    b.action("StartFind", &SelPlayerAgent::StartFind);
    b.action("FindProfisional", &SelPlayerAgent::FindProfisional);
    b.action("SellPlayer", &SelPlayerAgent::SellPlayer);
    b.action("DeletePlayer", &SelPlayerAgent::DeletePlayer);
    b.action("Cancel", &SelPlayerAgent::Cancel);
    b.action("Close", &SelPlayerAgent::Close);
}

bool SelPlayerAgent::load() {
    // A missing key reads as the text null, which is valid JSON, so a first run does not count as
    // an unreadable store.
    const auto stored = Json::tryParse(store().getString(kStoreKey, "null"));
    AllOfer = readList(stored.value_or(Json()), AgentInSel::FromJson);
    if (stored) return true;
    store().erase(kStoreKey);
    showWarning("یک مشکل به وجود آمد");
    return false;
}

void SelPlayerAgent::save() const {
    store().setString(kStoreKey, Json::arrayOf(AllOfer, &AgentInSel::ToJson).dump());
}

// Points into AllOfer, so the result is good only until the list is reloaded or changed. Null
// means that the card has no search.
const AgentInSel* SelPlayerAgent::search() const {
    const auto found = std::ranges::find(AllOfer, LastId, &AgentInSel::playerId);
    return found != AllOfer.end() ? &*found : nullptr;
}

std::optional<AgentInSel> SelPlayerAgent::GetPlayerOffer(std::string_view id) {
    // An unreadable store is dropped, and the window opens afresh for the card.
    if (!load()) {
        Init(std::string(id));
        return std::nullopt;
    }
    const auto found = std::ranges::find(AllOfer, id, &AgentInSel::playerId);
    return found != AllOfer.end() ? std::optional(*found) : std::nullopt;
}

void SelPlayerAgent::Init(std::string id) {
    LastId = std::move(id);
    Pl->Init(user().MyTeam.findPlayer(LastId), CardKind::None, false);
    // The failed load() has erased the key, so the second pass reads the default and gets through.
    if (!load()) return Init(LastId);
    Show(search() ? Panel::Searching : Panel::Start);
    // For a search that ended while the window was closed, this call moves straight on from the
    // countdown to the result.
    update();
    gemCosttxt->setNumber(GetTypeGemCost());
    setActive(true);
}

void SelPlayerAgent::Show(Panel panel) {
    // Leaving the Searching panel also clears intimer, which keeps update() from running
    // EndTimer() again on later frames.
    intimer = panel == Panel::Searching;
    for (std::size_t i = 0; i < panels_.size(); ++i) panels_.at(i)->setActive(i == static_cast<std::size_t>(panel));
    freeSearch_->setActive(panel == Panel::Start);
    release_->setActive(panel == Panel::Start);
    sell_->setActive(panel == Panel::Offer);
    cancel_->setActive(panel != Panel::Start);
}

void SelPlayerAgent::update() {
    if (!intimer || !search()) return;
    const int left = search()->EndUnix - serverNow();
    if (left <= 0) return EndTimer();
    timer->setText(ExtensionMethods::IntToShortTime(left));
}

void SelPlayerAgent::EndTimer() {
    const std::string& name = Pl->MyPlayer->fr_nikname;
    if (search()->All_offer.empty()) {
        txtdata.at(5)->setText(" متاسفانه نتونستیم تیمی برای " + name + " پیدا کنیم ");
        return Show(Panel::NoClub);
    }
    // Labels 0 to 4 describe the offer and label 5 the failure, so txtdata needs six entries in
    // this order.
    const AgentInNode& offer = search()->All_offer.front();
    txtdata.at(0)->setText("تیم " + offer.OfferTeam);
    txtdata.at(1)->setText(fmt::format("{} سکه ", offer.OfferCost));
    txtdata.at(2)->setText("برای " + name);
    txtdata.at(3)->setText(fmt::format("{} سکه", offer.agentsShare()));
    txtdata.at(4)->setText(fmt::format("{} سکه", offer.usersShare()));
    Show(Panel::Offer);
}

int SelPlayerAgent::GetTypeGemCost() const {
    return kPaidSearchGems.at(static_cast<std::size_t>(Pl->MyPlayer->Type));
}

bool SelPlayerAgent::hasSpareCard() const {
    const int least = Authorization::INS->server.MinForLevel(UlmoraBackEnd::Ins->CurrentUser.level);
    // Strictly more than the minimum, because one card is about to leave: with a minimum of 7,
    // eight cards pass and seven do not.
    if (std::ssize(user().MyTeam.players) > least) return true;
    showWarning(fmt::format("تعداد بازیکن شما کمتر از حد مجاز است\nحداقل بازیکن در این سطح {}", least));
    return false;
}

bool SelPlayerAgent::hasFreeAgent(std::string_view notCounting) const {
    // Searches past their end time stay in the list until cancelled or replaced, but no longer
    // occupy an agent.
    const auto isRunning = [&](const AgentInSel& s) { return s.playerId != notCounting && s.EndUnix >= serverNow(); };
    if (std::ranges::count_if(AllOfer, isRunning) < kAgents) return true;
    showWarning("شما 3 تا درخواست در حال انجام دارید");
    return false;
}

void SelPlayerAgent::StartFind() {
    if (!hasSpareCard() || !hasFreeAgent({})) return;
    if (search()) return showWarning("ایجنت ها در حال مزاکره برای این بازیکن هستند");
    Add(kFreeSeconds, kFreeChance);
}

void SelPlayerAgent::FindProfisional() {
    // The card's own search is left out of the count because Add() will replace it; the free
    // search passes an empty id instead and refuses a card that already has one.
    if (!hasSpareCard() || !hasFreeAgent(LastId)) return;
    request("video_ads", gemPayment(GetTypeGemCost()), *this, [this, price = GetTypeGemCost()](const std::string&) {
        topBar().addTimingGem(-price);
        Add(kPaidSeconds, kPaidChance);
    });
}

/// Starts a search in place of any earlier one for the card.
void SelPlayerAgent::Add(int seconds, int chance) {
    // The end is an absolute server time: a free search begun at 1000 ends at 11800. All_offer
    // stays empty if the draw fails, which EndTimer() later shows as no club.
    AgentInSel started{LastId, serverNow() + seconds, {}};
    if (rng().range(0, 100) < chance) {
        const auto offer = drawOffer(*Pl->MyPlayer);
        if (!offer) return;
        started.All_offer.push_back(*offer);
    }
    // Lookups by playerId take the first match, so the old entry has to go before the new one is
    // appended.
    forgetSearch();
    AllOfer.push_back(std::move(started));
    // Must come before Init(), which reloads AllOfer from the store and would otherwise lose the
    // new search.
    save();
    Init(LastId);
    refreshSaleButton();
}

void SelPlayerAgent::forgetSearch() {
    std::erase_if(AllOfer, [this](const AgentInSel& s) { return s.playerId == LastId; });
}

void SelPlayerAgent::SellPlayer() {
    if (!hasSpareCard()) return;
    // A card in the line-up needs a confirmation first; the answer comes back to MsgCallback()
    // under the key inArrange.
    if (!holds(user().MyArrange.ids(), LastId)) return acceptOffer();
    showMessage("inArrange", "این بازیکن در ترکیب اصلی شماست\nآیا مایل به فروش این بازیکن هستید؟", MsgBoxType::question,
                this);
}

void SelPlayerAgent::acceptOffer() {
    // The sell button is shown on the Offer panel alone, which EndTimer() opens only when
    // All_offer has an entry, so at(0) is valid there.
    if (search()) MakeChange(search()->All_offer.at(0).usersShare());
}

void SelPlayerAgent::DeletePlayer() {
    if (hasSpareCard())
        showMessage("DeletePlayer", "حذف بازیکن هیچ درآمدی برای تیم شما ندارد", MsgBoxType::question, this);
}

void SelPlayerAgent::Cancel() {
    showMessage("Cancel", "انصراف از فروش این بازیکن؟", MsgBoxType::question, this);
}

void SelPlayerAgent::MsgCallback(const MsgResult& result) {
    if (!result.Result) return;
    if (result.Key == "inArrange") acceptOffer();
    if (result.Key == "DeletePlayer") MakeChange(0);
    if (result.Key != "Cancel") return;
    forgetSearch();
    save();
    refreshSaleButton();
    Close();
}

void SelPlayerAgent::MakeChange(int coins) {
    const Json body = Json::object({{"playerId", LastId}, {"cost", coins}});
    // The id is copied because Init() may set LastId to another card before the answer arrives.
    request("SellPlayer", body, *this, [this, coins, id = LastId](const std::string&) {
        topBar().addTimingCoin(coins);
        user().MyTeam.removePlayer(id);
        if (const auto& screen = menu().myPlayerMenu->UpdateRoot) screen->Init();
        Close();
        user().CheckArrangeAndPlayer();
        showWarning("بازیکن از تیم شما خارج شد");
    });
}

}  // namespace pertasa
