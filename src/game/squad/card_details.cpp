/*
 * Fills the detail panel of a card and carries out its level-up. CardDetails::show() sets the card
 * first, and the other methods read it back through card(); onSquadScreen_ selects between the two
 * kinds of host, which differ in wording and in some figures. levelUp() checks the cost locally,
 * asks the server, applies the raised copy to the team and then calls the host back. PlayerCardInf
 * uses that callback to play the counting effect, and SelectPlayerCanvas leads to its window from
 * a tapped card.
 */
#include "game/squad/card_details.h"

#include <fmt/core.h>

#include "engine/device/phone.h"
#include "engine/ui/screen.h"
#include "game/frame/extension_methods.h"
#include "game/frame/sounds.h"
#include "game/squad/abilities.h"
#include "game/squad/agents.h"
#include "game/squad/my_player_menu.h"
#include "game/squad/squad_context.h"

namespace pertasa {

using namespace squad;

PERTASA_SCRIPT(CardDetails);
PERTASA_SCRIPT(PlayerCardInf);
PERTASA_SCRIPT(SelectPlayerCanvas);

namespace {

// Together with the pause below this caps the counting at 20 × 0.12 = 2.4 seconds.
constexpr int kMostCountSteps = 20;
constexpr float kCountStepSeconds = 0.12f;
constexpr int kWinsForFreeTime = 3;

SelPlayerAgent& agents() {
    return *menu().myPlayerMenu->selPlayerAgent;
}

// Takes the card as it was, so the level sent is the old one. The team average is read live and
// already includes the raised card, because levelUp() applies it first.
void reportLevelUp(const player& before, const CardLevelUpData& step, int coinsLeft) {
    ABTestHndlr::ins->SendAllTest_DesignEvent(fmt::format("MyPlayer:levelUp:Successful{}", before.level));
    const Json details = Json::object({{"IdPlayer", before.id},
                                       {"PlayerLevel", before.level},
                                       {"UserLevel", UlmoraBackEnd::Ins->CurrentUser.level},
                                       {"TeamOveral", user().MyTeam.AVGPlayerLevel()},
                                       {"Coin", coinsLeft},
                                       {"place", "UpdatePlayer"}});
    UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet, details, "PlayerLevelup");
    const auto spent = [](std::string_view currency, int amount, std::string_view item) {
        analytics::resourceEvent(analytics::Flow::Sink, currency, static_cast<float>(amount), "Levelup", item);
    };
    spent("Coin", step.LevelUp_Cost, "Reward");
    spent("Card", step.cardsFor(before.Type), "Purchase");
}

}  // namespace

CardLevelUpData nextLevelOf(const player& card) {
    // Beyond the end of the table this is a default entry, not an error, so callers that act on
    // the cost must check the level against maxCardLevelUp().
    return LocalDataCtrl::ins->cardLevelUpCtrl.GetLevel(card.nextLevel(), card.Type).value_or(CardLevelUpData{});
}

int maxCardLevelUp() {
    // The number of entries in the table is taken as the top level.
    return static_cast<int>(LocalDataCtrl::ins->cardLevelUpCtrl.AllData.size());
}

bool isReadyToLevelUp(const player& card) {
    // The level is tested first, so the default entry of a card at the top is not mistaken for a
    // price it can pay.
    return card.level < maxCardLevelUp() && card.Card >= nextLevelOf(card).cardsFor(card.Type);
}

bool countsOnBadge(const player& card) {
    // A fixed bound, separate from the size of the table: level 11 still counts, level 12 does
    // not.
    constexpr int kTopBadgedLevel = 11;
    return card.level <= kTopBadgedLevel && card.Card >= nextLevelOf(card).cardsFor(card.Type);
}

// Reports the event as well as answering, so a second call for the same tap would report it twice.
bool followsLevelUpTutorial(std::string_view event) {
    if (tutorial().ActiveTraingType != OnBoardingType::LevelUp) return false;
    ABTestHndlr::ins->SendAllTest_OnboardingEvent(event);
    return true;
}

void CardDetails::bind(Binder& b) {
    b.field("LastSelPlayer", LastSelPlayer);
    b.field("UpdateBtn", UpdateBtn);
    b.field("GetCard", GetCard);
    b.field("maxLevel", maxLevel_);
    b.field("SkilRoot", SkilRoot);
    b.field("Now", overall);
    b.field("bars", bars_);
    b.field("playerName", name_);
    b.field("post", post_);
    b.field("nationName", nation_);
    b.field("XP", XP);
    b.field("levelPrice", price_);
    b.field("levelCaption", caption_);
    b.field("sellplayerBtn", saleState_);
    b.field("freeLine", freeLine_);
    b.field("Sameinfinit", Sameinfinit);
    b.value("onSquadScreen", onSquadScreen_);
    b.action("SellPlayer", [this] { agents().Init(card().id); });
    b.action("GetCardClick", [this] {
        visitShop(ShopTab::Bags);
        // The detail window closes behind the shop; the squad screen's own panel is simply left with its screen.
        if (const Ref<PlayerCardInf> window = node().getAbove<PlayerCardInf>()) window->setActive(false);
    });
    b.action("ShowInf_skill", [] { ObjectPooling::ins->implant_InfSkill(1); });
    b.action("ShowInf_abity", [] { ObjectPooling::ins->implant_InfSkill(2); });
}

