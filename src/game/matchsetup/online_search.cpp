/*
 * Draws the window a duel passes through, from the search to the opponent found and then the
 * result, with one half for each team. Show, FindOpp and showResult each begin with showView,
 * which resets the window, and then fill in halves, buttons and sound. Much of what they draw is
 * read from the launcher and from the realtime client's lasttype, so those have to be set before
 * the call. Back depends on InEnd: after a result it leaves for a menu and destroys the window,
 * while before that it can only cancel a practice search. Acc turns a friend's invitation into a
 * search.
 */
#include "game/matchsetup/online_search.h"

#include <fmt/core.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/scene/binder.h"
#include "engine/ui/button.h"
#include "game/frame/back_button.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/message_box.h"
#include "game/frame/node_helpers.h"
#include "game/frame/rate_us.h"
#include "game/frame/resource_ctrl.h"
#include "game/frame/sounds.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/prize_window.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/rewards/bag_system.h"
#include "game/server/authorization.h"
#include "game/server/realtime_client.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

PERTASA_SCRIPT(OnlineSearchObj);
PERTASA_SCRIPT(OnlineSeacrh);
PERTASA_SCRIPT(MathsRuls);

namespace {

void showNote(Node& note, std::string_view text) {
    note.setActive(true);
    note.getInTree<Label>()->setText(text);
}

}  // namespace

void OnlineSearchObj::bind(Binder& b) {
    b.field("WinGlow", WinGlow);
    b.field("WinText", WinText);
    b.field("SearchLogo", SearchLogo);
    b.field("levelStar", levelStar_);
    b.field("Level", Level);
    b.field("Name", Name);
    b.field("Coin", Coin);
    b.field("CoinLine", coinLine_);
    b.field("Logo", Logo);
}

void OnlineSearchObj::DrawTeam(const teamdata& t, int accountLevel) {
    showWinner(false);
    Logo->setPicture(ResourceCtrl::GetLogo(t.logoid));
    Name->setText(t.teamname);
    Level->setNumber(accountLevel);
    levelStar_->setActive(true);
}

void OnlineSearchObj::DrawNull() {
    // This also puts the search logo out, so it has to run before the logo is turned on below.
    showWinner(false);
    Logo->setPicture(nullptr);
    Name->setText("?");
    levelStar_->setActive(false);
    setCoin("");
    SearchLogo->setActive(true);
}

void OnlineSearchObj::DrawLoss() {
    showWinner(false);
    setCoin("0");
}

// An empty text hides the coin line as well, while the "0" of a loss keeps it visible.
void OnlineSearchObj::setCoin(std::string_view text) {
    Coin->setText(text);
    coinLine_->setActive(!text.empty());
}

void OnlineSearchObj::showWinner(bool won) {
    WinGlow->setActive(won);
    WinText->setActive(won);
    SearchLogo->setActive(false);
}

void OnlineSeacrh::bind(Binder& b) {
    b.field("AS", AS);
    b.field("title", title_);
    b.field("Team1", Team1);
    b.field("Team2", Team2);
    b.field("CenterCoin", CenterCoin);
    b.field("Value", stake_);
    b.field("FindCoin", FindCoin);
    b.field("OPPIsOffline", OPPIsOffline);
    b.field("MyIsOffline", MyIsOffline);
    b.field("DayRank", dayRank_);
    b.field("rankArrow", rankArrow_);
    b.field("Ranktxt", Ranktxt);
    b.field("RanKDifftxt", RanKDifftxt);
    b.field("Back", back_);
    b.field("2ble", double_);
    b.field("2bleBack", doubleBack_);
    b.action("Back", &OnlineSeacrh::Back);
    b.action("Ads", &OnlineSeacrh::Ads);
    b.action("Acc", &OnlineSeacrh::Acc);
}

void OnlineSeacrh::showView(std::string_view title, std::string_view animation) {
    // Each view starts as not final. showResult sets the flag again after this call and before
    // showButtons, which reads it to decide whether Back reacts.
    InEnd = false;
    node().moveToFront();
    setActive(true);
    title_->setText(title);
    node().get<Animator>()->play(animation);
    // A rank or a note set before a view is drawn is hidden again here, so SetRank, OppMsg and
    // MyMsg have to follow the view.
    for (const auto& part : {dayRank_, FindCoin, OPPIsOffline, MyIsOffline}) part->setActive(false);
}

void OnlineSeacrh::showButtons(bool back, bool doubleOffer) {
    back_->setActive(back);
    // Only a practice search can be left.
    back_->get<Button>()->setInteractable(InEnd || launcher().SrvOpenMath);
    double_->setActive(doubleOffer);
    doubleBack_->setActive(doubleOffer);
}

void OnlineSeacrh::playSound(std::string_view clip, bool loop) {
    AS->loops = loop;
    AS->play(findClip(clip));
}

void OnlineSeacrh::Show() {
    world().timeScale = 1;
    Connector::ins->BackMusic->Pause();
    // Acc hands the invitation's id to the server before it calls Show, so the id is no longer
    // needed by now.
    MyReqID.clear();
    showView("در جستجوی حریف", "start");
    CenterCoin->setActive(false);
    Team1->DrawTeam(Authorization::INS->user.MyTeam, UlmoraBackEnd::Ins->CurrentUser.level);
    Team2->DrawNull();
    showButtons(true, false);
    playSound("search", true);
}

