#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace pertasa {

class Arrange;
class Down_Menu;
class FriendlyMode;
class MessageSystem;
class MyPlayerMenu;
class PreMatch;
class PreMatch_Player;
class SeasionCtrl;
class ShopMenuWin;
class StarterPackIco;
class Story;
class TakeRemotePrize;
class TimeGemGift;
class TopMenu;
class TrnmentMenu;

/// The hub of the menu screens.
class MainMenu : public Component {
public:
    // TODO
    Ref<TopMenu> topMenu;
    Ref<Down_Menu> down_Menu;
    Ref<MessageSystem> messageSystem;
    Ref<SeasionCtrl> seasonCtrl;
    Ref<TimeGemGift> timeGemGift;
    Ref<FriendlyMode> friendlyMode;
    Ref<pertasa::TakeRemotePrize> TakeRemotePrize;
    Ref<StarterPackIco> starterPack_Ico, goldPack_Ico, megaPack_Ico, championPack_Ico, kingPack_Ico;
    std::vector<Ref<Node>> NormalPack_Ico;
    Ref<Node> LeftButtons, GamePlayLoading;
    Ref<PreMatch> preMath;
    Ref<PreMatch_Player> preMathPlayer;
    Ref<MyPlayerMenu> myPlayerMenu;
    Ref<Story> storymode;
    Ref<TrnmentMenu> root_Tour;
    Ref<ShopMenuWin> _ShopMenuWin;
    Ref<Arrange> Arrang;

    void bind(Binder& b) override;
    void Init() {}
    void GoMain() {}
    void GoStore() {}
    void implatNeed() {}
    bool CheckLevelUp() { return false; }
    void ShowMatchAlarm(bool) {}
    void ShowMatch1V1Alarm(bool) {}
    void GoTo_Inf(const std::string&, std::function<void()> = {}) {}
    void GoTo_MyPlayer() {}
    void GoSpin(bool) {}
    void CheckTestDevise() {}
    void SetOffAllPacksIco() {}
    void OpenNewCardVisual(const std::string&) {}
};

}  // namespace pertasa
