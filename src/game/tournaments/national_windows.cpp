/*
 * Lets the user choose and pay for a national team, and then runs the window shown between
 * matches, from which the next fixture starts. Both windows take the tournament controller in Init
 * and keep a reference to it, so Init has to come before their buttons are used. Progress, prices
 * and fixtures stay in the controller: Refrsh redraws from it, and button actions hand their
 * changes back to it. The free functions turn tournament state into stage names, outcome texts and
 * the choice of closing button.
 */
#include "game/tournaments/national_windows.h"

#include "engine/core/national_squads.h"
#include "engine/core/prize_tables.h"
#include "game/frame/extension_methods.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/pre_match.h"
#include "game/shop/shop_menu.h"
#include "game/tournaments/national_views.h"
#include "game/tournaments/team_management.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_widgets.h"

namespace pertasa {

using namespace tournaments;

PERTASA_SCRIPT(CreateVNLNode);
PERTASA_SCRIPT(CreateNationalTor);
PERTASA_SCRIPT(NationalTorMatchWin);

namespace {

constexpr int BuyTechnicCost = prizes::kTechniquePackPrice, BuyTechnicNum = prizes::kTechniquePackUses;
// One video is worth an hour of waiting; PlayAds passes this on to shortenWait.
constexpr int kSecondsPerVideo = 3600;

// Joins the names in the half-open range from first to end, cut to the size of the squad. With 9
// players, the range 7 to 13 gives players 7 and 8; a squad of 7 or fewer gives an empty text.
std::string namesOf(const PlayerList& players, int first, int end) {
    std::string names;
    for (int i = first; i < std::min<int>(end, std::ssize(players)); ++i) {
        names += (i > first ? " \n" : "") + players.at(i)->fr_name;
    }
    return names;
}

}  // namespace

// The bounds are inclusive: stage 5 is still the first group round, 6 to 8 the second, 9 and 10
// the semi-final, and 11 onwards the final. Only the league is described here, so Refrsh skips the
// call for the world cup.
std::string_view leagueStageName(int stage) {
    return stage <= 5    ? "  مرحله اول گروهی  "
           : stage <= 8  ? "  مرحله دوم گروهی  "
           : stage <= 10 ? "  نیمه نهایی  "
                         : "  فینال  ";
}

// Places count from 0, so 0 is the champion and 1 the runner-up. An empty text means that the
// tournament is still running, or that a world cup result has no wording here, as with place 2.
std::string_view nationalOutcome(const NationalState& state) {
    if (!state.isOver()) return "";
    switch (state.myPlace()) {
        case 0: return "تیم شما قهرمان شد  ";
        case 1: return "تیم شما نایب قهرمان شد  ";
        case 2: return state.isWorldCup() ? "" : "تیم شما در مرحله نیمه نهایی حذف شد  ";
        default: return state.isWorldCup() && state.playsFrom(7) ? "" : "تیم شما در مرحله گروهی حذف شد";
    }
}

std::string_view trophyName(const NationalState& state) {
    return state.isWorldCup() ? "جام جهانی" : "لیگ ملت‌ها";
}

// The league has a closing gift for any place, the world cup only for place 2. Refrsh uses the
// answer to show either the gift button or the plain close button, never both.
bool hasClosingGift(const NationalState& state) {
    const int place = state.myPlace();
    return state.isWorldCup() ? place == 2 : place != NationalState::kNoPlace;
}

void CreateVNLNode::bind(Binder& b) {
    b.field("team", team);
    b.field("cost", cost);
    b.field("star", star);
    b.action("Click", [this] { onChosen_(); });
}

// The click action calls onChosen_ without testing it, so a row needs its init before it can be
// clicked.
void CreateVNLNode::init(const Local_teamdata& nation, CurrencyToPay price, std::function<void()> onChosen) {
    team->draw(nation.teamname, logoOf(nation.teamid), false);
    cost->draw(price);
    star->amount = nation.rate / 5;
    onChosen_ = std::move(onChosen);
}

void CreateNationalTor::bind(Binder& b) {
    b.field("root", root);
    b.field("winshowSelTeam", winshowSelTeam);
    b.field("nothingChosen", nothingChosen);
    b.field("chosen", chosen);
    b.field("list1", list1);
    b.field("list2", list2);
    b.field("chosenCost", chosenCost);
    b.action("Done", &CreateNationalTor::Done);
    b.action("close", [this] { destroyNode(); });
}

void CreateNationalTor::Init(NationalTorCtrl& ctrl) {
    Nationaltor = &ctrl;
    setActive(true);
    const auto& teams = builtInTeams().AllTeam;
    for (const Local_teamdata& team : teams) {
        // The row's callback holds its own copy of the id, because it runs long after the loop has
        // ended.
        instantiate<CreateVNLNode>("tournaments/Nation", root->content())
            ->init(team, ctrl.GetCost(team.teamid), [this, id = team.teamid] { showSelTeam(id); });
    }
    // The last team's price stands for the whole list: zero there brings up the message about free
    // entry. The list must have at least one team for back() to be valid.
    if (ctrl.GetCost(teams.back().teamid).Amount == 0) {
        showMessage("", "اولین ورود به تورنومنت ملی رایگان است", MsgBoxType::info, nullptr, false);
    }
}

// Lasteam is all that is remembered of the choice. Done and MsgCallback ask for the price again
// from this id.
void CreateNationalTor::showSelTeam(const std::string& id) {
    Lasteam = id;
    hide(nothingChosen);
    show(winshowSelTeam);
    const Local_teamdata team = builtInTeams().GetTeam(id);
    chosen->draw(id, false);
    // The two columns hold players 0 to 6 and 7 to 12, so names after the thirteenth are not
    // shown.
    list1->setText(namesOf(team.players, 0, 7));
    list2->setText(namesOf(team.players, 7, 13));
    chosenCost->draw(Nationaltor->GetCost(id));
}

// The three currency tests exclude each other, so at most one balance is checked. A balance equal
// to the price is enough: 50 pays for 50, while 49 leads to the offer to buy more. Nothing is
// deducted here; the price goes to CreateToor with the team.
void CreateNationalTor::Done() {
    const CurrencyToPay price = Nationaltor->GetCost(Lasteam);
    const auto payFrom = [&](int balance, std::string_view key, std::string_view lack) {
        if (balance < price.Amount) return squad::offerToBuy(key, lack, *this, false);
        designEvent("VNL:Create");
        Nationaltor->CreateToor(Lasteam, price);
    };
    if (price.Currency == CurrencyType::Gem) payFrom(user().gem, "upgem", "یاقوت شما کم است");
    if (price.Currency == CurrencyType::eCash) payFrom(user().eCash, "upeCash", "پول رویداد شما کم است");
    if (price.Currency == CurrencyType::Coin) payFrom(user().coin, "upCoin", "سکه شما کم است");
}

// A refusal leaves the window open with the team still chosen. On acceptance the currency is
// looked up before the window is destroyed, since the lookup needs its members.
void CreateNationalTor::MsgCallback(const MsgResult& result) {
    if (!result.Result) return;
    goShopping(Nationaltor->GetCost(Lasteam).Currency);
    destroyNode();
}

void NationalTorMatchWin::bind(Binder& b) {
    b.field("TorResulttxt", TorResulttxt);
    b.field("TorLevel", TorLevel);
    b.field("Sheild", Sheild);
    b.field("TimerTxt", TimerTxt);
    b.field("cup", cup);
    b.field("cupName", cupName);
    b.field("RootPool", RootPool);
    b.field("Play", Play);
    b.field("wait", wait);
    b.field("GetGift", GetGift);
    b.field("Close", Close);
    b.field("shieldPanel", shieldPanel);
    b.field("VNLBack", VNLBack);
    b.field("NCBack", NCBack);
    b.field("techniquePack", techniquePack);
    b.action("requet", &NationalTorMatchWin::requet);
    b.action("GoMyTeam", &NationalTorMatchWin::GoMyTeam);
    b.action("GoShop", &NationalTorMatchWin::GoShop);
    b.action("ShowDetails", &NationalTorMatchWin::ShowDetails);
    b.action("AddTechnic", &NationalTorMatchWin::AddTechnic);
    b.action("PlayAds", &NationalTorMatchWin::PlayAds);
    // The place is read at the click, because the controller is known only from Init on.
    b.action("CloseTor", [this] { _NationalTorCtrl->CloseTor(_NationalTorCtrl->myPlace()); });
}

void NationalTorMatchWin::Init(NationalTorCtrl& ctrl) {
    _NationalTorCtrl = &ctrl;
    cup->setPicture(ctrl.isWorldCup() ? "cups/wc" : "cups/vnl");
    cupName->setText(trophyName(ctrl));
    show(VNLBack, !ctrl.isWorldCup());
    show(NCBack, ctrl.isWorldCup());
    designEvent("VNL:Init");
    Refrsh();
}

void NationalTorMatchWin::Refrsh() {
    const NationalTorCtrl& tour = *_NationalTorCtrl;
    setBack(BackType::TourRoot);
    setActive(true);
    if (!tour.isWorldCup()) TorLevel->setText(leagueStageName(tour.CurLevel));
    TorResulttxt->setText(nationalOutcome(tour));
    show(TorResulttxt, tour.isOver());
    const bool hasPrize = hasClosingGift(tour);
    show(GetGift, hasPrize);
    show(Close, tour.isOver() && !hasPrize);
    // A tournament that is over has no match left to use a technique in.
    show(techniquePack, !tour.isOver());
    drawWait();

    // InjuryShid is compared with the matches played so far: a shield of 5 after 3 matches leaves
    // 2.
    const int shielded = tour.InjuryShid - tour.PlayCount;
    show(shieldPanel, shielded > 0);
    // PlayCount is subtracted on both sides, so the test comes down to InjuryShid being below 9.
    // From 9 up, the text says that the shield lasts until the end of the cup.
    Sheild->setText(shielded < 9 - tour.PlayCount ? ExtensionMethods::plus(shielded) + " بازی" : "تاانتهای جام");
    MatchShow::fill(*RootPool, tour.fixturesOf(tour.CurLevel), tour.Myteam);
    placeCupName();
}

void NationalTorMatchWin::placeCupName() {
    // The trophy's plate lies this far below the middle of its square picture, which the column sizes.
    constexpr float kPlateDepth = 0.4f;
    const Vec2 room = cup->box().size();
    // The shorter side is taken as the picture's size. A box of 300 by 200 puts the name at y =
    // -80.
    cupName->node().localPosition.y = -kPlateDepth * std::min(room.x, room.y);
    cupName->box().changed();
}

// Play and the countdown exclude each other, and both are hidden once the tournament is over. With
// the next match at 1000, a server time of 940 shows 60 seconds left, and 1000 shows Play. A call
// before Init does nothing.
void NationalTorMatchWin::drawWait() {
    if (!_NationalTorCtrl) return;
    const int left = _NationalTorCtrl->nextMatchTime() - serverNow();
    const bool running = !_NationalTorCtrl->isOver();
    show(Play, running && left <= 0);
    show(wait, running && left > 0);
    if (left > 0) TimerTxt->setText(ExtensionMethods::IntToShortTime(left));
}

// Without a fixture for the user, the stage is simulated instead. An opponent with too small a
// squad ends the match at once, with no sides passed on. Otherwise the opponent is prepared and
// the pre-match screen opens.
void NationalTorMatchWin::requet() {
    NationalTorCtrl& tour = *_NationalTorCtrl;
    const Match fixture = tour.FindMyMatch(true);
    if (fixture.matchid == -1) return tour.PlayCurLevel();
    teamdata opponent = builtInTeams().LocalTeamToTeam(fixture.home == tour.Myteam ? fixture.away : fixture.home);
    if (std::ssize(opponent.players) < nations::kSmallestSquad) return tour.EndMatch({}, nullptr);

    opponent.MakeBestArange();
    RealtimeGameCtrl::ins->LastTeam.Clone(opponent);
    // The fixture is a local that ends with this method, so its id is stored before the match
    // screens take over.
    RealtimeGameCtrl::ins->LastNationalMatchId = fixture.matchid;
    opponent.distributionActionAndApplay(80, 10);
    menu().preMath->ShowBaseLayer(opponent, tour.MyTeamData, MatchType::National, true);
    hub().setActive(false);
    // The window is hidden, not destroyed; Refrsh makes it active again.
    setActive(false);
}

void NationalTorMatchWin::GoMyTeam() {
    designEvent("VNL:MyTeam");
    setBack(BackType::NationalTor);
    hub().teamPanel().init(*_NationalTorCtrl);
}

void NationalTorMatchWin::GoShop() {
    designEvent("VNL:Shop");
    menu()._ShopMenuWin->init();
    // Set after the shop's init, so this is the back target that remains.
    setBack(BackType::NationalTor);
    setActive(false);
}

void NationalTorMatchWin::ShowDetails() {
    ObjectPooling::ins->implant_NationalTorDetails(
        _NationalTorCtrl->isWorldCup(), [tour = _NationalTorCtrl](NationalTorDetails& window) { window.Init(*tour); });
}

void NationalTorMatchWin::AddTechnic() {
    if (_NationalTorCtrl->isOver()) return;
    // The gems are taken and the uses added in the reply's callback, not when the request is sent.
    // It captures the controller rather than this window, so it does not reach through the window.
    request("NationalTor_buyTechnic", Json::object({{"cost", BuyTechnicCost}}), *this,
            [tour = _NationalTorCtrl](const std::string&) {
                topBar().addTimingGem(-BuyTechnicCost);
                tour->Technic(BuyTechnicNum);
                serverEvent("National:BuyTechnic:", Json::object({{"Team", tour->Myteam}}));
            });
}

void NationalTorMatchWin::PlayAds() {
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::nationalRecovery, *this,
                          [this] { _NationalTorCtrl->shortenWait(kSecondsPerVideo); });
}

}  // namespace pertasa
