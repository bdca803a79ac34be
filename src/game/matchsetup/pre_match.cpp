/*
 * Drives the two screens shown before a match: first the teams, rules and prizes, then the
 * line-ups with the button that starts it. ShowBaseLayer, HndlChallange and ShowH2hMath each
 * choose the home team, go through open() for the common part, and then draw their own prizes.
 * Click on the first screen hands over to PreMatch_Player::init, which reads the opponent, match
 * type and tint back through the main menu's preMath. PreMatch_Player::Click ends the path: it
 * checks the line-up for injuries, closes both screens and picks the start call by match type.
 */
#include "game/matchsetup/pre_match.h"

#include <ranges>

#include <fmt/core.h>

#include "engine/core/key_value_store.h"
#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "game/frame/back_button.h"
#include "game/frame/badges.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/message_box.h"
#include "game/frame/resource_ctrl.h"
#include "game/match/match_scene.h"
#include "game/match/story_target.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/prize_window.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/modes/story.h"
#include "game/progress/profile_window.h"
#include "game/progress/season.h"
#include "game/records/remote_config.h"
#include "game/records/segments.h"
#include "game/server/authorization.h"
#include "game/squad/arrange.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

PERTASA_SCRIPT(TeamBanner);
PERTASA_SCRIPT(CompareIco);
PERTASA_SCRIPT(PreMatch);
PERTASA_SCRIPT(PreMatch_Player);

namespace {

using BackType = BackBtn::BackType;

constexpr int kSecondsStep = 5;

MainMenu& menu() {
    return *Connector::ins->mainMenu;
}

// Mode and lock are set together, so that a lock left by the previous screen does not carry over
// to the next one.
void setBackButton(BackType mode, bool hidden) {
    menu().topMenu->backBtn->ChegeStatus(mode);
    menu().topMenu->backBtn->Lock(hidden);
}

// Call this only while a national tournament is running, since the result of runningNational() is
// dereferenced directly.
NationalTorCtrl& nationalTournament() {
    return *menu().root_Tour->runningNational();
}

// Builds the rules text. In the texts that depend on points, "#" stands for the match type's point
// limit: with a limit of 15, "#" is shown as "15".
std::string rulesOf(MatchType type) {
    const auto withPoints = [type](std::string_view text) {
        return replaceAll(text, "#", std::to_string(Connector::ins->GetMachPoint(type)));
    };
    // Tested before the win status, so a national match gets its own text whatever
    // GetMatchWinStatus says of it.
    if (type == MatchType::National) {
        return withPoints(
            "بازي در 3 ست برگزار ميشود\n2 اختلاف ست براي پيروزي در مسابقه\nهر ست # امتياز\n"
            "2 اختلاف امتياز براي پيروزي در هر ست");
    }
    switch (Connector::ins->GetMatchWinStatus(type)) {
        case MatchWinStatus::Set: return "هر تیمی که زودتر پیروز 3 ست شود برنده مسابقه میشود";
        case MatchWinStatus::Point:
            return withPoints(
                "هر تیمی زودتر به امتیاز # برسد برنده مسابقه میشود تیم برنده باید حداقل 2 امتیاز بیشتر از تیم دیگر "
                "داشته باشد");
        // Each status other than Set and Point is described as a timed match: 120 seconds, and 30
        // more on a tie.
        default:
            return "زمان هر بازي 120 ثانيه مفيد ميباشد\nهر تيمي که بيشترين امتياز را کسب کند برنده مسابقه ميشود\n"
                   "در صورت تساوي 30 ثانيه اضافه ميشود";
    }
}

}  // namespace

void TeamBanner::bind(Binder& b) {
    b.field("logo", logo_);
    b.field("nam", name_);
    b.field("rate", rateBack_);
    b.field("value", rate_);
}

// The rating is computed once, so the number and the picture behind it agree.
void TeamBanner::show(teamdata& team) {
    const int rating = team.Overal();
    logo_->setPicture(ResourceCtrl::GetLogo(team.logoid));
    name_->setText(team.teamname);
    rateBack_->setPicture(ResourceCtrl::Get_RateBack(rating));
    rate_->setNumber(rating);
}

// The children are taken by position, so their order in the layout matters: "greater", "equal",
// "less". Exactly one is shown; for 80 against 75 it is child 0.
void CompareIco::init(int x, int y) {
    node().child(0)->setActive(x > y);
    node().child(1)->setActive(x == y);
    node().child(2)->setActive(x < y);
}