void OnlineSeacrh::FindOpp() {
    showView("حریف پیدا شد", "find");
    const bool forCoins = UlmoraRealTimeClient::ins->lasttype < request_type::kFirstClassic;
    CenterCoin->setActive(true);
    FindCoin->setActive(forCoins);
    stake_->setNumber(forCoins ? friendlyCoins() : 0);
    if (UlmoraRealTimeClient::ins->lasttype == request_type::kRobot) {
        drawNationalFixture();
    } else {
        Team2->DrawTeam(launcher().LastTeam, launcher().LastUser.level);
    }
    showButtons(false, false);
    playSound("found", false);
}

// The computer's team meets the national squad, each on its side of the user's next fixture.
void OnlineSeacrh::drawNationalFixture() {
    // Without a running tournament or a next fixture, the method returns and leaves both halves as
    // they were.
    const Ref<NationalTorCtrl> tournament = Connector::ins->mainMenu->root_Tour->runningNational();
    if (!tournament) return;
    const Match fixture = tournament->FindMyMatch(true);
    if (fixture.matchid == -1) return;
    // If the user's team is at home, it goes to Team1 and the computer's team to Team2; if it
    // plays away, the two change places.
    const bool atHome = fixture.home == tournament->Myteam;
    (atHome ? Team1 : Team2)->DrawTeam(tournament->MyTeamData, UlmoraBackEnd::Ins->CurrentUser.level);
    (atHome ? Team2 : Team1)->DrawTeam(launcher().LastTeam, launcher().LastUser.level);
}

void OnlineSeacrh::HomeWin() {
    // The offer to double the prize depends on chance and on the type of the duel. AwayWin never
    // makes it.
    const bool lucky = rng().range(0, 4) == 0;
    showResult(true, lucky && UlmoraRealTimeClient::ins->lasttype <= 1);
}

void OnlineSeacrh::AwayWin() {
    showResult(false, false);
}

void OnlineSeacrh::showResult(bool homeWon, bool offersDouble) {
    showView("نتیجه بازی", "find");
    InEnd = true;
    (homeWon ? Team1 : Team2)->DrawWin();
    (homeWon ? Team2 : Team1)->DrawLoss();
    // The offer takes the place of the plain Back button. Ads(false) brings that button back.
    showButtons(!offersDouble, offersDouble);
    playSound("prize", false);
}

// A lower number is a better place. Going from 12 to 9 gives 3, shown as "+3" in green with the up
// arrow; from 9 to 12 gives "-3" in red. A Prev of 0 or less means there was no place to compare,
// and nothing is shown.
void OnlineSeacrh::SetRank(int Prev, int Now) {
    if (Prev <= 0) return;
    const int gained = Prev - Now;
    dayRank_->setActive(true);
    Ranktxt->setNumber(Now);
    RanKDifftxt->setText(gained == 0 ? "0" : fmt::format("{:+}", gained));
    RanKDifftxt->color = gained > 0 ? Color::rgb(0x62dc5c) : gained < 0 ? Color::rgb(0xff5d73) : Color{};
    rankArrow_->setPicture(gained > 0 ? "icons/arrow-up" : gained < 0 ? "icons/arrow-down" : "icons/equal");
}

void OnlineSeacrh::OppMsg(std::string_view S) {
    showNote(*OPPIsOffline, S);
}

void OnlineSeacrh::MyMsg(std::string_view S) {
    showNote(*MyIsOffline, S);
}

void OnlineSeacrh::Ads(bool start) {
    if (!start) showButtons(true, false);
}

void OnlineSeacrh::Back() {
    if (!InEnd) {
        if (launcher().SrvOpenMath) launcher().Cansel();
        return;
    }
    MainMenu& menu = *Connector::ins->mainMenu;
    // When this returns true, the window stays open and none of the steps below run.
    if (menu.CheckLevelUp()) return;
    Connector::ins->BackMusic->Play();
    RateUs::Ins->CheckForLine();
    const int type = UlmoraRealTimeClient::ins->lasttype;
    // Classic duels lead back to the ladder if it exists; otherwise, and for other types, the way
    // out is the main menu.
    const Ref<ClassicTorMatchWin> ladder = menu.root_Tour->classicTorMatchWin;
    if ((type == request_type::kFirstClassic || type == request_type::kSecondClassic) && ladder) {
        show(menu.root_Tour);
        menu.topMenu->backBtn->ChegeStatus(BackBtn::BackType::TourRoot);
        ladder->HHH();
    } else {
        menu.GoMain();
    }
    bags().playPendingFlyIn();
    destroyNode();
}

void OnlineSeacrh::Acc() {
    if (!UlmoraRealTimeClient::ins->IsConnect) return showWarning("ارتباط با سرور برقرار نیست");
    menuLoading().StartLoading();
    // The server arranges the duel before it answers.
    launcher().AwaitInvitedDuel();
    UlmoraRealTimeClient::ins->Accept_FriendlyMatch(
        MyReqID, [self = Ref<OnlineSeacrh>(this)](const std::string& answer) {
            endLoading();
            if (self) self->Show();
            // A refused invitation is answered with the reason.
            launcher().InvitationAnswered(Json::parse(answer)[0].asString() == "ok");
        });
}

void MathsRuls::bind(Binder& b) {
    b.field("Counter", Counter);
    b.field("HomeText", HomeText);
    b.field("AwayText", AwayText);
    b.field("Ruls", Ruls);
    b.field("MyIQ", MyIQ);
    b.field("OppIQ", OppIQ);
    b.field("OppOstan", OppOstan);
    b.field("OppCity", OppCity);
    b.field("OppSex", OppSex);
}

}  // namespace pertasa
