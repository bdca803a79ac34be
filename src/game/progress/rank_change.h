#pragma once

#include "engine/scene/node.h"
#include "game/progress/leaderboard.h"

namespace pertasa {

class ScrollView;

/// Shows how a friendly match has moved the user on the day's leaderboard.
class ChangeLeaderBoard : public Component {
public:
    void bind(Binder& b) override;
    /// These fetch the rows around the user, before the match and once its result is stored.
    void GetPrePoint();
    void GetNowPoint();
    /// Shows the board, or goes straight back for a user with few wins.
    void Init();
    void Click();

private:
    void Draw();

    std::vector<BoardStanding> DayAllRank;
    /// Before the match; -1 if the user had none.
    int previousRank_ = -1;
    Ref<ScrollView> _Scrollrect;
};

}  // namespace pertasa
