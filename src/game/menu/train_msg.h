#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"

namespace pertasa {

PERTASA_ENUM(OnBoardingType, none, freeGem, LevelUp, Bag, Subution, Spine, h2h, Technic, ostani);

/// The coach who leads a new user through the menus.
class TrainMsg : public Component {
public:
    // TODO
    OnBoardingType ActiveTraingType = OnBoardingType::none;
    Ref<Node> Msg;
    Ref<Node> Hand;
    void Init() {}
    void HideHand() {}
    void Levelup_Part1() {}
    void Levelup_Part2() {}
    void Handle_Subution_Tr() {}
    void SelectTeam_Part2() {}
    void Check() {}
    void ClickSign() {}
    void Rest() {}
    static void SetComplate(OnBoardingType) {}
    static bool CheckIsTrainComplete(OnBoardingType) { return false; }
    void HelloAndWelcome() {}
};

}  // namespace pertasa
