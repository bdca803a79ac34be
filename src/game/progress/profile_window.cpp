/*
 * Fills the windows that describe a club and its cups. One panel, Profile_inf, serves both the
 * user's own club and another's: its full Init() takes the data as arguments, and the short one
 * passes the user's records to it and then adds what only the owner sees. Profile puts that panel
 * beside the lists of logos, kits and balls and switches between them by tab. CupsHall works out
 * cup counts from wins each time it is enabled.
 */
#include "game/progress/profile_window.h"

#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/frame/back_button.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/modes/story.h"
#include "game/progress/item_shop.h"
#include "game/progress/team_name.h"
#include "game/records/local_data.h"
#include "game/shop/shop_menu.h"
#include "game/squad/card_player.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(Profile_inf);
PERTASA_SCRIPT(Profile);
PERTASA_SCRIPT(OtherTeamProfile);
PERTASA_SCRIPT(CupIco);
PERTASA_SCRIPT(CupsHall);

// Works in tenths of a percent, so that rounding happens once. Two wins and one loss give 667 and
// so "66.7%", while 500 gives "50%" since a zero tenth is dropped. Below one percent the leading
// zero is dropped too: 5 tenths read ".5%". The test for wins also avoids dividing zero by zero.
std::string winRateText(int wins, int losses) {
    const int tenths = wins > 0 ? roundToInt(1000.0 * wins / (static_cast<double>(wins) + losses)) : 0;
    const std::string whole = tenths >= 10 ? std::to_string(tenths / 10) : "";
    return tenths % 10 == 0 ? whole + "%" : fmt::format("{}.{}%", whole, tenths % 10);
}

void Profile_inf::bind(Binder& b) {
    b.field("ico", ico);
    b.field("Name", Name);
    b.field("Level", Level);
    b.field("XP", XP);
    b.field("XpBar", XpBar);
    b.field("Rate", Rate);
    b.field("RateBack", RateBack);
    b.field("WinCount", WinCount);
    b.field("WinRate", WinRate);
    b.field("Commom", Commom);
    b.field("star", star);
    b.field("Legen", Legen);
    b.field("VNLChampion", VNLChampion);
    b.field("WCChampion", WCChampion);
    b.field("DayChampion", DayChampion);
    b.field("WeekChampion", WeekChampion);
    b.field("bestPlayer", bestPlayer);
    b.field("EditBtn", EditBtn);
    b.action("Chengename", &Profile_inf::Chengename);
}

void Profile_inf::Init() {
    Json cups = Json::object();
    // The kinds become the keys that the full Init() reads, so they have to match its "VNL", "WC",
    // "Day" and "Week".
    for (const auto& [kind, count] : user().cups) cups.set(kind, count);
    Init(user().MyTeam, UlmoraBackEnd::Ins->CurrentUser, user().userMetaData, cups);
    // The full Init() hides the edit button and the XP bar, so they can only be switched on after
    // it.
    EditBtn->setActive(true);
    XpBar->setActive(true);
    const int full = LocalDataCtrl::ins->MaxLevelXP(userLevel());
    XP->setText(fmt::format("{}/{}", user().xp, full));
    // A level without an XP limit would divide by zero; the bar stays empty instead.
    XpBar->setValue(full > 0 ? static_cast<float>(user().xp) / static_cast<float>(full) : 0);
}

void Profile_inf::Init(const teamdata& team, const UlmoraUser& account, const UserMetaData& counters,
                       const Json& cups) {
    EditBtn->setActive(false);
    XpBar->setActive(false);
    Level->setText(fmt::format("سطح {}", account.level));
    ico->setPicture(ResourceCtrl::GetLogo(team.logoid));
    Name->setText(fmt::format("{}     ( {} ) ", team.teamname, account.GetUserName()));
    Legen->setNumber(team.FindRarityCount(CardType::SuperStar));
    star->setNumber(team.FindRarityCount(CardType::Professional));
    Commom->setNumber(team.FindRarityCount(CardType::Regular));

    // Rating a team recomputes its cards.
    teamdata rated;
    // The work is done on a clone, so that showing a club leaves the caller's team alone. The best
    // player is taken from the same clone, after it has been rated.
    rated.Clone(team);
    const int rating = rated.Overal();
    Rate->setNumber(rating);
    RateBack->setPicture(ResourceCtrl::Get_RateBack(rating));

    VNLChampion->setNumber(cups["VNL"].asInt());
    WCChampion->setNumber(cups["WC"].asInt());
    DayChampion->setNumber(cups["Day"].asInt());
    WeekChampion->setNumber(cups["Week"].asInt());
    WinCount->setNumber(counters.WinMatchCount);
    WinRate->setText(winRateText(counters.WinMatchCount, counters.LossMatchCount));

    const PlayerPtr best = rated.GetBestPlayer();
    // The card's parent is hidden for a team without players, so no empty frame remains.
    bestPlayer->node().parent()->setActive(best != nullptr);
    if (best) bestPlayer->Init(best, Card_Player::PlayerCardType::None, false);
}

