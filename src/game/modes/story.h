#pragma once

#include "engine/scene/node.h"
#include "game/records/player.h"

namespace pertasa {

/// The province map.
class Story : public Component {
public:
    // TODO
    void Init() {}
    static constexpr int MatchEnergy = 1;
    struct StoryDATA {
        int step = 0;
    } myStoryDATA;
    /// Play on the pre-match screen, whose LastTeam, LastSelStep and storySeconds() say what.
    void ClickMatch() {}
    /// The energy's ToFull.
    int secondsToFullEnergy() const { return 0; }
    void EndMatch(int /*step*/, bool /*iswin*/, int /*star*/, bool /*Retry*/, const PlayerList& /*AllChanedPlayer*/) {}
};

}  // namespace pertasa
