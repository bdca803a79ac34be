/*
 * Runs the my-players screen, from the list of tiles through the selection to a level-up and its
 * show. MyPlayerMenu makes one UpdatePlayer, keeps it, and calls its Init at every opening.
 * Selecting a tile leads to show, which gives the team's card to the detail panel and marks the
 * tile; LevelUpclick and freeTec then act on the card in that panel, so they need a selection
 * first. After a level-up the team's figures are renewed at once, while StartUpgrateEffect plays
 * the change out over time.
 */
#include "game/squad/my_player_menu.h"

#include <ranges>

#include <fmt/core.h>

#include "engine/audio/audio.h"
#include "game/frame/badges.h"
#include "game/frame/extension_methods.h"
#include "game/frame/loading.h"
#include "game/menu/down_menu.h"
#include "game/progress/profile_window.h"
#include "game/squad/abilities.h"
#include "game/squad/agents.h"
#include "game/squad/arrange.h"
#include "game/squad/card_details.h"
#include "game/squad/squad_context.h"
#include "game/squad/therapy.h"

namespace pertasa {

using namespace squad;

PERTASA_SCRIPT(UpdatePlayer);
PERTASA_SCRIPT(MyPlayerMenu);

namespace {

constexpr int kFreeServePrice = 100, kFreeServeSeconds = 86400;
constexpr int kMostOverallSteps = 30;

}  // namespace

void MyPlayerMenu::bind(Binder& b) {
    b.field("selPlayerAgent", selPlayerAgent);
}

void MyPlayerMenu::Init() {
    if (isShown(tutorial().Hand)) {
        tutorial().HideHand();
        ABTestHndlr::ins->SendAllTest_OnboardingEvent("51-GoMyPlayerMenu");
    }
    AlarmHndlr::ins->OffAlarm(AlarmType::PlayerFullCard);
    topBar().backBtn->ChegeStatus(BackBtn::BackType::Home);
    setActive(true);
    selPlayerAgent->Close();
    if (!UpdateRoot) {
        UpdateRoot = instantiate<UpdatePlayer>("UpdatePlayer", node());
        UpdateRoot->node().setSiblingIndex(0);
    }
    UpdateRoot->Init();
}

void UpdatePlayer::bind(Binder& b) {
    b.field("Sel", details_);
    b.field("UpdateBtn", UpdateBtn);
    b.field("NoSel", noSelection_);
    b.field("BechRoot", list_);
    b.field("NewPlayerRoot", NewPlayerRoot);
    b.field("teamOverall", teamOverall_);
    b.field("teamSize", teamSize_);
    b.field("arrangeMenu", arrangeMenu);
    b.field("therapyUI", therapyUI);
    b.field("tab", tabs_);
    b.field("panel", panels_);
    b.field("AlarmPos", AlarmPos);
    b.field("Partical", Partical);
    b.field("XP_parti", XP_parti);
    b.field("xpGain", xpGain_);
    b.action("LevelUpclick", &UpdatePlayer::LevelUpclick);
    b.action("freeTec", &UpdatePlayer::freeTec);
    b.action("NewPlayerClick", [] { visitShop(ShopTab::Bags); });
    b.action("GotoUpdateMenu", &UpdatePlayer::GotoUpdateMenu);
    b.action("GotoArrangeMenu", &UpdatePlayer::GotoArrangeMenu);
    b.action("GoTherapyMenu", &UpdatePlayer::GoTherapyMenu);
    b.action("GoToInfClothesMenu", &UpdatePlayer::GoToInfClothesMenu);
}

void UpdatePlayer::Init() {
    setActive(true);
    // A level-up bag also rebuilds this screen, from the home view, which keeps its tabs.
    if (node().isActiveInTree()) menu().down_Menu->Active(false);
    ABTestHndlr::ins->SendAllTest_DesignEvent("MyPlayer:Init");
    DrawTeamRate();
    IsSelPlayer = false;
    noSelection_->setActive(true);
    details_->setActive(false);
    GotoUpdateMenu();
    makeTiles();
    CheckMyPlayerNeedAlarm();
}

// NewPlayerRoot belongs to the layout, so it is spared here and put back in front at the end.
// AllPlayer keeps the team's order, but the list may not: until the level-up tutorial is complete,
// each card whose Card is above 1 is moved to the front in turn. For a team A, B, C where B and C
// qualify, the list shows NewPlayerRoot, C, B, A.
void UpdatePlayer::makeTiles() {
    for (const auto& tile : list_->content().children()) {
        if (tile != NewPlayerRoot) tile->destroy();
    }
    AllPlayer.clear();
    const bool teaching = !TrainMsg::CheckIsTrainComplete(OnBoardingType::LevelUp);
    for (const PlayerPtr& card : user().MyTeam.players) {
        const Ref<Node> tile = instantiate("Card_Player", list_->content());
        AllPlayer.push_back(tile->getInTree<Card_Player>(Search::All));
        AllPlayer.back()->Init(card, CardKind::update, true);
        if (teaching && card->Card > 1) tile->setSiblingIndex(0);
    }
    NewPlayerRoot->setSiblingIndex(0);

    if (teaching) tutorial().Levelup_Part1();

    // The glide to the top shows that there is more below.
    list_->setPosition(wins() > Connector::ins->OnboaringMacthcount + 1 ? 0 : 1);
    if (wins() > 2) tweenScroll(*list_, 1, 1).delay(0.35f).ease(Ease::InOutSine);
}

void UpdatePlayer::DrawTeamRate() {
    teamOverall_->setNumber(user().MyTeam.Overal());
    teamSize_->setText(fmt::format("بازیکن {}", user().MyTeam.players.size()));
}

// The old badge goes first, so neither the early return nor a count of zero leaves one behind. It
// must run again after a change to the cards, as LevelUpclick does.
void UpdatePlayer::CheckMyPlayerNeedAlarm() {
    AlarmHndlr::ins->OffAlarm(AlarmType::PlayerFullCardBtn);
    if (wins() <= Connector::ins->OnboaringMacthcount) return;
    const auto ready = std::ranges::count_if(user().MyTeam.players, [](auto& card) { return countsOnBadge(*card); });
    if (ready > 0) AlarmHndlr::ins->SetAlarm(*AlarmPos, AlarmType::PlayerFullCardBtn, std::to_string(ready));
}

void UpdatePlayer::ActiveOne(std::string_view id) {
    for (const auto& tile : AllPlayer) tile->CanClick = id.empty() || tile->MyPlayer->id == id;
}

Ref<Card_Player> UpdatePlayer::tileOf(std::string_view id) const {
    const auto found = std::ranges::find(AllPlayer, id, [](const auto& tile) { return tile->MyPlayer->id; });
    return found != AllPlayer.end() ? *found : nullptr;
}

void UpdatePlayer::SelectPlayer(const Card_Player& p) {
    // The team's card, which knows of a heal or a purchase since the tile was drawn.
    show(*user().MyTeam.findPlayer(p.MyPlayer->id));
    if (!followsLevelUpTutorial("54-SelPlayer_Click")) return;
    tutorial().Levelup_Part2();
    tutorial().HideHand();
}

void UpdatePlayer::show(const player& card) {
    IsSelPlayer = true;
    noSelection_->setActive(false);
    details_->show(card);
    // The panel's card decides, so the tile in detail is lit and an earlier choice goes dark.
    for (const auto& tile : AllPlayer) tile->MyPlayer->id == details_->card().id ? tile->Select() : tile->deSelect();
}

void UpdatePlayer::UpdateSellBtnTxt() {
    details_->UpdateSellBtnTxt();
}

void UpdatePlayer::showTab(Tab tab) {
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        tabs_.at(i)->setSelected(i == static_cast<std::size_t>(tab));
        panels_.at(i)->setActive(i == static_cast<std::size_t>(tab));
    }
}

