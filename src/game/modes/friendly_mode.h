#pragma once

#include "engine/scene/node.h"
#include "game/records/player.h"

namespace pertasa {

class instantOffer;
class Label;

/// The lobby of the friendly matches.
class FriendlyMode : public Component {
public:
    // TODO
    /// The play button's label.
    Ref<Label> txt;
    void Init() {}
    void WriteBtnTxt() {}
    void SetScore() {}
    void SeasionBtnStatus(bool) {}
    void SeasionBtnGoToNext() {}
    void SeasionBtnGoEnd() {}
    void PlayMatch() {}
    Ref<instantOffer> offPlace;
    /// The last report: 0 is under way, 1 accepted and -1 failed.
    int LastEndMatchAction = 1;
    bool CanAddSeasionScore() const { return false; }
    void bind(Binder& b) override;
    /// Reports the result, while the summary shows; and goes on with it once the match has handed back.
    void EndMatchAction(int /*HScore*/, int /*AScore*/, const PlayerList& /*AllChanedPlayer*/) {}
    void EndMatch() {}
};

}  // namespace pertasa
