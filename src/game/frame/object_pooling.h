#pragma once

// Every menu window is made here, anew each time, and destroys itself when it closes:
//
//     ObjectPooling::ins->implant_skillInf([skill](SkillInf& window) { window.Init(skill); });
//
// The window arrives in the next frame, so a callback that captures `this` goes through whileAlive. Where each window
// goes is a table in object_pooling.cpp.

#include <map>
#include <string>
#include <utility>

#include "game/frame/opened.h"

namespace pertasa {

class Arrange;
class BagInf;
class BuyCardPlayerWin;
class BuyPlayerWin;
class CreateNationalTor;
class doubleGemAds;
class FirstSelectPlayer;
class GitWin;
class InputUserName;
class LastVersionCtrl;
class LeaderBoardMenu;
class LevelupWin;
class Loading;
class MsgCtrl;
class NationalTorDetails;
class NationalTorResult;
class NationalTorView;
class NewSeasionWin;
class OnlineSeacrh;
class OpenBagWin;
class OtherTeamProfile;
class Popup_Offer_Shop;
class PreMatch_ChangePlayer;
class Profile;
class PromoteBanner;
class RateUs;
class RecoverPass;
class Seasionwin;
class SetTeamName;
class ShowBuyingPlayer;
class ShowPlayerAbit;
class ShowPrizeCtrl;
class ShowRank;
class SkillInf;
class SoundCtrl;
class TrainMsg;
class Win_Cheng_Arrange;

/// The factory of the menu's windows.
class ObjectPooling : public Component {
public:
    static inline Ref<ObjectPooling> ins;

    void bind(Binder& b) override;

    /// Opens the layout of this key. One that the table lacks goes on top of the menu root.
    void open(const std::string& key, std::function<void(Node&)> onArrived = {});
    /// The window that was last opened under this key; empty once it has been destroyed.
    Ref<Node> lastOpened(std::string_view key) const;

    /// Runs the action "Init" of that window again, if it is showing.
    void redraw(std::string_view key) const;

    /// These three give a message box at once. Call ShowMessage on it.
    Ref<MsgCtrl> implant_msgctrl();
    /// Above everything, also while there is no menu yet.
    Ref<MsgCtrl> implant_msgctrlToFirstCanvas();
    Ref<MsgCtrl> implant_Gameplay_msgctrl();
    /// There is only ever one search window.
    template <class Window = OnlineSeacrh>
    Ref<Window> implant_onlineSeacrh() {
        return searchWindow().get<Window>();
    }

    /// Shows a text for a second.
    void implant_TipAutoHide(std::string txt);
    /// Tells the user what the onboarding is waiting for.
    void implant_TipAutoHide();
    /// False, with that tip, while the onboarding keeps the menus locked.
    bool passesOnboardingGate();

    /// These run the window's action "Init" when it arrives.
    void implant_option();
    void implant_Free_Coin();
    void implant_registerWin();
    void implant_UpdateUserWin();
    void init_leaderBoardMenu();

    /// Shows page `x` of the tournament's or the techniques' help.
    void implant_InfTournoment(int x, std::function<void()> end = {});
    void implant_InfSkill(int x);
    void implant_NationalTorDetails(bool worldCup, Opened<NationalTorDetails> then) {
        open(worldCup ? "NationalTorDetailsWC" : "NationalTorDetails", std::move(then));
    }

    void implant_AboutMe() { open("AboutMe"); }
    void implant_offerWin() { open("offerWin"); }
    /// Above every other window and message, since the account can do nothing else.
    void implant_BanObj() { open("BanObj"); }
    /// Above the login's banner and the menu's windows: an update or a server at work comes first.
    void implant_lastVersionCtrl(Opened<LastVersionCtrl> then) { open("lastVersionCtrl", std::move(then)); }
    void implant_applayGiftCode() { open("Gift_Code"); }
    void implant_InfGameRole() { open("InfGameRole"); }
    void implant_InfGameRoleSrvMatch() { open("InfGameRoleSrvMatch"); }
    void implant_Infoffer() { open("Infoffer"); }
    void implant_InfOfferrandom() { open("InfOfferrandom"); }
    void implant_InfSprite() { open("InfSprite"); }
    void implant_InfInjuri() { open("InfInjuri"); }

