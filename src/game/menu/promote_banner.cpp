/*
 * Drives one banner with two faces, the national tournament and the national matches of the day,
 * which share the same title, slogan, picture and button. Check shows the tournament face when its
 * conditions hold and otherwise destroys the banner; a stored key keeps it from being due again.
 * iniDayMath fills the other face, but waits if the banner is already on screen, and Close then
 * brings it up. Both faces finish in showFace, which swaps the parts and activates the node.
 */
#include "game/menu/promote_banner.h"

#include <fmt/format.h>

#include "engine/core/key_value_store.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/frame/node_helpers.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(PromoteBanner);

namespace {

constexpr std::string_view kShownKey = "ShowNationalBanner";
constexpr int kTournamentLevel = 3;
// The weekday counts from Monday as 0; the other two are in seconds.
constexpr int kThursday = 3, kHour = 3600, kDay = 24 * kHour;
constexpr float kPauseBetweenFaces = 0.1f;

// The last entry of the configured list is taken as the top prize. An empty list gives nullopt and
// not 0, so Check can tell a missing prize from a prize of 0.
std::optional<int> topPrize(std::string_view key) {
    const std::vector<int> prizes = config().FindConfig_intList(key);
    return prizes.empty() ? std::nullopt : std::optional(prizes.back());
}

/// An empty id stands for the user's team.
void showTeam(const Node& row, const std::string& side, const std::string& teamId) {
    const teamdata& own = user().MyTeam;
    const std::string logo =
        teamId.empty() ? own.logoid : std::to_string(LocalDataCtrl::ins->localTeam.GetTeam(teamId).logoid);
    // The side is the prefix of the node names: "H" fills "H-Name" and "H-Logo". A team's id is
    // also the key of its translated name, while the user's own team name is shown as it is.
    row.find(side + "-Name")->get<Label>()->setText(teamId.empty() ? own.teamname : localized(teamId));
    row.find(side + "-Logo")->get<Image>()->setPicture(ResourceCtrl::GetLogo(logo));
}

}  // namespace

// Thursday always reads as one day. On other days the rest of the day is shown in whole hours,
// rounded down: at second 50000, 36400 seconds are left, which gives 10. With exactly one hour
// left or less, the short time takes over.
std::string timeLeftForDayMatches(int weekday, int secondOfDay) {
    if (weekday == kThursday) return "یک روز";
    const int left = kDay - secondOfDay;
    return left > kHour ? fmt::format("{} ساعت ", left / kHour) : "فقط " + ExtensionMethods::IntToShortTime(left);
}

void PromoteBanner::bind(Binder& b) {
    b.field("img", img);
    b.field("headline", title);
    b.field("timer", timer);
    b.field("slogan", slogan);
    b.field("btntxt", btntxt);
    b.field("Card", Card);
    b.field("Tec", Tec);
    b.field("Coin", Coin);
    b.field("BtnLock", BtnLock);
    b.field("rootDayMatch", rootDayMatch);
    b.field("rootnation", rootnation);
    b.action("Init", &PromoteBanner::initNation);
    b.action("Click", &PromoteBanner::Click);
    b.action("Close", &PromoteBanner::Close);
}

bool PromoteBanner::Check(bool) {
    const auto& league = home().root_Tour->VNLCtrl;
    // The order guards the pointer: league is tested before it is used. The wins needed are the
    // setting plus the onboarding matches, so 14 and 5 would ask for 19. The prizes are tested for
    // being configured, not for their size.
    const bool due =
        !store().has(kShownKey) && league && !league->isStartTour() && league->isOpenDay() &&
        wins() >= static_cast<double>(config().FindConfigInt("Promot_VNL", 14)) + Connector::ins->OnboaringMacthcount &&
        topPrize("Nation_Card") && topPrize("Nation_Technic") && topPrize("Nation_Coin");
    // A banner is made after every match, so one that stays unseen must not pile up.
    due ? initNation() : destroyNode();
    return due;
}

// The timer's parent is switched, so whatever surrounds the timer disappears with it on the
// tournament face. The node is activated last, when the parts are in place.
void PromoteBanner::showFace(bool national) {
    rootnation->setActive(national);
    rootDayMatch->setActive(!national);
    show(timer->node().parent(), !national);
    img->setPicture(national ? "menu/banner-national" : "menu/banner-day");
    setActive(true);
}

void PromoteBanner::initNation() {
    // The scene can call this directly under "Init", without the tests of Check, so a missing
    // prize falls back to 0.
    Card->setText(ExtensionMethods::grouped(topPrize("Nation_Card").value_or(0)));
    Tec->setText(ExtensionMethods::grouped(topPrize("Nation_Technic").value_or(0)));
    Coin->setText(ExtensionMethods::grouped(topPrize("Nation_Coin").value_or(0)));
    title->setText("تورنومنت ملی");
    slogan->setText("با تیم ملی محبوبت افتخار آفرینی کن");
    const int openLevel = config().FindConfigInt("VNL_Openlevel", kTournamentLevel);
    // With an opening level of 3, level 2 sees the lock and the level to reach, and level 3 sees
    // the call to play.
    const bool locked = userLevel() < openLevel;
    btntxt->setText(locked ? fmt::format("باز شدن در سطح  {0}", openLevel) : "بریم واسه قهرمانی");
    BtnLock->setActive(locked);
    showFace(true);
    // The presence of the key is what Check looks for, so the banner is no longer due after this.
    store().setInt(kShownKey, 1);
}

void PromoteBanner::iniDayMath() {
    // If the banner is on screen, the other face must not be overwritten, so the wish is just
    // remembered. The call from Close passes here again and clears the flag when the banner is
    // free.
    dayMatchesWait_ = node().isActiveInTree();
    if (dayMatchesWait_) return;
    const serverdata& server = Authorization::INS->server;
    title->setText(" بازی های ملی روز");
    slogan->setText("با تیم ملی محبوبت بازی کن و سکه ها و یاقوت هاتو چند برابر کن");
    timer->setText(timeLeftForDayMatches(server.weekday, server.Now_second));
    btntxt->setText("بریم واسه بازی");
    BtnLock->setActive(false);

    const auto& matches = home().root_Tour->nationalLegue_Day->All_DAY_Match;
    // The index moves on in the last call, after both teams of a match have been read. With 3 rows
    // and 2 matches the third row is hidden; matches beyond the rows are left out.
    for (std::size_t i = 0; const auto& row : rootDayMatch->children()) {
        row->setActive(i < matches.size());
        if (i >= matches.size()) continue;
        showTeam(*row, "H", matches.at(i).HomeID);
        showTeam(*row, "A", matches.at(i++).AwayID);
    }
    showFace(false);
}

// Below the tournament level a click just hides the banner. It does not go through Close, so
// waiting day matches do not follow it.
void PromoteBanner::Click() {
    if (userLevel() >= kTournamentLevel) home().GoTour();
    setActive(false);
}

void PromoteBanner::Close() {
    setActive(false);
    // The short pause leaves a visible gap between the two faces.
    if (dayMatchesWait_) callAfter(kPauseBetweenFaces, [this] { iniDayMath(); });
}

}  // namespace pertasa