void PreMatch::bind(Binder& b) {
    b.field("myTeam", myTeam_);
    b.field("oppTeam", oppTeam_);
    b.field("AllTargetNode", AllTargetNode);
    b.field("titleimg", titleimg);
    b.field("tint", tint_);
    b.field("Tile", Tile);
    b.field("h2htip", txt);
    b.field("energy", energy_);
    b.field("Timer", Timer);
    b.field("time", time_);
    b.field("gift", gift_);
    b.field("prizes", prizes_);
    b.field("story_Playbtn", storyPlay_);
    b.field("h2h_Playbtn", play_);
    b.action("Click", &PreMatch::Click);
    b.action("Up", &PreMatch::Up);
    b.action("Down", &PreMatch::Down);
}

// Returns a reference, not a copy: without a given team, changes made through it reach the user's
// own team. A reference to the given team must not be kept past the next screen opening, which
// resets or replaces givenHome_.
teamdata& PreMatch::hometeam() {
    return givenHome_ ? *givenHome_ : Authorization::INS->user.MyTeam;
}

// PreMatch_Player::init asks for this too, so both screens of one match have the same colour.
Color PreMatch::tint() const {
    return MyType == PreMathType::H2h ? Color::rgb(0xd92643, 0.22f) : Color::rgb(0x0fa8b4, 0.12f);
}

// The part that all kinds of match share. givenHome_ must be settled before the call, because the
// left banner is drawn from hometeam(). Story targets, time and the story button are cleared or
// hidden here, so a caller that needs them must set them afterwards.
void PreMatch::open(PreMathType kind, MatchType type, const teamdata& opponent, std::string_view title) {
    MyType = kind;
    matchType = type;
    // The caller may pass LastTeam itself, to open the screen again for the same opponent; cloning
    // a team onto itself is skipped.
    if (&opponent != &LastTeam) LastTeam.Clone(opponent);
    preMatch_Player = menu().preMathPlayer;
    myTeam_->show(hometeam());
    oppTeam_->show(LastTeam);
    tint_->color = tint();
    for (const auto& bar : titleimg)
        bar->setPicture(kind == PreMathType::H2h ? "ui/ribbon-red" : "ui/ribbon-turquoise");
    Tile->setText(title);

    const bool isStory = kind == PreMathType::Story;
    txt->setActive(!isStory);
    if (!isStory) txt->setText(rulesOf(type));
    story_target::fill(AllTargetNode, {});
    time_->setActive(false);
    storyPlay_->setActive(false);
    play_->setActive(!isStory);
    energy_->setNumber(Story::MatchEnergy);
    setActive(true);
}

// Drops a home team given for an earlier match; otherwise hometeam() would go on returning it
// instead of the user's team.
void PreMatch::ShowBaseLayer(const teamdata& t, MatchType MTypy, bool hometeamIsMy) {
    givenHome_.reset();
    showBaseLayer(t, MTypy, hometeamIsMy);
}

// The copy is finished before givenHome_ is assigned, so `htem` may refer to the team already held
// there.
void PreMatch::ShowBaseLayer(const teamdata& t, const teamdata& htem, MatchType MTypy, bool hometeamIsMy) {
    teamdata home;
    home.Clone(htem);
    givenHome_ = std::move(home);
    showBaseLayer(t, MTypy, hometeamIsMy);
}

void PreMatch::showBaseLayer(const teamdata& t, MatchType type, bool hometeamIsMy) {
    HometeamIsMy = hometeamIsMy;
    const bool isNational = type == MatchType::National;
    // Only a national match leaves the back button unlocked; for the others it stays locked until
    // a later step releases it.
    setBackButton(isNational ? BackType::NationalTor : BackType::Home, !isNational);
    open(PreMathType::baseLayer, type, t, "قانون");
    DrawBaseLayerGift();
    if (type == MatchType::Classic)
        store().setInt(fmt::format("SetLast_Classic_{}", menu().root_Tour->runningClassicType()), 1);
    // With no win beyond the onboarding, the user does not see this screen: the lock set above is
    // released and the match starts at once.
    if (winsPastOnboarding() > 0) return;
    menu().topMenu->backBtn->Lock(false);
    setActive(false);
    launcher().GoBaceLayerMatch();
}