void UpdatePlayer::GotoArrangeMenu() {
    showTab(Tab::LineUp);
    arrangeMenu->Init(false);
}

void UpdatePlayer::GoTherapyMenu() {
    showTab(Tab::Therapy);
    therapyUI->Init();
}

// The kits belong to the profile and have no entry in Tab, so this leaves the screen instead of
// calling showTab, and gives the back button a status for the way back.
void UpdatePlayer::GoToInfClothesMenu() {
    menu().GoTo_Inf("", [] {
        const Ref<TowStatusBtn> kits = Connector::ins->MenuRoot->getInTree<Profile>()->Kit;
        kits->On();
        kits->btnClick();
        topBar().backBtn->ChegeStatus(BackBtn::BackType::PanelUpdateArrange);
    });
}

void UpdatePlayer::freeTec() {
    const std::string id = details_->card().id;
    const Json body = Json::object({{"PlayerList", Json::array({Json::object({{"id", id}, {"typ", "srv"}})})},
                                    {"cost", kFreeServePrice},
                                    {"len", kFreeServeSeconds}});
    // A failure closes the overlay and says nothing; the panel shows the free serves from the next selection on.
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("freeTec", body, this, [this](const Reply& reply) {
        endLoading();
        if (!reply.ok()) return;
        // Too few gems are reported with a good status, so the word is looked for after the test
        // of ok. The card changes only past both.
        if (reply.content == "need") return showMessage("", "جم شما کم است", MsgBoxType::warning, this, false);
        // A day of free serves from now on, in place of whatever was free before; the server records the same.
        player& card = *details_->LastSelPlayer->MyPlayer;
        card.freeTec = {serverNow() + kFreeServeSeconds, 0};
        user().MyTeam.ApplayPlayer(card);
        topBar().addTimingGem(-kFreeServePrice);
    });
}

