#include "game/tournaments/national_views.h"

#include "game/frame/badges.h"
#include "game/frame/sounds.h"
#include "game/tournaments/national_windows.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_widgets.h"

namespace pertasa {

using namespace tournaments;

PERTASA_SCRIPT(NationalTorResult);
PERTASA_SCRIPT(NationalTorView);
PERTASA_SCRIPT(NationalTorDetails);

namespace {

constexpr std::array kWorldCupTitles{"مرحله گروهی", "مرحله یک هشتم", "مرحله یک چهارم", "مرحله نیمه نهایی",
                                     "مرحله فینال"};
constexpr int kWorldCupFinalTab = 4;
/// The league's runner-up screen; the champion's follows it.
constexpr int kLeagueEndStage = 4;

}  // namespace

void NationalTorResult::bind(Binder& b) {
    b.field("RootPool", RootPool);
    b.action("close", &NationalTorResult::close);
}

void NationalTorResult::DrawMatch(const std::vector<Match>& list, NationalTorCtrl& ctrl) {
    _NationalTorCtrl = &ctrl;
    MatchShow::fill(*RootPool, list, ctrl.Myteam);
    setActive(true);
}

void NationalTorResult::close() {
    _NationalTorCtrl->EndResult();
    destroyNode();
}

void NationalTorView::bind(Binder& b) {
    b.field("leaguePage", leaguePage);
    b.field("worldCupPage", worldCupPage);
    b.field("endPage", endPage);
    b.field("title", title);
    b.field("cup", cup);
    b.field("cupName", cupName);
    b.action("close", &NationalTorView::close);
    b.action("GetGiftBtnClick", &NationalTorView::GetGiftBtnClick);
}

void NationalTorView::InitDor(int d, int rank, NationalTorCtrl& TorCtrl) {
    _NationalTorCtrl = &TorCtrl;
    const bool worldCup = TorCtrl.isWorldCup();
    // The league's end screens are stages of their own, and have no gift; the world cup's keep the first stage's.
    Last_dor = rank > 0 && !worldCup ? kLeagueEndStage + (rank == 1) : d;
    MyRank = rank;
    Node& page = *(rank > 0 ? endPage.at(rank - 1) : (worldCup ? worldCupPage : leaguePage).at(d));
    if (rank > 0) {
        if (const auto& music = Connector::ins->BackMusic) music->Pause();
        cup->setPicture(worldCup ? "cups/wc" : "cups/vnl");
        // The trophy's plate carries the name of the tournament it was won in.
        cupName->setText(trophyName(TorCtrl));
    }
    // The end screens keep the title that a new view has.
    if (!worldCup) title->setText("مرحله جدید");
    if (worldCup && rank <= 0) title->setText(kWorldCupTitles.at(d));
    page.setActive(true);
    TournamentPiece::drawAll(page, TorCtrl);
    setActive(true);
}

void NationalTorView::close() {
    _NationalTorCtrl->giveStageGift(Last_dor);
    destroyNode();
}

void NationalTorView::GetGiftBtnClick() {
    _NationalTorCtrl->CloseTor(MyRank - 1);
    // The closing deletes the tournament's team, so a stage gift would go to a team that is no more.
    destroyNode();
}

void NationalTorDetails::bind(Binder& b) {
    b.field("tab", tab);
    b.field("page", page);
    b.field("placePrize", placePrize);
    b.action("Select", &NationalTorDetails::select);
    b.action("close", [this] { destroyNode(); });
}

void NationalTorDetails::Init(NationalTorCtrl& TorCtrl) {
    _NationalTorCtrl = &TorCtrl;
    designEvent("VNL:DetailInit");
    for (int place = 0; place < std::ssize(placePrize); ++place) {
        const bag_prize_Node won = NationalTorCtrl::prizeFor(place);
        placePrize.at(place)->draw(
            {won.rW_Coin_UP, won.rW_Gem_UP, won.rW_eCash_UP, won.rW_maxCard_UP, won.rW_maxAction_UP});
        // Only the champion's gems are grouped by thousands.
        if (place > 0) placePrize.at(place)->writePlain(1, won.rW_Gem_UP);
    }
    const int stage = TorCtrl.CurLevel;
    select(stage <= 5 ? 0 : TorCtrl.isWorldCup() ? kWorldCupFinalTab : stage <= 8 ? 1 : 2);
    setActive(true);
}

void NationalTorDetails::select(int index) {
    for (int i = 0; i < std::ssize(tab); ++i) {
        tab.at(i)->setSelected(i == index);
        show(page.at(i), i == index);
    }
    TournamentPiece::drawAll(*page.at(index), *_NationalTorCtrl);
}

}  // namespace pertasa