// An empty list hides the whole gift area, which is how classic and day matches show no prizes.
void PreMatch::DrawBaseLayerGift() {
    if (matchType == MatchType::Classic || matchType == MatchType::DayMatch) return showPrizes({});
    if (matchType == MatchType::National)
        return showPrizes({{"cash", ExtensionMethods::plus(config().FindConfigInt("VNL_eCash", kEventCashPrize))}});
    // The season row gets an empty text when the last season is not active, and showPrizes then
    // leaves that row hidden.
    showPrizes({{"coin", ExtensionMethods::plus(friendlyCoins())},
                {"season", lastSeason().isActive ? ExtensionMethods::plus(kSeasonScore) : ""},
                {"cup", ExtensionMethods::plus(kWinCups)}});
}

// The order matters: LastSelStep is set before DrawGift, which reads it, and the targets and time
// are filled after open(), which has just cleared them.
void PreMatch::HndlChallange(const StoryStep& tmp, const teamdata& t, int LastselStep) {
    givenHome_.reset();
    HometeamIsMy = true;
    LastSelStep = LastselStep;
    stepSeconds_ = tmp.time;
    setBackButton(BackType::StoryMode, false);
    open(PreMathType::Story, MatchType::story, t, "شرط ستاره ها");
    DrawGift();
    story_target::fill(AllTargetNode, tmp);
    Timer->setText(std::to_string(tmp.time));
    time_->setActive(tmp.type != "set");
    // The user may play the steps already passed and the next one: with a saved step of 4, levels
    // up to 5 get the button and level 6 does not.
    storyPlay_->setActive(menu().storymode->myStoryDATA.step + 1 >= tmp.level);
}

void PreMatch::DrawGift() {
    const MatchPrizes prizes = storyPrizes(LastSelStep);
    showPrizes({{"coin", std::to_string(prizes.WinCoin)}, {"cash", std::to_string(prizes.WinEcash)}});
}

// `goMath` is only stored here; PreMatch_Player::Click runs it later through Go_H2H_Math. It must
// not be empty, as calling an empty std::function throws.
void PreMatch::ShowH2hMath(const teamdata& t, int keys, std::function<void()> goMath) {
    static const std::vector kCupsByLevel{3, 3, 5, 7, 9, 11, 12, 14, 15, 16, 18, 20};
    givenHome_.reset();
    HometeamIsMy = true;
    goH2h_ = std::move(goMath);
    setBackButton(BackType::H2h, false);
    open(PreMathType::H2h, MatchType::H2H, t, "قوانین بازی");
    showPrizes(
        {{"key", std::to_string(keys)},
         {"cup", std::to_string(ExtensionMethods::ZeroPick(kCupsByLevel, UlmoraBackEnd::Ins->CurrentUser.level))}});
}

// All rows are switched off first, so that one shown for an earlier match does not linger when
// this list leaves it out. Each name must match a row in the layout, because the row found is used
// directly.
void PreMatch::showPrizes(const std::vector<std::pair<std::string_view, std::string>>& amounts) {
    gift_->setActive(!amounts.empty());
    for (const auto& row : prizes_->children()) row->setActive(false);
    for (const auto& [name, amount] : amounts) {
        const Ref<Node> row = prizes_->find(name);
        row->setActive(!amount.empty());
        row->getInTree<Label>()->setText(amount);
    }
}

void PreMatch::Click() {
    setActive(false);
    preMatch_Player->init();
}

// What the user typed counts only if it is a positive number. Otherwise the step's own time
// applies, so a field holding "0" on a 60-second step gives 60.
int PreMatch::storySeconds() const {
    const int typed = parseInt(Timer->text()).value_or(0);
    return typed > 0 ? typed : stepSeconds_;
}

void PreMatch::Up() {
    Timer->setText(std::to_string(storySeconds() + kSecondsStep));
}

// The result does not go below one step: 8 - 5 = 3 is raised to 5. A value of 0, which
// storySeconds() would read as the step's full time, therefore cannot come from this button.
void PreMatch::Down() {
    Timer->setText(std::to_string(std::max(storySeconds() - kSecondsStep, kSecondsStep)));
}

void PreMatch_Player::bind(Binder& b) {
    b.field("compare", compare);
    b.field("arrMyTeam", arrMyTeam);
    b.field("arrOppTeam", arrOppTeam);
    b.field("editor", _Arrange);
    b.field("tint", tint_);
    b.field("view", view_);
    b.field("ViewImg", ViewImg);
    b.field("ArrangeImg", ArrangeImg);
    b.field("energy", energy_);
    b.field("story_Playbtn", storyPlay_);
    b.field("h2h_Playbtn", play_);
    b.action("Tab", &PreMatch_Player::Tab);
    b.action("GotoClothes", &PreMatch_Player::GotoClothes);
    b.action("Click", &PreMatch_Player::Click);
}

