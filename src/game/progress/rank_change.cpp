/*
 * Shows where the user stands on the day's board after a match and how far he has moved.
 * GetPrePoint() keeps his earlier rank, GetNowPoint() fetches the rows afterwards, and Init()
 * decides whether to draw them. Replies arrive later, so the fetch and the drawing may finish in
 * either order.
 */
#include "game/progress/rank_change.h"

#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/language.h"
#include "game/frame/loading.h"
#include "game/frame/message_box.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/match_summary.h"

namespace pertasa {

PERTASA_SCRIPT(ChangeLeaderBoard);

namespace {

/// The wins past the onboarding from which the board shows.
constexpr int kWinsForBoard = 7;

}  // namespace

void ChangeLeaderBoard::bind(Binder& b) {
    b.field("rows", _Scrollrect);
    b.action("Click", &ChangeLeaderBoard::Click);
}

void ChangeLeaderBoard::GetPrePoint() {
    // Reset before the request, so a failed fetch or a board without the user leaves -1, and his
    // row then marks no change.
    previousRank_ = -1;
    UlmoraLeaderBoard(UlmoraLeaderBoard::kDay).GetPlayersAroundMeInBackground(this, [this](const auto& around) {
        if (!around.Response.ok()) return hide(matchScreen()._Loading);
        for (const BoardStanding& standing : standingsOf(around)) {
            if (standing.isOwn()) previousRank_ = standing.rank;
        }
    });
}

void ChangeLeaderBoard::GetNowPoint() {
    // Emptied first, so that a draw before the reply shows no rows of an earlier match.
    DayAllRank.clear();
    show(matchScreen()._Loading);
    UlmoraLeaderBoard(UlmoraLeaderBoard::kDay).GetPlayersAroundMeInBackground(this, [this](const auto& around) {
        hide(matchScreen()._Loading);
        if (!around.Response.ok()) {
            return ObjectPooling::ins->implant_Gameplay_msgctrl()->ShowMessage("", localized("MSG_networkproblem"),
                                                                               MsgBoxType::warning, nullptr, true);
        }
        DayAllRank = standingsOf(around);
        // If Init() has already opened the board, the reply redraws it; if not, the rows wait for
        // the Draw() to come.
        if (node().isActive()) Draw();
    });
}

// With fewer than 7 wins the board is skipped and with more it opens directly. At exactly 7 a
// message comes first, and its callback sets the time scale to 1 before drawing.
void ChangeLeaderBoard::Init() {
    if (winsPastOnboarding() < kWinsForBoard) return Click();
    if (winsPastOnboarding() > kWinsForBoard) return Draw();
    coach().ShowOneTime("تبریک. با این برد 14 تا کاپ گرفتی\nتلاش کن تو لیگ روزانه جز برترین تیم ها بشی",
                        GamePlayOnboarding_Step::Msg, whileAlive([this] {
                            world().timeScale = 1;
                            Draw();
                        }));
    coach().Dim->setActive(true);
}

void ChangeLeaderBoard::Draw() {
    setActive(true);
    // Draw() can run twice for one match, so the old rows go first or they would appear double.
    _Scrollrect->content().destroyChildren();
    int own = 0;
    for (std::size_t i = 0; i < DayAllRank.size(); ++i) {
        const auto row = instantiate<LeaderBoardObject>("progress/BoardRow", _Scrollrect->content());
        row->Init(DayAllRank.at(i));
        // The earlier rank is known for the user alone, so the other rows get no comparison.
        if (!DayAllRank.at(i).isOwn()) continue;
        row->syncPrev(previousRank_);
        own = static_cast<int>(i);
    }
    if (!DayAllRank.empty()) _Scrollrect->setPosition(static_cast<float>(own) / static_cast<float>(DayAllRank.size()));
}

void ChangeLeaderBoard::Click() {
    setActive(false);
    summary().Back();
}

}  // namespace pertasa