// Refers to the player that the panel's card holds now. Code that outlasts the call, such as the
// reply in levelUp(), needs its own copy.
const player& CardDetails::card() const {
    return *LastSelPlayer->MyPlayer;
}

bool CardDetails::showsGain() const {
    return (onSquadScreen_ ? card().Showlevel() : card().level) < maxCardLevelUp();
}

void CardDetails::show(const player& shown) {
    // Has to come first, since card() and the helpers called below read the player from this
    // component.
    LastSelPlayer->Init(shown, CardKind::None, true);
    name_->setText(card().fr_name);
    post_->setText(localized(nameOf(card().post)));
    nation_->setText(localized(card().nation));
    overall->setNumber(card().Overal());
    bars_->show(abilitiesOf(card()), abilitiesOf(*atLevel(card(), card().nextLevel())), showsGain());
    bars_->keepFor(card().post);
    if (onSquadScreen_) {
        SPK_SkilRoot = showTechniquesByAction(*SkilRoot, card(), wins() >= kWinsForFreeTime);
    } else {
        showTechniques(*SkilRoot, card(), false);
    }
    showFreeTime();
    InitLevelUpBtn();
    UpdateSellBtnTxt();
    setActive(true);
}

void CardDetails::showFreeTime() {
    const FreeTec& free = card().freeTec;
    // The spike time wins while it runs, else the serve time is used. At server time 1000, ends of
    // 900 and 1600 leave 600 seconds; if neither lies ahead, the line is hidden.
    const int left = (free.spk > serverNow() ? free.spk : free.srv) - serverNow();
    freeLine_->setActive(onSquadScreen_ && wins() >= kWinsForFreeTime && left > 0);
    Sameinfinit->setText(ExtensionMethods::IntToShortTime(left));
}

void CardDetails::InitLevelUpBtn() {
    const CardLevelUpData step = nextLevelOf(card());
    price_->setText(ExtensionMethods::grouped(step.LevelUp_Cost));
    // The same label shows the experience gained on the squad screen and the number of cards
    // needed elsewhere.
    XP->setText(ExtensionMethods::plus(onSquadScreen_ ? step.xpFor(card().Type) : step.cardsFor(card().Type)));
    caption_->setText(fmt::format("ارتقا سطح {}", (onSquadScreen_ ? card().Showlevel() : card().level) + 1));
    const bool atTop = card().level >= maxCardLevelUp();
    maxLevel_->setActive(atTop);
    UpdateBtn->setActive(isReadyToLevelUp(card()));
    // Reads the state of UpdateBtn, so it must follow the line above. One of the three shows: top
    // level reached, ready to level up, or more cards needed.
    GetCard->setActive(!atTop && !UpdateBtn->isActive());
}

void CardDetails::UpdateSellBtnTxt() {
    if (card().id.empty()) return;
    // The lookup has a side effect: if the store is unreadable, GetPlayerOffer() opens the agents'
    // window for this card.
    const auto search = agents().GetPlayerOffer(card().id);
    // No search offers the sale, a search whose end lies ahead reads as negotiating, and one that
    // has ended as a result to look at.
    saleState_->setText(!search ? "فروش بازیکن" : serverNow() < search->EndUnix ? "در حال مذاکره" : "نتیجه مذاکره");
}

// The pointer is taken by value so that the coroutine keeps the player alive between its pauses.
Routine CardDetails::countUp(PlayerPtr raised) {
    const Abilities goal = abilitiesOf(*raised);
    Abilities shown = abilitiesOf(*atLevel(*raised, raised->level - 1));
    for (int step = 0; step < kMostCountSteps; ++step) {
        const Abilities before = shown;
        // Adds 1 to an ability still below its goal and 0 to the others. From 50 and 40 to 53 and
        // 41 the steps are 51/41, 52/41 and 53/41; the fourth changes nothing and ends the loop.
        for (std::size_t i = 0; i < shown.size(); ++i) shown.at(i) += shown.at(i) < goal.at(i);
        bars_->show(shown, goal, showsGain());
        bars_->keepFor(raised->post);
        if (shown == before) break;
        co_await seconds(kCountStepSeconds);
    }
}

