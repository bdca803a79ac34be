/*
 * Decides which tournament screen is visible: the list of entries, a tournament's window, the team
 * panel or the day matches. Opening a tournament's window first closes what was open and then
 * hides the list; Init closes the windows and brings the list back with fresh entries. Tournament
 * windows are destroyed on closing, whereas the team panel and the day matches are merely hidden.
 * The last opened tournament stays remembered after its window is gone.
 */
#include "game/tournaments/tournament_menu.h"

#include "game/frame/badges.h"
#include "game/menu/down_menu.h"
#include "game/tournaments/tournament_context.h"

namespace pertasa {

using namespace tournaments;

PERTASA_SCRIPT(TrnmentMenu);

namespace {

// Entries 0 and 1 of the info buttons are the classic tournaments, 2 is the national one.
constexpr int kNationalInfo = 2, kWinsForDayBadge = 3;

/// Makes a screen of the main menu, right above this one.
template <class T>
Ref<T> openAbove(std::string_view key, const Node& below) {
    Ref<T> screen = instantiate<T>(key, *below.parent());
    screen->node().setSiblingIndex(below.siblingIndex() + 1);
    return screen;
}

}  // namespace

void TrnmentMenu::bind(Binder& b) {
    b.field("VNLCtrl", VNLCtrl);
    b.field("WorldCupCtrl", WorldCupCtrl);
    b.field("Tour1", Tour1);
    b.field("Tour2", Tour2);
    b.field("nationalLegue_Day", nationalLegue_Day);
    b.field("ListRoot", ListRoot);
    b.field("dayEntry", dayEntry);
    b.field("dayEnter", dayEnter);
    b.field("dayLocked", dayLocked);
    b.action("implant_DayMatch", &TrnmentMenu::implant_DayMatch);
    b.action("ShowInf", &TrnmentMenu::ShowInf);
    b.action("ShowInfNoCheck", &TrnmentMenu::ShowInfNoCheck);
}

void TrnmentMenu::Init() {
    AlarmHndlr::ins->OffAlarm(AlarmType::Tournoment);
    menu().down_Menu->Active(false);
    closeWindows();
    setBack(BackType::Home);
    setActive(true);
    show(ListRoot);
    Tour1->refresh();
    Tour2->refresh();
    refreshDayEntry();
    VNLCtrl->Init();
    WorldCupCtrl->Init();
}

void TrnmentMenu::refreshDayEntry() {
    const bool hasMatches = !nationalLegue_Day->All_DAY_Match.empty();
    if (hasMatches && squad::wins() >= kWinsForDayBadge) AlarmHndlr::ins->SetAlarm(*dayEnter, AlarmType::DayMatch, "1");
    show(dayEnter, userLevel() >= NationalLegue_Day::kOpeningLevel);
    show(dayLocked, userLevel() < NationalLegue_Day::kOpeningLevel);
    // Day matches move the entry to the top of the list; without them it goes last, at index 4
    // among five children.
    dayEntry->setSiblingIndex(hasMatches ? 0 : dayEntry->parent()->childCount() - 1);
}

void TrnmentMenu::Hide() {
    closeWindows();
    setActive(false);
}

// The exchange empties each member before its window is destroyed, so nobody can find a dying
// window through the hub.
void TrnmentMenu::closeWindows() {
    destroy(std::exchange(nationalTorMatchWin, {}));
    destroy(std::exchange(classicTorMatchWin, {}));
    hide(_TeamManament);
    hide(nationalLegue_Day);
}

NationalTorMatchWin& TrnmentMenu::implant_nationalTorMatchWin(NationalTorCtrl& tournament) {
    closeWindows();
    hide(ListRoot);
    national_ = &tournament;
    nationalTorMatchWin = openAbove<NationalTorMatchWin>("tournaments/National", menu().down_Menu->node());
    return *nationalTorMatchWin;
}

ClassicTorMatchWin& TrnmentMenu::implant_classicTorMatchWin(int type) {
    closeWindows();
    hide(ListRoot);
    classicType_ = type;
    classicTorMatchWin = instantiate<ClassicTorMatchWin>("tournaments/Classic", node());
    return *classicTorMatchWin;
}

// The first call needs an open national window to stand above. The panel then outlives that
// window, and keeps its place: a new window is inserted right above the down menu and pushes the
// panel one further up.
TeamManament& TrnmentMenu::teamPanel() {
    if (!_TeamManament) _TeamManament = openAbove<TeamManament>("TeamManament", nationalTorMatchWin->node());
    return *_TeamManament;
}

void TrnmentMenu::showDayMatches() {
    setActive(true);
    hide(ListRoot);
    show(nationalLegue_Day);
    setBack(BackType::TourRoot);
}

void TrnmentMenu::implant_DayMatch() {
    showDayMatches();
    nationalLegue_Day->init();
    AlarmHndlr::ins->OffAlarm(AlarmType::DayMatch);
}

// Explains a locked entry to a user below its level. Entry 2 opens sections 1 and 2 one after the
// other; entries 0 and 1 open section 0 and share the first classic tournament's level.
void TrnmentMenu::ShowInf(int X) {
    if (!canInfClic) return;
    // Only an opened popup sets the flag again, so a tap that opens nothing keeps it cleared.
    canInfClic = false;
    const bool national = X == kNationalInfo;
    if (X < 0 || X > kNationalInfo || userLevel() >= (national ? VNLCtrl->Minlevel : Tour1->Minlevel)) return;
    ShowInfNoCheck(X);
    if (national) openInfo(2);
}

void TrnmentMenu::ShowInfNoCheck(int X) {
    if (X < 0 || X > kNationalInfo) return;
    openInfo(X == kNationalInfo ? 1 : 0);
}

void TrnmentMenu::openInfo(int section) {
    ObjectPooling::ins->implant_InfTournoment(section, [this] { canInfClic = true; });
}

}  // namespace pertasa