void Profile_inf::Chengename() {
    ObjectPooling::ins->implant_SetTeamName([](SetTeamName& window) { window.Init(false); });
}

void Profile::bind(Binder& b) {
    b.field("Inf", Inf);
    b.field("Logo", Logo);
    b.field("Kit", Kit);
    b.field("Ball", Ball);
    b.field("information", information);
    b.field("items", items_);
    b.field("NickNAme", NickNAme);
    b.action("Init", &Profile::Init);
    b.action("GoPack", &Profile::GoPack);
}

void Profile::Init() {
    NickNAme->setText(LocalDataCtrl::ins->MyTitleXP(userLevel()));
    setActive(true);
    topBar().backBtn->ChegeStatus(BackBtn::BackType::Home);
    // The listeners are set before the first tab is clicked, so that the window opens by the same
    // path as a tap. Each one captures its own copy of the Ref, because the list it comes from is
    // gone after the loop.
    for (const auto& tab : {Inf, Logo, Kit, Ball}) tab->ClickListener = [this, tab] { select(*tab); };
    Inf->btnClick();
}

// Tabs are told apart by address, so the argument must be one of the four members and not a copy.
// The chosen content is filled again at every selection, which brings its figures up to date.
void Profile::select(const TowStatusBtn& tab) {
    for (const auto& each : {Inf, Logo, Kit, Ball}) each->setSelected(each == &tab);
    information->setActive(Inf == &tab);
    items_->setActive(Inf != &tab);
    if (Inf == &tab) return information->Init();
    items_->Init(Logo == &tab ? ShopSKU::Logo : Kit == &tab ? ShopSKU::KitClub : ShopSKU::Ball);
}

void Profile::GoPack() {
    home().GoStore();
    Connector::ins->shopMenu->GoPack();
    setActive(false);
}

void OtherTeamProfile::bind(Binder& b) {
    b.field("information", information_);
}

void OtherTeamProfile::Init(const teamdata& team, const UlmoraUser& account, const UserMetaData& counters,
                            const Json& cups) {
    information_->Init(team, account, counters, cups);
}

void CupIco::bind(Binder& b) {
    b.field("nam", nam);
    b.field("count", count);
    b.field("picture", picture);
    b.field("lock", lock);
}

void CupIco::init(int t, int max, std::string_view n) {
    nam->setText(t == -1 ? "" : n);
    // The count is held within the range, so 52 cups of 50 read "50/50".
    count->setText(t == -1 ? "" : fmt::format("{}/{}", std::clamp(t, 0, max), max));
    // A cup that has no name yet is one still to come: a dim trophy under a lock, not an empty tile.
    constexpr float kLockedOpacity = 0.35f;
    picture->node().get<Box>()->opacity = t == -1 ? kLockedOpacity : 1;
    lock->setActive(t == -1);
}

void CupsHall::bind(Binder& b) {
    b.field("AllCups", AllCups);
}

// The first six cups come at the listed totals, and after that each ten wins add one. 22 wins pass
// four of the totals and give 4; 59 wins give 6 and (59 - 39) / 10 = 2 more, so 8. Below 39 the
// difference is negative, and the max() stops it from taking cups away.
int CupsHall::GetH2HCupsCount(int AllWin) {
    constexpr std::array kWinsForCup{4, 9, 15, 22, 30, 39};
    const auto listed = std::ranges::upper_bound(kWinsForCup, AllWin) - kWinsForCup.begin();
    return static_cast<int>(listed) + std::max(0, AllWin - kWinsForCup.back()) / 10;
}

void CupsHall::onEnable() {
    // Every tile is first made a locked one, then the first two are overwritten with real counts.
    // The layout has to bind at least two tiles, or at() throws.
    for (const auto& cup : AllCups) cup->init(-1, 35, "");
    AllCups.at(0)->init(GetStoryModeCupsCount(home().storymode->myStoryDATA.step), 31, "جام استانی");
    AllCups.at(1)->init(GetH2HCupsCount(user().h2hwin), 50, "جام رقابت کلیدی");
}

}  // namespace pertasa
