/*
 * Sells players for gems, through the two stars on offer, the search list, which is built from the
 * same tiles, and random draws by rarity. Each way ends in BuyPlayerMenu::BuyAction, which
 * compares the user's gems with the cost, asks the server, and adds the card to the team only
 * after its consent. A question to the user carries a key, which comes back to MsgCallback with
 * the answer. The offer is kept in the store as an end time and card ids, so Init reads it before
 * update compares that end with the server's clock.
 */
#include "game/squad/market.h"

#include "engine/core/key_value_store.h"
#include "engine/core/prize_tables.h"
#include "engine/core/strings.h"
#include "engine/ui/text_input.h"
#include "game/frame/badges.h"
#include "game/frame/loading.h"
#include "game/rewards/adverts.h"
#include "game/shop/bought_player.h"
#include "game/squad/abilities.h"
#include "game/squad/squad_context.h"

namespace pertasa {

using namespace squad;

PERTASA_SCRIPT(BuyPlayerOffer);
PERTASA_SCRIPT(SearchAllPlayer);
PERTASA_SCRIPT(BuyPlayerMenu);

namespace {

constexpr int kOfferSeconds = 86400;
/// The random purchases stop at this many cards.
constexpr int kFullSquad = 12;
constexpr std::size_t kMostResults = 100;

int gemValueOf(CardType type) {
    return config().FindConfigInt("BuyRnd_" + nameOf(type) + "_Cost");
}

}  // namespace

void BuyPlayerOffer::bind(Binder& b) {
    b.field("playercard", playercard);
    b.field("cost", cost);
    b.field("Type", Type);
    b.field("post", post_);
    b.field("background", background);
    b.action("Buy", &BuyPlayerOffer::Click);
    b.action("Sel", [this] { openAbilitySheet(*playercard->MyPlayer); });
}

// XCost keeps the very figure that the label shows, and a later yes to the question buys at it.
void BuyPlayerOffer::Show(const player& P, bool expensive, bool normalprice) {
    playercard->Init(P, CardKind::BuyPlayer, true);
    XCost = prizes::offerPrice(gemValueOf(P.Type), normalprice ? 1
                                                   : expensive ? prizes::kFirstOfferShare
                                                               : prizes::kSecondOfferShare);
    cost->setNumber(XCost);
    Type->setText(P.IsStar ? "ستاره" : "معمولی");
    post_->setText(localized(nameOf(P.post)));
    background->setPicture(P.IsStar ? "ui/panel-lit" : "ui/well");
    setActive(true);
}

void BuyPlayerOffer::Click() {
    if (user().MyTeam.PlayerInMyTeam(playercard->MyPlayer->id)) {
        showMessage("", "شما این بازیکن را در تیم خود دارید", MsgBoxType::warning, this, false);
    } else {
        showMessage("BUY", "آیا مایلید این بازیکن برای تیم شما بازی کند؟", MsgBoxType::question, this);
    }
}

void BuyPlayerOffer::MsgCallback(const MsgResult& Res) {
    // The team gets a copy, so the tile keeps a card of its own. Tiles of the search list pass
    // true here as well, which just redraws the offer.
    if (Res.Key == "BUY" && Res.Result)
        node().getAbove<BuyPlayerMenu>()->BuyAction(playercard->MyPlayer->copy(), XCost, true);
}

void SearchAllPlayer::bind(Binder& b) {
    b.field("results", root);
    b.field("noResults", empty_);
    b.action("Click", &SearchAllPlayer::Click);
}

void SearchAllPlayer::Click() {
    Filter(topBar().SearchBuyPlayer->text());
}

void SearchAllPlayer::Filter(std::string_view p) {
    AllRecord = filtered(cardTable().BacePlayerList, [p](const PlayerPtr& card) {
        return contains(card->fr_nikname, p) || contains(card->fr_name, p);
    });
    ExtensionMethods::RandomeChangePos(AllRecord, 50);
    // An earlier Draw may still be adding tiles. It is stopped before the old ones go, or it would
    // carry on from its old index into the new result.
    stopRoutines();
    root->content().destroyChildren();
    root->setPosition(1);
    empty_->setActive(AllRecord.empty());
    startRoutine(Draw());
}

// Makes one tile a frame, so a long result doesn't hold up a single one: 250 matches give 100
// tiles over 100 frames.
Routine SearchAllPlayer::Draw() {
    for (std::size_t i = 0; i < std::min(AllRecord.size(), kMostResults); ++i) {
        instantiate<BuyPlayerOffer>("BuyPlayerOffer", root->content())->Show(*AllRecord.at(i), false, true);
        co_await nextFrame();
    }
}

void BuyPlayerMenu::PlayerOffer::New() {
    EndTime = serverNow() + kOfferSeconds;
    PlayerMainData::Ids taken = user().MyTeam.playerIds();
    // The old offer is emptied and its ids join those of the team, so a renewal brings neither a
    // card that the user owns nor one he was just shown.
    for (const PlayerPtr& card : std::exchange(Players, {})) taken.push_back(card->id);
    for (const std::string_view nation : {std::string_view(), prizes::kOfferNation}) {
        const PlayerPtr star = cardTable().GetOnePlayerWith(nation, "", taken, true);
        // A draw that finds no one is passed over, so an offer can hold one star or none. A star
        // that is found goes into `taken`, which keeps the second draw from repeating him.
        if (!star) continue;
        Players.push_back(star);
        taken.push_back(star->id);
    }
    const Json ids = Json::arrayOf(Players, &player::id);
    store().setString("PlayerOffer", Json::object({{"EndTime", EndTime}, {"Players", ids}}).dump());
}

void BuyPlayerMenu::PlayerOffer::Get() {
    const Json stored = Json::parse(store().getString("PlayerOffer"));
    EndTime = stored["EndTime"].asInt();
    Players.clear();
    for (const Json& id : stored["Players"]) {
        // An id that the table doesn't know is dropped, and the stars after it move up a place.
        if (const PlayerPtr card = cardTable().FindPlayer(id.asString())) Players.push_back(card);
    }
}

void BuyPlayerMenu::bind(Binder& b) {
    b.field("Timer", Timer);
    b.field("OfferPlayers", OfferPlayers);
    b.field("randomPrice", prices_);
    b.field("Offerbtn", Offerbtn);
    b.field("Allbtn", Allbtn);
    b.field("Root_Offer", Root_Offer);
    b.field("Root_Allbtn", Root_Allbtn);
    b.action("Init", &BuyPlayerMenu::Init);
    b.action("showTab", &BuyPlayerMenu::showTab);
    b.action("SelectCommon", &BuyPlayerMenu::SelectCommon);
    b.action("SelectProf", &BuyPlayerMenu::SelectProf);
    b.action("SelectSuperStar", &BuyPlayerMenu::SelectSuperStar);
    b.action("RefrehBuyList", &BuyPlayerMenu::RefrehBuyList);
}

void BuyPlayerMenu::Init() {
    topBar().Init(TopMenuType::BuyPlayer);
    topBar().backBtn->ChegeStatus(BackBtn::BackType::Home);
    setActive(true);
    for (CardType type : enumValues<CardType>())
        prices_.at(static_cast<std::size_t>(type))->setNumber(gemValueOf(type));
    showTab(false);
    playerOffer.Get();
    showOffer();
    // Renews at once an offer that ran out while the screen was closed. NewOffer then sets the
    // alarm mark, which is why the mark is erased after this step and not before.
    update();
    store().erase("buymenualarm");
}

void BuyPlayerMenu::showTab(bool allPlayers) {
    Offerbtn->setSelected(!allPlayers);
    Allbtn->setSelected(allPlayers);
    Root_Offer->setActive(!allPlayers);
    Root_Allbtn->setActive(allPlayers);
    topBar().ChengeSearchBuyPlayerStatue(allPlayers);
    if (allPlayers) Root_Allbtn->Click();
}

// Renewal comes before the label, so the time is counted to the new end. With EndTime at 1000, the
// offer stands at 999 with one second left; at 1000 it is replaced and the timer starts again from
// 86400.
void BuyPlayerMenu::update() {
    if (playerOffer.EndTime <= serverNow()) NewOffer();
    Timer->setText(ExtensionMethods::IntToShortTime(playerOffer.EndTime - serverNow()));
}

void BuyPlayerMenu::NewOffer() {
    store().setInt("buymenualarm", 1);
    playerOffer.New();
    showOffer();
}

// Show activates its tile, so each is hidden first and a place without a star stays hidden. The
// discount goes by place, not by star: index 0 gets the smaller one.
void BuyPlayerMenu::showOffer() {
    for (std::size_t i = 0; i < OfferPlayers.size(); ++i) {
        OfferPlayers.at(i)->setActive(false);
        if (i < playerOffer.Players.size()) OfferPlayers.at(i)->Show(*playerOffer.Players.at(i), i == 0, false);
    }
}

void BuyPlayerMenu::RefrehBuyList(bool start) {
    start ? ADSCtrl::ins->ShowAds(ADSCtrl::adstype::RefrehBuyList, *this, [this] { NewOffer(); }) : NewOffer();
}

bool BuyPlayerMenu::hasRoom() const {
    if (std::ssize(user().MyTeam.players) < kFullSquad) return true;
    showMessage("", "حداکثر بازیکن مجاز برای هر تیم 12 نفر است", MsgBoxType::info, this, false);
    return false;
}

void BuyPlayerMenu::askToBuy(std::string_view key) {
    if (hasRoom()) showMessage(key, "آیا مایل به خرید هستید؟", MsgBoxType::question, this, false);
}

/// The first star is an Iranian one at a low price.
void BuyPlayerMenu::SelectSuperStar() {
    if (store().getInt("BuyOneIranPlayer") != 0) return askToBuy("SelectSuperStar");
    // A full squad stops here, before the mark is set, so the cheap first star is still there on a
    // later try.
    if (!hasRoom()) return;
    store().setInt("BuyOneIranPlayer", 1);
    if (const PlayerPtr star = cardTable().GetOnePlayerWith("IRI", "", user().MyTeam.playerIds(), true))
        BuyAction(atLevel(*star, rng().range(prizes::kFirstStarLowestLevel, prizes::kFirstStarHighestLevel + 1)),
                  prizes::kFirstStarPrice, false);
}

void BuyPlayerMenu::buyRandom(CardType type) {
    if (const PlayerPtr card = cardTable().GetOnePlayerWithCardType(user().MyTeam.playerIds(), PlayerPost::none, type))
        BuyAction(atLevel(*card, 1), gemValueOf(type), false);
}

void BuyPlayerMenu::askForGems() {
    offerToBuy("upgem", "یاقوت شما کم است", *this, false);
}

// Having exactly the cost is enough. P itself joins the team, not a copy, so a caller hands over a
// card that nothing else will change.
void BuyPlayerMenu::BuyAction(const PlayerPtr& P, int cost, bool FromOffer) {
    if (user().gem < cost) return askForGems();
    const Json body = Json::object({{"listplayer", toServerCards({P})}, {"cost", cost}});
    menuLoading().StartLoading();
    // The refusal is read before the status, so it asks for gems whatever status carries it.
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "AddPlayer", body, this, [this, P, cost, FromOffer](const Reply& reply) {
            endLoading();
            if (reply.content == "gemneed") return askForGems();
            if (!reply.ok()) return showNetworkProblem();
            user().MyTeam.players.push_back(P);
            topBar().addTimingGem(-cost);
            if (FromOffer) showOffer();
            ObjectPooling::ins->implant_ShowPlayerRoot([P](ShowBuyingPlayer& window) { window.Init(*P); });
        });
}

// Each key given to askToBuy needs its line here, or a yes does nothing. The cheap first star
// never passes through here, so "SelectSuperStar" means a draw at the full price.
void BuyPlayerMenu::MsgCallback(const MsgResult& RES) {
    if (!RES.Result) return;
    if (RES.Key == "upgem") visitShop(ShopTab::Gems, false);
    if (RES.Key == "SelectCommon") buyRandom(CardType::Regular);
    if (RES.Key == "SelectProf") buyRandom(CardType::Professional);
    if (RES.Key == "SelectSuperStar") buyRandom(CardType::SuperStar);
}

}  // namespace pertasa