    void implant_Bag_inf(Opened<BagInf> then) { open("Bag_inf", std::move(then)); }
    void implant_leaderBoardMenu(Opened<LeaderBoardMenu> then) { open("LeaderBoard", std::move(then)); }
    void implant_gitWin(Opened<GitWin> then) { open("gitWin", std::move(then)); }
    void implant_win_Cheng_Arrange(Opened<Win_Cheng_Arrange> then) { open("ChanegArrange", std::move(then)); }
    void implant_levelupWin(Opened<LevelupWin> then) { open("LevelupWin", std::move(then)); }
    void implant_SetTeamName(Opened<SetTeamName> then) { open("SetTeamName", std::move(then)); }
    void implant_otherTeamProfile(Opened<OtherTeamProfile> then) { open("OtherTeamProfile", std::move(then)); }
    void implant_Profile(Opened<Profile> then) { open("Profile", std::move(then)); }
    void implant_InputUserName(Opened<InputUserName> then) { open("inputUserName", std::move(then)); }
    void implant_ShowPlayerAbit(Opened<ShowPlayerAbit> then) { open("ShowPlayerAbit", std::move(then)); }
    void implant_ShowPlayerRoot(Opened<ShowBuyingPlayer> then) { open("ShowPlayer", std::move(then)); }
    void implant_doubleGemAds(Opened<doubleGemAds> then) { open("doubleGemAds", std::move(then)); }
    void implant_skillInf(Opened<SkillInf> then) { open("skillInf", std::move(then)); }
    void implant_openBagWin(Opened<OpenBagWin> then) { open("OpenPackWin", std::move(then)); }
    void implant_recoverPass(Opened<RecoverPass> then) { open("recoverPass", std::move(then)); }
    void implant_BackMusic(Opened<SoundCtrl> then) { open("BackMusic", std::move(then)); }
    void implant_loading(Opened<Loading> then) { open("loading", std::move(then)); }
    void implant_NationalTorResult(Opened<NationalTorResult> then) { open("NationalTorResult", std::move(then)); }
    void implant_createNationalTor(Opened<CreateNationalTor> then) { open("CreateNationalTor", std::move(then)); }
    void implant_nationalTorView(Opened<NationalTorView> then) { open("NationalTorView", std::move(then)); }
    void implant_ShowFirstPlayer(Opened<FirstSelectPlayer> then) { open("FirstSelectPlayer", std::move(then)); }
    void implant_Arrgane(Opened<Arrange> then) { open("MenuArrange", std::move(then)); }
    void implant_buyPlayerWin(Opened<BuyPlayerWin> then) { open("BuyPlayerWin", std::move(then)); }
    void implant_BuyCardPlayerWin(Opened<BuyCardPlayerWin> then) { open("BuyCardPlayer", std::move(then)); }
    void implant_Seasionwin(Opened<Seasionwin> then) { open("Seasionwin", std::move(then)); }
    void implant_NewSeasionWin(Opened<NewSeasionWin> then) { open("NewSeasionWin", std::move(then)); }
    void implant_PromoteBanner(Opened<PromoteBanner> then) { open("PromoteBanner", std::move(then)); }
    void implant_Offer_Popup(Opened<Popup_Offer_Shop> then) { open("Offer_Popup", std::move(then)); }
    void implant_ShowPrize(Opened<ShowPrizeCtrl> then) { open("ShowPrize", std::move(then)); }
    void implant_PreMatch_ChangePlayer(Opened<PreMatch_ChangePlayer> then) {
        open("PreMatch_ChangePlayer", std::move(then));
    }
    void implant_showRank(Opened<ShowRank> then) { open("ShowRank", std::move(then)); }
    void implant_RateUs(Opened<RateUs> then) { open("RateUs", std::move(then)); }
    void implant_trainMsg(Opened<TrainMsg> then) { open("trainMsg", std::move(then)); }

private:
    void onCreate() override { ins = this; }
    Node& searchWindow();

    std::map<std::string, Ref<Node>, std::less<>> lastOpened_;
    Ref<Node> last_TipAutoHide;
};

}  // namespace pertasa