// Takes its data from the first screen, so one of that screen's opening methods must have run
// before.
void PreMatch_Player::init() {
    PreMatch& before = *menu().preMath;
    teamdata& opponent = before.LastTeam;
    setBackButton(BackType::PreMath, false);
    setActive(true);
    // When both home shirts have the same colour, the opponent changes to its away shirt. The swap
    // is made in LastTeam itself, so it lasts beyond this drawing, and it comes before arrOppTeam
    // is given the team.
    if (metaDataHndlr::GetKitColor(before.hometeam().homeshirt) == metaDataHndlr::GetKitColor(opponent.homeshirt))
        std::swap(opponent.homeshirt, opponent.awayshirt);
    tint_->color = before.tint();
    energy_->setNumber(Story::MatchEnergy);
    arrOppTeam->Init(opponent, opponent.players);
    GoView();
}

// The editor changes the tournament's own squad, of which the pre-match screen has a copy.
teamdata& PreMatch_Player::currentHomeTeam() {
    PreMatch& before = *menu().preMath;
    // Only the players are brought up to date; name, logo and shirts stay as they were given.
    // GoView and Click both come through here, so each sees the latest edits.
    if (before.matchType == MatchType::National) before.hometeam().players = nationalTournament().MyTeamData.players;
    return before.hometeam();
}

// Draws the home side and the rating sign afresh each time, so changes made in the editor show on
// return to this tab.
void PreMatch_Player::GoView() {
    teamdata& home = currentHomeTeam();
    showTab(false);
    arrMyTeam->Init(home, home.players);
    compare->init(home.Overal(), menu().preMath->LastTeam.Overal());
}

void PreMatch_Player::GoArrange() {
    showTab(true);
    if (menu().preMath->matchType != MatchType::National) return _Arrange->Init(false);
    NationalTorCtrl& tournament = nationalTournament();
    _Arrange->InitForNation(tournament.Myteam, tournament.MyTeamData, tournament.MyTeamArange);
}

// The start button is chosen again on each call, since the same screen serves story and other
// matches: exactly one of the two is shown.
void PreMatch_Player::showTab(bool editing) {
    const bool isStory = menu().preMath->MyType == PreMatch::PreMathType::Story;
    view_->setActive(!editing);
    _Arrange->setActive(editing);
    ViewImg->find("on")->setActive(!editing);
    ArrangeImg->find("on")->setActive(editing);
    storyPlay_->setActive(isStory);
    play_->setActive(!isStory);
}

void PreMatch_Player::Tab(int index) {
    if (index == 0) GoView();
    if (index == 1) GoArrange();
}

void PreMatch_Player::GotoClothes() {
    menu().GoTo_Inf("", [] {
        Connector::ins->MenuRoot->getInTree<Profile>()->Kit->btnClick();
        // Set last, so this mode holds even if the button click before it changes the back button.
        setBackButton(BackType::PanelUpdateArrange, false);
    });
}

void PreMatch_Player::Click() {
    // Only the first arange::kSize players are on court. An injured player on the bench does not
    // stop the match, and moving one there in the editor clears the way.
    const auto starters = currentHomeTeam().players | std::views::take(arange::kSize);
    if (std::ranges::any_of(starters, [](const PlayerPtr& card) { return card->Injury.isInjuty(); }))
        return showMessage("", "در ترکیب تیم شما بازیکن مصدوم وجود دارد", MsgBoxType::warning, this, false);

    // Nothing is closed before the injury check has passed, so after the warning the user is still
    // on this screen and can change the line-up.
    PreMatch& before = *menu().preMath;
    setActive(false);
    before.setActive(false);
    menu().topMenu->backBtn->Lock(false);
    switch (before.matchType) {
        case MatchType::National: return launcher().GoNationalMatch();
        case MatchType::Friendly: return launcher().GoBaceLayerMatch();
        case MatchType::Classic: return launcher().GoClassicMatch();
        case MatchType::DayMatch: return launcher().GoDayMatch();
        case MatchType::H2H: return before.Go_H2H_Math();
        case MatchType::story: return menu().storymode->ClickMatch();
        case MatchType::Online: return;
    }
}

}  // namespace pertasa
