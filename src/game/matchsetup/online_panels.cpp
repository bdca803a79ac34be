/*
 * Fills and runs the two menu panels from which online duels start. Both go through the shared
 * open(), which writes the leaderboard numbers, locks stages by account level and shows the panel;
 * a tap on a stage hands its request type to the launcher. The serve-duel panel also keeps a stock
 * of practice duels in the local key-value store: train() takes one away, and an advert accepted
 * through MsgCallback puts three back. The stock is read from the store each time it is needed, so
 * there is no second copy to keep in step.
 */
#include "game/matchsetup/online_panels.h"

#include <fmt/core.h>

#include "engine/core/key_value_store.h"
#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/frame/back_button.h"
#include "game/frame/badges.h"
#include "game/frame/connector.h"
#include "game/frame/object_pooling.h"
#include "game/matchsetup/launcher.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/progress/profile_window.h"
#include "game/rewards/adverts.h"
#include "game/server/authorization.h"
#include "game/squad/my_player_menu.h"

namespace pertasa {

PERTASA_SCRIPT(Match_Online);
PERTASA_SCRIPT(Match_Online1v1);

namespace {

constexpr int kMatchesForAVideo = 3;
constexpr std::string_view kStockKey = "OpenSRVMacthCount", kRefillQuestion = "OpenMacth";

MainMenu& menu() {
    return *Connector::ins->mainMenu;
}

// A user with no entry in the store yet counts as having a full stock.
int practiceStock() {
    return store().getInt(kStockKey, Match_Online1v1::kFullStock);
}

// The pointer to member lets one function serve both the ball and the kit tab. Init comes before
// the click on the tab.
void openProfileTab(Ref<TowStatusBtn> Profile::*tab) {
    ObjectPooling::ins->implant_Profile([tab](Profile& window) {
        window.Init();
        (window.*tab)->btnClick();
        menu().topMenu->backBtn->ChegeStatus(BackBtn::BackType::online);
    });
}

}  // namespace

void OnlinePanel::bind(Binder& b) {
    b.field("DayPoint", DayPoint);
    b.field("DayRank", DayRank);
    b.field("WeakPoint", WeakPoint);
    b.field("WeakRank", WeakRank);
    b.field("Stages", Stages);
    b.action("Click", &OnlinePanel::Click);
    b.action("ChengeBall", &OnlinePanel::ChengeBall);
    b.action("ChengeShirt", &OnlinePanel::ChengeShirt);
    b.action("Sub", &OnlinePanel::Sub);
}

void OnlinePanel::open(std::initializer_list<int> stageLevels) {
    const profile& user = Authorization::INS->user;
    // A standing of -1 is written as 0.
    const auto write = [](Label& label, int standing) { label.setNumber(standing == -1 ? 0 : standing); };
    write(*DayPoint, user.KZL19_DayLeaderBoard);
    write(*DayRank, user.KZL19_DayLeaderBoard_rank);
    write(*WeakPoint, user.KZL19_WeakLeaderBoar);
    write(*WeakRank, user.KZL19_WeakLeaderBoar_Rank);
    // Levels pair with Stages by position, so the list must not be longer than Stages. With {0, 3,
    // 4}, a level 3 account has the first two open and the third locked, since 3 < 4.
    for (int stage = 0; const int level : stageLevels)
        Stages.at(stage++)->find("Lock")->setActive(UlmoraBackEnd::Ins->CurrentUser.level < level);
    menu().topMenu->backBtn->ChegeStatus(BackBtn::BackType::Home);
    setActive(true);
    Connector::ins->trainMsg->ClickSign();
}

void OnlinePanel::Click(int ID) {
    launcher().Request(ID);
}

void OnlinePanel::ChengeBall() {
    openProfileTab(&Profile::Ball);
}

void OnlinePanel::ChengeShirt() {
    openProfileTab(&Profile::Kit);
}

void OnlinePanel::Sub() {
    menu().myPlayerMenu->Init();
    menu().topMenu->backBtn->ChegeStatus(BackBtn::BackType::online);
}

void Match_Online::bind(Binder& b) {
    OnlinePanel::bind(b);
    b.action("Init", &Match_Online::Init);
}

void Match_Online::Init() {
    menu().ShowMatchAlarm(false);
    open({0, 3, 4});
}

void Match_Online1v1::bind(Binder& b) {
    OnlinePanel::bind(b);
    b.field("OpenMacthCount", OpenMacthCount);
    b.action("Init", &Match_Online1v1::Init);
    b.action("train", &Match_Online1v1::train);
}

void Match_Online1v1::Init() {
    open({0, 4});
    SetOpenMatch(0);
}

void Match_Online1v1::SetOpenMatch(int C) {
    // C may be negative, and 0 only refreshes the label. The refill is offered at a stock of 0, so
    // 0 + 3 brings it back to kFullStock.
    store().setInt(kStockKey, practiceStock() + C);
    OpenMacthCount->setText(fmt::format("بازی تمرینی  {}/{}", practiceStock(), kFullStock));
}

void Match_Online1v1::train() {
    if (practiceStock() <= 0) {
        return showMessage(kRefillQuestion,
                           " بازی تمرینی شما تمام شده\nبا دیدن ویدیو تبلیغاتی کوتاه 3 دست بازی تمرینی  بدست بیارید",
                           MsgBoxType::question, this, false);
    }
    launcher().Request(request_type::kPractice);
    SetOpenMatch(-1);
}

void Match_Online1v1::MsgCallback(const MsgResult& res) {
    if (res.Key == kRefillQuestion && res.Result) {
        ADSCtrl::ins->ShowAds(ADSCtrl::adstype::OpenMatch, *this, [this] { SetOpenMatch(kMatchesForAVideo); });
    }
}

}  // namespace pertasa
