/*
 * Shows one of three boards, day, week or total, with the user's own place and the winners of the
 * previous period. A tab calls select, which stores the board in board_ and starts Total and,
 * except on the total board, Yesterday. Top lists are kept in fetched_ until the next Init, while
 * the own place and the winners are asked for each time. Replies pass through whileChosen, so one
 * for a board that is no longer chosen draws nothing. Rows appear one per frame, and EndDraw keeps
 * select shut until they are done.
 */
#include "game/progress/leaderboard.h"

#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/back_button.h"
#include "game/frame/badges.h"
#include "game/frame/extension_methods.h"
#include "game/frame/loading.h"
#include "game/frame/message_box.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_information.h"

namespace pertasa {

using namespace menus;
using ExtensionMethods::ToSymbolic;

PERTASA_SCRIPT(LeaderBoardObject);
PERTASA_SCRIPT(YesterDayRank);
PERTASA_SCRIPT(LeaderBoardMenu);

namespace {

constexpr Color kUnchanged = Color::rgb(0x1a4f95), kRisen = Color::rgb(0x1d5a1f), kFallen = Color::rgb(0x861d21);
/// The rows after the user's that are in view above the bottom of the list.
constexpr int kRowsBelowOwn = 5;
/// Any place after the third.
constexpr int kAnyOtherPlace = 4;

/// The pictures of the first three places, and one for every other place.
const Picture* plateOf(int rank) {
    // Ranks 1, 2 and 3 give pictures 0, 1 and 2, and later ranks give 3. A rank below 1 clamps to
    // the winner's picture as well.
    return findPicture(fmt::format("cards/rank-{}", std::clamp(rank - 1, 0, 3)));
}

}  // namespace

float boardScrollPosition(int ownIndex, int rows) {
    // For the user at index 20 of 100 rows this is 1 - 25 / 100 = 0.75. rows must not be 0;
    // drawRows starts addRows only for a filled list.
    return 1 - static_cast<float>(ownIndex + kRowsBelowOwn) / static_cast<float>(rows);
}

bool BoardStanding::isOwn() const {
    return userid == UlmoraBackEnd::Ins->CurrentUser.UserId;
}

std::vector<BoardStanding> standingsOf(const UlmoraLeaderBoardResponse& response) {
    std::vector<BoardStanding> standings;
    standings.reserve(response.AllRank.size());
    for (const UlmoraLeaderBoardRank& row : response.AllRank) {
        // The order here must match the fields of BoardStanding, which are filled by position.
        standings.push_back({row.rank, row.score, row.level, row.userid, row.username, row.MyTeam.logoid});
    }
    return standings;
}

void LeaderBoardObject::bind(Binder& b) {
    b.field("Rank", Rank);
    b.field("Name", Name);
    b.field("Score", Score);
    b.field("Level", Level);
    b.field("logo", logo);
    b.field("RankBack", RankBack);
    b.field("tint", tint_);
    b.field("Diff", Diff);
    b.field("diff", diff_);
    b.field("up", up_);
    b.field("down", down_);
    b.field("eq", eq_);
    b.action("profile", &LeaderBoardObject::profile);
}

void LeaderBoardObject::Init(const BoardStanding& row, bool TopRow) {
    userId_ = row.userid;
    rank_ = row.rank;
    Rank->setNumber(row.rank);
    RankBack->setPicture(plateOf(rank_));
    Score->setText(ToSymbolic(row.score));
    showClub(row.username, row.logoid, row.level, row.isOwn());
    // Odd places are a shade lighter, except in the fixed row of the user's own place.
    tint_->color = Color::rgb(0, rank_ % 2 != 0 && !TopRow ? 0.8f : 0.9f);
}

void LeaderBoardObject::InitNull() {
    // An empty id makes profile do nothing for this row.
    userId_.clear();
    rank_ = 0;
    Rank->setText("-");
    // A club without a place wears the plate of every other place, not the winner's.
    RankBack->setPicture(plateOf(kAnyOtherPlace));
    Score->setText("0");
    showClub("", user().MyTeam.logoid, userLevel(), true);
}

// An own row takes its name from the user's team and ignores the name passed in, which is why
// InitNull can pass an empty one.
void LeaderBoardObject::showClub(const std::string& name, const std::string& logoId, int level, bool own) {
    Name->setText(own ? "(تیم شما) " + user().MyTeam.teamname : name);
    logo->setPicture(ResourceCtrl::GetLogo(logoId));
    Level->setNumber(level);
}

// Call it after Init, which sets rank_ and a tint that this replaces. A smaller rank is better:
// from 12 to 9 gives gained = 3, the up mark and the risen colour. A negative Prev leaves the row
// untouched.
void LeaderBoardObject::syncPrev(int Prev) {
    if (Prev < 0) return;
    const int gained = Prev - rank_;
    Diff->setActive(true);
    up_->setActive(gained > 0);
    down_->setActive(gained < 0);
    eq_->setActive(gained == 0);
    diff_->setText(gained == 0 ? "" : std::to_string(std::abs(gained)));
    tint_->color = gained > 0 ? kRisen : gained < 0 ? kFallen : kUnchanged;
}

void LeaderBoardObject::profile() {
    // The profile opens in the menu, which cannot be seen from a match.
    if (!userId_.empty() && home().node().isActiveInTree()) Authorization::INS->GetOtherTeamProfile(userId_);
}

void YesterDayRank::bind(Binder& b) {
    b.field("Logo", Logo);
    b.field("RankBack", RankBack);
    b.field("Name_txt", Name_txt);
    b.field("Point_txt", Point_txt);
    b.field("place", place_);
    b.action("profile", &YesterDayRank::profile);
}

void YesterDayRank::Draw(const Json& winner) {
    UlmoraUser account;
    account.FromJson(winner["user"]);
    myuserid = account.UserId;
    const Json& standing = winner["rank"];
    // The winners' rank counts from 0, so 0 becomes place 1; the clamp keeps the place from 1 to
    // 999.
    const int place = std::clamp(standing["rank"].asInt(), 0, 998) + 1;
    place_->setNumber(place);
    RankBack->setPicture(plateOf(place));
    Point_txt->setText(ToSymbolic(standing["Point"].asInt()));
    Name_txt->setText(standing["userName"].asString());
    Logo->setPicture(ResourceCtrl::GetLogo(winner["logoid"].asString()));
    setActive(true);
}

void YesterDayRank::profile() {
    Authorization::INS->GetOtherTeamProfile(myuserid);
}

void LeaderBoardMenu::bind(Binder& b) {
    b.field("cup", cup);
    b.field("prevTopTilte", prevTopTilte);
    b.field("PREV", PREV);
    b.field("noRows", noRows_);
    b.field("noWinners", noWinners_);
    b.field("bag", bags_);
    b.field("AllYesterDayObj", AllYesterDayObj);
    b.field("myrank", myrank);
    b.field("SR", SR);
    b.field("DayBtn", DayBtn);
    b.field("WeakBtn", WeakBtn);
    b.field("TotalBtn", TotalBtn);
    b.action("Init", &LeaderBoardMenu::Init);
    b.action("ClickBag", &LeaderBoardMenu::ClickBag);
}

template <class Handler>
auto LeaderBoardMenu::whileChosen(Handler handler) {
    // board is copied when the request starts and compared when the reply arrives. A reply for the
    // day board is dropped if the week tab is the chosen one by then.
    return whileAlive([this, board = board_, handler](const auto& reply) {
        if (board == board_) handler(reply);
    });
}

void LeaderBoardMenu::Init() {
    analytics::designEvent("Win:LeaderBoard");
    // Forgets the lists of the last visit, so each opening asks the server again.
    fetched_.clear();
    setActive(true);
    topBar().backBtn->ChegeStatus(BackBtn::BackType::Home);
    DayBtn->ClickListener = [this] { select(UlmoraLeaderBoard::kDay); };
    WeakBtn->ClickListener = [this] { select(UlmoraLeaderBoard::kWeek); };
    TotalBtn->ClickListener = [this] { select(UlmoraLeaderBoard::kTotal); };
    DayBtn->btnClick();
}

void LeaderBoardMenu::select(std::string_view board) {
    if (!EndDraw) return;
    // Set before Total and Yesterday, which read it to pick their board and to tag their replies.
    board_ = board;
    DayBtn->setSelected(board == UlmoraLeaderBoard::kDay);
    WeakBtn->setSelected(board == UlmoraLeaderBoard::kWeek);
    TotalBtn->setSelected(board == UlmoraLeaderBoard::kTotal);
    Total();
    PREV->setActive(board != UlmoraLeaderBoard::kTotal);
    if (PREV->isActive()) Yesterday();
}

void LeaderBoardMenu::Total() {
    const UlmoraLeaderBoard board(board_);
    drawRows();
    if (fetched_[board_].empty()) {
        // drawRows has just turned this on for the empty list; it stays off until the reply shows
        // whether there are rows.
        noRows_->setActive(false);
        menuLoading().StartLoading();
        auto show = whileChosen([this](const UlmoraLeaderBoardResponse& top) {
            if (!top.Response.ok()) return showNetworkProblem();
            fetched_[board_] = standingsOf(top);
            drawRows();
        });
        board.GetTopPlayersInBackground(this, [show](const UlmoraLeaderBoardResponse& top) mutable {
            // Ends the loading outside show, because show skips its work when the tab has changed
            // and the overlay would stay.
            endLoading();
            show(top);
        });
    }
    myrank->setActive(false);
    board.GetPlayerRankInBackground(this, whileChosen([this](const UlmoraLeaderBoardResponse& own) {
                                        myrank->setActive(true);
                                        if (own.AllRank.empty()) return myrank->InitNull();
                                        myrank->Init(standingsOf(own).front(), true);
                                    }));
}

void LeaderBoardMenu::drawRows() {
    // The routine stops first, or a half-finished addRows would go on adding old rows to the
    // emptied list.
    stopRoutines();
    SR->content().destroyChildren();
    noRows_->setActive(fetched_[board_].empty());
    // With no rows addRows never runs, so nothing else would open the tabs again.
    EndDraw = fetched_[board_].empty();
    if (!EndDraw) startRoutine(addRows(board_));
}

/// One row in each frame; the tabs wait until the last one is made.
Routine LeaderBoardMenu::addRows(std::string board) {
    const std::vector<BoardStanding>& rows = fetched_[board];
    // Stays 0 if the user is not in the list, which scrolls as if the first row were the user's.
    std::size_t own = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        instantiate<LeaderBoardObject>("progress/BoardRow", SR->content())->Init(rows.at(i));
        if (rows.at(i).isOwn()) own = i;
        co_await nextFrame();
    }
    SR->setPosition(boardScrollPosition(static_cast<int>(own), static_cast<int>(rows.size())));
    EndDraw = true;
}