void CardDetails::levelUp(const Json& fields, Component& asker, const std::function<void(PlayerPtr)>& then) {
    // A copy, because the reply arrives later and must work from the card as it was when the user
    // paid, even if the panel shows another by then.
    const PlayerPtr before = card().copy();
    const CardLevelUpData step = nextLevelOf(*before);
    const auto inform = [&asker](std::string_view text) { showMessage("", text, MsgBoxType::info, &asker); };
    // Tested before the cost, as step is a default entry when the table has no further level.
    if (before->level >= maxCardLevelUp()) return inform("بازیکن شما به نهایت سطح خود رسیده است");
    if (user().coin < step.LevelUp_Cost) return offerToBuy("upcoin", "سکه شما کم است!", asker);
    if (!isReadyToLevelUp(*before)) return inform("  کارت شما  شما کم است");

    Json body = Json::object({{"idplayer", before->id}});
    // Adds what the host sends along, such as the coins and experience from PlayerCardInf.
    for (const auto& [key, value] : fields.members()) body.set(key, value);
    // The two kinds of screen word the server's refusals apart; only the my-players screen answers the question.
    request("LevelUp", body, asker, [=, this, &asker](const std::string& answer) {
        // A refusal is a bare word and not the JSON object of a success, so both words are
        // compared before the answer is parsed.
        if (answer == "upcoin") return offerToBuy(onSquadScreen_ ? "upcoin" : "", "سکه شما کم است", asker);
        if (answer == "cardneed") return inform(onSquadScreen_ ? "  کارت شما کم است" : "  کارت شما  شما کم است");
        const int level = Json::parse(answer)["level"].asInt();
        if (level <= 0) return showNetworkProblem();

        // The new level is the server's. The copy still has the old card count, so the cost comes
        // off it: 30 cards less a cost of 20 leave 10.
        const PlayerPtr raised = atLevel(*before, level);
        raised->Card -= step.cardsFor(before->Type);
        ++user().userMetaData.LevelUpPlayerCount;
        user().MyTeam.ApplayPlayer(*raised);
        // The top bar takes the coins from the total over a moment; the report tells the total that it ends at.
        const int coinsLeft = user().coin - step.LevelUp_Cost;
        topBar().addTimingCoin(-step.LevelUp_Cost);
        reportLevelUp(*before, step, coinsLeft);
        then(raised);
    });
}

void PlayerCardInf::bind(Binder& b) {
    b.field("details", details_);
    b.action("LevelUpclick", &PlayerCardInf::LevelUpclick);
    b.action("Close", [this] { setActive(false); });
}

void PlayerCardInf::init(const Card_Player& plyr) {
    setActive(true);
    details_->show(*plyr.MyPlayer);
    if (!followsLevelUpTutorial("SelPlayer_Click")) return;
    tutorial().Levelup_Part2();
    tutorial().HideHand();
}

void PlayerCardInf::LevelUpclick() {
    const bool inTutorial = followsLevelUpTutorial("UpdatePlayerBtn_Click");
    if (inTutorial) tutorial().ClickSign();
    const CardLevelUpData step = nextLevelOf(details_->card());
    // Worked out before the level-up and captured, since afterwards nextLevelOf() would give the
    // experience of the following level.
    const int xp = step.xpFor(details_->card().Type);
    details_->levelUp(Json::object({{"coin", step.LevelUp_Cost}, {"xp", xp}, {"mode", 1}}), *this,
                      [this, inTutorial, xp](PlayerPtr raised) {
                          if (inTutorial) ABTestHndlr::ins->SendAllTest_OnboardingEvent("UpdatePlayer1");
                          Connector::ins->startRoutine(StartUpgrateEffect(std::move(raised), xp));
                      });
}

Routine PlayerCardInf::StartUpgrateEffect(PlayerPtr P, int xp) {
    // Taps stay disabled until the matching holdMenu(false), so a path added between the two must
    // not leave the routine early.
    holdMenu(true);
    co_await seconds(0.1f);
    co_await details_->countUp(P);
    co_await seconds(0.35f);
    holdMenu(false);
    // The counting moves just the bars. This brings the card, price and buttons to the new level,
    // and completes the bars if a gain exceeded 20 steps.
    details_->show(*P);
    topBar().addTimingXp(xp);
}

void holdMenu(bool held) {
    input().pointersEnabled = !held;
    held ? Connector::ins->BackMusic->Pause() : Connector::ins->BackMusic->Play();
}

void SelectPlayerCanvas::bind(Binder& b) {
    // The same name is bound twice, as the card and as its node, so that moving lifted_ moves the
    // card with it.
    b.field("lifted", card);
    b.field("lifted", lifted_);
    b.field("cardWindow", window_);
    b.action("info", &SelectPlayerCanvas::info);
    b.action("hide", &SelectPlayerCanvas::hide);
}

void SelectPlayerCanvas::show(Card_Player& c) {
    setActive(true);
    selectedCard = c;
    card->Init(c.MyPlayer, c.MyType, c.InBench);
    // The raised copy must not react to taps as the original does.
    card->CanClick = false;
    screen().settle();
    // The position is read after settle(), and places the copy exactly over the tapped card.
    lifted_->setPosition(c.node().position());
}

void SelectPlayerCanvas::info() {
    // Passes the tapped card, not the copy, and does so before this canvas is hidden.
    window_->init(*selectedCard);
    hide();
}

}  // namespace pertasa
