#pragma once

// One-off matches against other users' stored teams. Each play period offers four; a win pays keys, and gives the
// opponent a while to take revenge. Keys open the key bag, and an offer that is left unplayed costs some.

#include <map>

#include "engine/scene/node.h"
#include "game/frame/message_box.h"
#include "game/modes/h2h_records.h"
#include "game/records/teamdata.h"

namespace pertasa {

class H2H_OppTeam;
class H2H_revengeTeam;
class H2HBag;
class Image;
class Label;
class ScrollView;
class Slider;
class TowStatusBtn;
struct Reply;

/// The head-to-head screen.
class H2H : public Component, public MsgReceiver {
public:
    /// The offers of the running period, in slot order.
    std::vector<H2H_OfferTeams> AllOfferMatch;
    /// The server's last list of duels.
    std::vector<H2HClass> AllSrvMatch;
    Ref<H2HBag> h2hbag;

    void bind(Binder& b) override;

    // The screen and its play periods: h2h.cpp

    void Init();
    void FullAllMatch(const Json& s);
    /// Redraws the revenges and the duels that the user has won.
    void Refresh();
    void HndlNoRevenge();
    /// Counts the keys to `target` through the key bag.
    void setTopKeyTiming(int target);
    /// Starts a new period.
    void H2h_GetTeam();

    /// A team that has been offered or fetched in this run of the game, or null.
    const teamdata* GetTeam(std::string_view userid) const;
    /// Fetches a team that is not known yet. `onArrived` runs at once for a known one, and never after a failure.
    void withTeam(const std::string& userid, const std::function<void(const teamdata&)>& onArrived);
    /// Leaves for the pre-match screen against a known team; `goMath` gets the team when the user starts the match.
    void challenge(std::string_view userid, int keys, std::function<void(const teamdata&)> goMath);

    // The reports: h2h_reports.cpp. In both, `hscore` is the starter's.

    void EndMatch(const std::string& userid, int hscore, int ascore, int key);
    void EndMatch_Revenge(const std::string& oppUserId, int hscore, int ascore, int key);
    /// Collects the keys of a duel. `type` is "match" or "revenge".
    void H2h_GetKey(const std::string& oppUserId, int key, std::string_view type);
    void MsgCallback(const MsgResult& RES) override;

private:
    enum class Face { Running, Over, Fetching, FetchFailed };

    /// What tells the two kinds of report apart.
    struct ReportKind {
        std::string function, marker, retryKey, keyTotal;
    };

    void update() override;

    void selectTab(bool revenges);
    void H2h_GetNowData();
    void DrawPlayedMatch();
    void CupTxtHndl(bool ingame);
    /// Shows the cup for a while, then the next stage.
    void CupAnimHndlr();
    void showCupStage(CupStage stage);

    void showFace(Face face);
    /// The face of a period that is over.
    void ResetForNewTeams();
    void onOffers(const Reply& reply);
    void CheckForOfferTeam();
    void DrawOfferTeam();
    void Tick();
    void EndTimer();

    /// False, with nothing kept, when the team cannot take the court.
    bool remember(const std::string& userid, const Json& club);
    void addOffer(const Json& json, int slot);
    void saveOffer(const H2H_OfferTeams& offer) const;
    void LoadTeamsFromLocal();
    void ClearLocal();

    void CheckLeveMatch();
    void sendReport(const ReportKind& kind, const Json& body, const std::function<void(const Json&)>& onAccepted);
    void payWin(const Json& reply);

    std::map<std::string, teamdata, std::less<>> teamHndlr;
    /// The reports that the server has yet to accept, each with its repeat, by the key of the box that offers that.
    std::map<std::string, std::function<void()>> openReports_;
    bool inTimer = false;
    int lastUpdateUnix = 0;

    Ref<Image> mylogo;
    Ref<Label> teamName_, Cuptxt, PlayTime;
    Ref<Slider> cupBar_;
    Ref<TowStatusBtn> math, revenge;
    Ref<Node> Rootmath, Rootrevenge, CupAnim, NoRevenu, noDuels_, revengeMark_;
    Ref<Node> objinf, periodOver_, fetching_, fetchFailed_, newOffers_;
    Ref<ScrollView> root;
    std::vector<Ref<H2H_OppTeam>> TeamNodes;
    std::vector<Ref<H2H_revengeTeam>> RevengeNodes;
};

}  // namespace pertasa