std::vector<std::string> LeaderBoardMenu::prizeBags() const {
    const bool weekly = board_ == UlmoraLeaderBoard::kWeek;
    return config().FindConfig_StringList(weekly ? "TopWeakLeaderBoardGift" : "TopDayLeaderBoardGift");
}

void LeaderBoardMenu::Yesterday() {
    const bool weekly = board_ == UlmoraLeaderBoard::kWeek;
    prevTopTilte->setText(weekly ? "برترین های هفته قبل" : "برترین های دیروز");
    cup->setPicture(ResourceCtrl::GetCups(weekly ? CupsType::WeeklyTop : CupsType::DailyTop));
    const std::vector<std::string> prizes = prizeBags();
    for (std::size_t i = 0; i < bags_.size(); ++i) {
        bags_.at(i)->node().parent()->setActive(i < prizes.size());
        if (i < prizes.size()) bags_.at(i)->setPicture(ResourceCtrl::GetBag(prizes.at(i)));
    }
    // Hides the winners of the board shown before, as a slow or failed reply would leave them
    // standing under the new title.
    for (const auto& row : AllYesterDayObj) row->setActive(false);
    noWinners_->setActive(false);

    auto show = whileChosen([this](const Reply& reply) {
        // A failed reply leaves noWinners_ hidden, so it is not shown as a period without winners.
        if (!reply.ok()) return;
        const Json list = Json::parse(reply.content);
        std::vector<Json> winners(list.begin(), list.end());
        // Rows are filled from the top, so the order is made here; equal ranks keep the server's
        // order, and winners beyond the fixed rows are dropped.
        std::ranges::stable_sort(winners, {}, [](const Json& winner) { return winner["rank"]["rank"].asInt(); });
        for (std::size_t i = 0; i < std::min(winners.size(), AllYesterDayObj.size()); ++i) {
            AllYesterDayObj.at(i)->Draw(winners.at(i));
        }
        noWinners_->setActive(winners.empty());
    });
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(weekly ? "Prev_Weak_Gift" : "Prev_Day_Gift", Json::object(), this,
                                                   show);
}

void LeaderBoardMenu::ClickBag(int index) {
    // index counts from 1. A name that is no BagType opens nothing.
    const auto bag = parseEnum<BagType>(ExtensionMethods::ZeroPick(prizeBags(), index - 1));
    if (bag) ObjectPooling::ins->implant_Bag_inf([bag](BagInf& window) { window.DrawJustInf(*bag, userLevel()); });
}

}  // namespace pertasa
