#pragma once

#include "engine/scene/node.h"

namespace pertasa {

/// Shows how a match has moved the user on the day's leaderboard.
class ChangeLeaderBoard : public Component {
public:
    /// Notes the standing before the match.
    void GetPrePoint() {}  // TODO
    void Init() {}
};

}  // namespace pertasa
