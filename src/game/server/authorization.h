#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/frame/message_box.h"
#include "game/records/match_record.h"
#include "game/records/profile.h"
#include "game/records/server_data.h"
#include "game/server/version_gate.h"

namespace pertasa {

class H2H;
class OfferSystem;
struct Reply;

/// The login state: the user's profile, the server's values and its clock, and the calls that several modes share.
class Authorization : public Component, public MsgReceiver {
public:
    static inline Ref<Authorization> INS;

    profile user;
    serverdata server;
    /// A profile reply has been handled.
    bool FirstLoadComplite = false;
    /// This is the account's first login.
    bool newteam = false;
    /// Points from an older version that are still to be turned into gems.
    int PrevTp = 0;
    LastVersionCtrl::LastVersion MyLastVersio;
    /// The menu's register button. The menu sets it; the login shows and hides it.
    Ref<Node> SubmitBtn;
    /// The hub finds these in the menu's scene.
    Ref<OfferSystem> offerSystem;
    Ref<H2H> h2hobj;

    void bind(Binder& b) override;

    void LoginAsGuest();
    void Login(const std::string& username, const std::string& password);
    void LoginWithData(const std::string& username, const std::string& password, bool ForRecover);
    /// Loads the remote configuration and then the profile, and opens the menus.
    void get_user_profile(bool forfirst);
    /// Brings the register button and an open settings window up to date with the account in use.
    void accountChanged();
    /// Logs out.
    void Exit();
    void MsgCallback(const MsgResult& res) override;
    /// Shows a marker while the socket is down, looking every four seconds.
    Routine watchConnection();

    /// Reads the user's place on the three boards; with `x` it goes on with the rest of a login.
    void PointMe(bool x);
    void GetServerShopOffer();
    static int GetLevelXp(int Level) { return Level * 12; }

    /// Draws seven cards for a new account and stores them.
    void GetFirstPlayer();

    /// Reports a match; a type of -1 reports nothing.
    void EndMath(int LastMatchType, int point);
    /// Reports a match of the classic tournament of this type; `point` is 1 for a win.
    void endClassicTrnment(int Type, int point, const PlayerList& AllChanedPlayer);
    /// Gives the running match up; with `isrobor` only one against the computer.
    void LossGame(bool isrobor);
    void UpdateTeamMMR();
    /// Opens another user's profile.
    void GetOtherTeamProfile(std::string_view userID);
    static void Set_LastSRVSelectedPlayer(std::string_view x);
    static std::string Get_LastSRVSelectedPlayer();

private:
    void onCreate() override;
    void update() override;

    void onGuestLogin(const Reply& reply);
    void loginWith(const std::string& username, const std::string& password, std::string retryKey,
                   std::function<void()> onSuccess);

    Routine loadWhenTablesAreReady();
    void onRemoteConfig(const Reply& reply);
    void onProfile(const Reply& reply);
    void onProfileRefused(const Reply& reply);
    void refuseProfile(const Reply& reply);
    void offerReload();
    void migrate();
    void showNotices(const Json& reply);
    void prepareTeam(const Json& profileJson);
    void SyncServerPlayerWithClientPlayer(PlayerList NeedList);

    void onMatchReported(const Reply& reply);
    void HandelRankingDay();

    /// The whole seconds since the start of the app at which the profile arrived.
    int sincstartupdelay = 0;
    /// The last report, kept for its repeat.
    int EndMath_LastMatchType = 0, EndMath_point = 0;
    PlayerList last_ChanedPlayer;
};

}  // namespace pertasa
