#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/message_box.h"
#include "game/match/difficulty_option.h"
#include "game/records/player.h"
#include "game/shop/shop_sku.h"

namespace pertasa {

class Arrange;
class AudioSource;
class Down_Menu;
class FriendlyMode;
class Image;
class Label;
class LegendryRoadPopup;
class MessageSystem;
class MyPlayerMenu;
class PreMatch;
class PreMatch_Player;
class SeasionCtrl;
class ShopMenuWin;
class Spin;
class StarterPackIco;
class StepAchievement;
class Story;
class TakeRemotePrize;
class TimeGemGift;
class TopMenu;
class TrnmentMenu;
struct Reply;

/// The hub of the menu screens: it holds them, and switches between the tabs and sections.
class MainMenu : public Component, public MsgReceiver {
public:
    Ref<TopMenu> topMenu;
    Ref<Down_Menu> down_Menu;
    Ref<MessageSystem> messageSystem;
    Ref<Node> root_Home, LeftButtons, GamePlayLoading;

    Ref<FriendlyMode> friendlyMode;
    Ref<Story> storymode;
    Ref<PreMatch> preMath;
    Ref<PreMatch_Player> preMathPlayer;
    Ref<MyPlayerMenu> myPlayerMenu;
    /// Made on first use.
    Ref<Arrange> Arrang;
    Ref<TrnmentMenu> root_Tour;

    Ref<ShopMenuWin> _ShopMenuWin;
    Ref<Spin> spin;
    Ref<TimeGemGift> timeGemGift;
    Ref<StarterPackIco> starterPack_Ico, goldPack_Ico, megaPack_Ico, championPack_Ico, kingPack_Ico;
    std::vector<Ref<Node>> NormalPack_Ico;

    Ref<SeasionCtrl> seasonCtrl;
    Ref<pertasa::TakeRemotePrize> TakeRemotePrize;
    Ref<Node> LegendryRoad_Ico;
    Ref<pertasa::LegendryRoadPopup> LegendryRoadPopup;
    Ref<StepAchievement> MainMenu_StepAchievement, OstaniMenu_StepAchievement;

    void bind(Binder& b) override;
    void MsgCallback(const MsgResult& result) override;

    // Navigation: main_menu.cpp. A section that is still locked shows a tip instead.

    /// Gives the login its register button.
    void implatNeed();
    void Init();
    void GoMain();
    void GoStore();
    void GoTo_MyPlayer();
    void GoStoryMode();
    void GoTour();
    void GoArrange();
    /// Does nothing below level 3.
    void GoTo_H2H();
    /// These two make way for a screen that the caller opens if they give true.
    bool GoTo_buyPlayer();
    bool GoToFriendly();
    /// Opens the team's profile, on the tab "Logo", "Kit" or "Ball" if one of those is given.
    void GoTo_Inf(const std::string& LastInf, std::function<void()> afterDone = {});
    /// Without a click the wheel opens only when its turn is free.
    void GoSpin(bool WithClick);
    void HideAll();
    /// Draws the club's logo and name on the home view.
    void showCrest();
    void StartAnimTopDownMenu(bool enter);
    void StartAnimMenu(bool enter) { StartAnimTopDownMenu(enter); }
    void Recovery_Pass();
    void RequestAds();
    void playSound() const;

    // Badges and the user's level: menu_badges.cpp

    void AlarmsUpdate();
    void CheckMyPlayerNeedAlarm();
    void CheckFreeCoinNeedAlarm();
    void CheckFreeShopNeedAlarm();
    void checkTournomentNeddAlarm(bool staus);
    void ShowStorymodeAlarm();
    void CheckMatchIco(bool);
    void ShowMatchAlarm(bool b);
    /// True when the XP is full, so that a level-up has been asked for.
    bool CheckLevelUp();

    // Offers and gifts: menu_gifts.cpp

    /// Counts a loss; one of them opens the pack that is on offer.
    void PopupOffer();
    void SetOffAllPacksIco();
    Ref<StarterPackIco> GetStarterPackBySKU(ShopSKU mySKU) const;
    /// Spreads technique uses and regular duplicates over the team, stores them and shows them.
    void Applay_DirectCardAction_Gift(int action_count, int Card_count);
    void AddSeasionBuyPlayer(const player& Plyr);
    void OpenNewCardVisual(const std::string& playerID);

    /// Shows the marks and controls of a developer's build.
    void CheckTestDevise();

private:
    void hideOpenWindows();
    bool makeWayForDuels();
    void levelUP();
    void onLevelledUp(const Reply& reply);
    Node& anchor(std::string_view path) const;

    Ref<Node> market_, onlinePanel_, duelPanel_, headToHead_, TestDeviseAlarm, developerPanel_;
    Ref<Image> crest_;
    Ref<Label> teamName_;
    Ref<AudioSource> sound_;
    int LossCount = 0;
    /// Where the layout put the bars, off the screen.
    std::optional<float> topMenuYpos, downMenuYpos;
    bool GoTo_Inf_Work = false;
};

/// Brings the bars in whenever its view is shown.
class CenterMenu : public Component {
public:
    bool AutoStartOnEnable = true;

    void bind(Binder& b) override;

private:
    void onEnable() override;
};

}  // namespace pertasa