void UpdatePlayer::LevelUpclick() {
    const bool inTutorial = followsLevelUpTutorial("60-UpdatePlayerBtn_Click");
    if (inTutorial) tutorial().ClickSign();
    // Type and XP are read before the request, while the panel still holds the old level. The XP
    // is that of the level being bought.
    const CardType type = details_->card().Type;
    const int xp = nextLevelOf(details_->card()).xpFor(type);
    details_->levelUp(Json::object({{"typePlayer", type}}), *this, [this, inTutorial, xp](PlayerPtr raised) {
        // Run by the Connector, not by this screen. The effect holds the menu at its start and
        // frees it only at its end, so cutting it short would leave the menu held.
        Connector::ins->startRoutine(StartUpgrateEffect(std::move(raised), xp));
        if (inTutorial) ABTestHndlr::ins->SendAllTest_OnboardingEvent("61-UpdatePlayer1");
        Authorization::INS->UpdateTeamMMR();
        DrawTeamRate();
        CheckMyPlayerNeedAlarm();
    });
}

void UpdatePlayer::MsgCallback(const MsgResult& result) {
    if (result.Key == "upcoin" && result.Result) visitShop(ShopTab::Coins);
}

// P comes by value because the routine outlives the call that starts it. The list may be rebuilt
// during a wait, so tileOf is asked anew each time instead of keeping the tile; without one, the
// burst plays where it last was.
Routine UpdatePlayer::StartUpgrateEffect(PlayerPtr P, int xp) {
    holdMenu(true);
    audio().playOnce(findClip("level-up"));
    co_await seconds(0.01f);
    const Ref<Node> burst = Partical.at(static_cast<std::size_t>(P->Type));
    if (const auto tile = tileOf(P->id)) burst->setPosition(tile->node().position());
    burst->setActive(true);
    co_await seconds(0.2f);

    details_->LastSelPlayer->Init(P, CardKind::None, true);
    if (const auto tile = tileOf(P->id)) tile->Init(P, CardKind::update, true);
    co_await seconds(0.1f);
    // A level may open no spike technique. Then `opened` is null and both steps with it are
    // skipped, though the waits remain.
    const Ref<PlayerSkillShow> opened = newSpikeIcon(*P);
    if (opened) opened->Show(opened->Myskil, true, P->level, P->IsFreeTech(PlayerSkillAction::SPK));
    co_await seconds(0.1f);
    if (opened) opened->Click();
    co_await details_->countUp(P);
    co_await seconds(0.1f);

    burst->setActive(false);
    // Counts up from the overall that the same card has one level lower. The panel is redrawn from
    // P afterwards, as the count may have stopped at its cap.
    co_await countOverall(atLevel(*P, P->level - 1)->Overal(), P->Overal());
    show(*P);
    co_await seconds(0.01f);
    xpGain_->setText(ExtensionMethods::plus(xp));
    XP_parti->setActive(true);
    tweenScale(*XP_parti, 1, 0.4f).from(0.0f).ease(Ease::OutBack);
    co_await seconds(0.9f);

    XP_parti->setActive(false);
    holdMenu(false);
    topBar().addTimingXp(xp);
}

// Looks for the exact level, since a lower ActiveLevel was opened earlier. With icons for levels
// 3, 5 and 7, a card raised to 5 gets the second, and one raised to 6 gets null.
Ref<PlayerSkillShow> UpdatePlayer::newSpikeIcon(const player& card) const {
    const auto icons = details_->SPK_SkilRoot->getAllInTree<PlayerSkillShow>();
    for (const auto& icon : std::views::reverse(icons)) {
        const PlayerSkill& skill = icon->Myskil;
        if (skill.ActiveLevel == card.level) return icon;
    }
    return nullptr;
}

// From 70 to 73 this shows 71, 72 and 73 in 0.6 seconds. From 60 to 95 it stops at 90, after 30
// steps and six seconds. If `to` isn't above `from`, nothing is shown.
Routine UpdatePlayer::countOverall(int from, int to) {
    for (int shown = from + 1; shown <= std::min(to, from + kMostOverallSteps); ++shown) {
        details_->overall->setNumber(shown);
        // The pulse lasts a little less than the wait below, so it ends before the next number
        // starts its own.
        tweenScale(details_->overall->node(), 1, 0.18f).from(1.5f);
        co_await seconds(0.2f);
    }
}

}  // namespace pertasa
