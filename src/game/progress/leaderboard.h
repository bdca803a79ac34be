#pragma once

#include <map>

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/server/leaderboard_client.h"

namespace pertasa {

class Image;
class Label;
class ScrollView;
class TowStatusBtn;

/// What a row shows of a standing.
struct BoardStanding {
    int rank = 0, score = 0, level = 0;
    std::string userid, username, logoid;

    bool isOwn() const;
};

std::vector<BoardStanding> standingsOf(const UlmoraLeaderBoardResponse& response);
/// Where a board's list stops once its rows are made: a few rows below the user's, 1 being the top.
float boardScrollPosition(int ownIndex, int rows);

/// One row of a leaderboard. A tap opens that team's profile.
class LeaderBoardObject : public Component {
public:
    void bind(Binder& b) override;
    /// `TopRow` is the fixed row of the user's own place.
    void Init(const BoardStanding& row, bool TopRow = false);
    /// The user's own row on a board where he has no rank.
    void InitNull();
    /// Marks the change from this earlier rank; none if that is -1.
    void syncPrev(int Prev);
    void profile();

private:
    void showClub(const std::string& name, const std::string& logoId, int level, bool own);

    std::string userId_;
    int rank_ = 0;
    Ref<Label> Rank, Name, Score, Level, diff_;
    Ref<Image> logo, RankBack, tint_;
    Ref<Node> Diff, up_, down_, eq_;
};

/// One winner of the last day or week.
class YesterDayRank : public Component {
public:
    void bind(Binder& b) override;
    /// From an element of the server's list of winners.
    void Draw(const Json& winner);
    void profile();

private:
    std::string myuserid;
    Ref<Image> Logo, RankBack;
    Ref<Label> Name_txt, Point_txt, place_;
};

/// The window of the day's, the week's and the all-time board.
class LeaderBoardMenu : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init();
    /// Tells what the bag of place 1, 2 or 3 holds.
    void ClickBag(int index);
    void Close() override { destroyNode(); }

private:
    void select(std::string_view board);
    void Total();
    void drawRows();
    Routine addRows(std::string board);
    void Yesterday();
    std::vector<std::string> prizeBags() const;
    /// Wraps a reply's handler, so that it is dropped once another tab is chosen or the window is gone.
    template <class Handler>
    auto whileChosen(Handler handler);

    std::string board_;
    /// No rows are being made.
    bool EndDraw = true;
    /// The boards that have been fetched while the window is open.
    std::map<std::string, std::vector<BoardStanding>> fetched_;
    Ref<Image> cup;
    Ref<Label> prevTopTilte;
    Ref<Node> PREV, noRows_, noWinners_;
    std::vector<Ref<Image>> bags_;
    std::vector<Ref<YesterDayRank>> AllYesterDayObj;
    Ref<LeaderBoardObject> myrank;
    Ref<ScrollView> SR;
    Ref<TowStatusBtn> DayBtn, WeakBtn, TotalBtn;
};

}  // namespace pertasa
