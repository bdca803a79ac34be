// What the head-to-head screen tells the server of its matches, and what it gets for them.

#include "engine/core/key_value_store.h"
#include "game/frame/back_button.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/modes/h2h.h"
#include "game/modes/h2h_key_bag.h"
#include "game/rewards/bag_system.h"

namespace pertasa {
namespace {

using namespace menus;

/// The match stores the other user's id under one of these, where it stays until the report has been answered.
constexpr const char* kOfferMarker = "Started_H2H_Match";
constexpr const char* kRevengeMarker = "Started_H2H_Match_revenge";
/// A match that was left is lost by this many points, and costs keys.
constexpr int kForfeitScore = 15, kForfeitKeys = -20;

std::optional<std::string> leftMatchAgainst(std::string_view marker) {
    const std::string userid = store().getString(marker, "null");
    if (userid == "null") return std::nullopt;
    showWarning("شما به دلیل ترک بازی بازنده شدید");
    return userid;
}

}  // namespace

void H2H::CheckLeveMatch() {
    if (const auto opponent = leftMatchAgainst(kOfferMarker)) EndMatch(*opponent, 0, kForfeitScore, kForfeitKeys);
    if (const auto starter = leftMatchAgainst(kRevengeMarker))
        EndMatch_Revenge(*starter, kForfeitScore, 0, kForfeitKeys);
}

void H2H::EndMatch(const std::string& userid, int hscore, int ascore, int key) {
    const auto offered = std::ranges::find(AllOfferMatch, userid, &H2H_OfferTeams::userid);
    const Json body = Json::object({{"OppUserID", userid},
                                    {"hscore", hscore},
                                    {"ascore", ascore},
                                    {"key", key},
                                    {"FakeMacth", offered != AllOfferMatch.end() && offered->FakeMacth}});
    sendReport({"H2h_EndMath", kOfferMarker, "NotApplayH2h_EndMatch", "h2hKey"}, body, [=, this](const Json& reply) {
        if (ascore < hscore) payWin(reply);
        for (H2H_OfferTeams& offer : AllOfferMatch) {
            if (offer.userid != userid) continue;
            offer.Hscore = hscore;
            offer.Ascore = ascore;
            saveOffer(offer);
        }
        DrawOfferTeam();
    });
}

void H2H::payWin(const Json& reply) {
    bags().Take_ONE_BAG(0, false);
    user().h2hwin = reply["h2hwin"].asInt();
    topBar().addTimingCoin(reply["coin"].asInt());
    topBar().SetXp(user().xp + reply["xp"].asInt());
    topBar().UpdateXP();
    CupTxtHndl(true);
}

void H2H::EndMatch_Revenge(const std::string& oppUserId, int hscore, int ascore, int key) {
    const Json body = Json::object({{"oppUserId", oppUserId}, {"hscore", hscore}, {"ascore", ascore}, {"key", key}});
    sendReport({"H2h_Revenge", kRevengeMarker, "NotApplayH2h_EndMatch_Revenge", "key"}, body, [=](const Json&) {
        if (hscore < ascore) bags().Take_ONE_BAG(0, false);
    });
}

void H2H::sendReport(const ReportKind& kind, const Json& body, const std::function<void(const Json&)>& onAccepted) {
    openReports_[kind.retryKey] = [=, this] { sendReport(kind, body, onAccepted); };
    topBar().Init(TopMenuType::H2h);
    topBar().backBtn->Lock(false);
    setActive(true);
    requestWithOverlay(kind.function, body, *this, [=, this](const Reply& reply) {
        store().erase(kind.marker);
        const Json answer = reply.json();
        if (!reply.ok() || !answer.has(kind.keyTotal)) return showNetworkProblem(kind.retryKey, this);
        openReports_.erase(kind.retryKey);
        FullAllMatch(answer["H2H"]);
        Refresh();
        setTopKeyTiming(answer[kind.keyTotal].asInt());
        onAccepted(answer);
    });
}

// Only this box carries a failed report on, so closing it in any way sends it again.
void H2H::MsgCallback(const MsgResult& RES) {
    if (const auto report = openReports_.extract(RES.Key)) report.mapped()();
}

void H2H::H2h_GetKey(const std::string& oppUserId, int key, std::string_view type) {
    const Json body = Json::object({{"oppUserId", oppUserId}, {"key", key}, {"type", type}});
    const auto onCollected = [this, key](const Reply& reply) {
        if (!reply.ok() || !reply.json().has("H2H")) return showNetworkProblem();
        setTopKeyTiming(h2hbag->keysAfterCount() + key);
        FullAllMatch(reply.json()["H2H"]);
        Refresh();
    };
    // Only the keys of a won match are collected behind the overlay; a revenge row's go in the background.
    if (type == "match") return requestWithOverlay("H2h_GetKey", body, *this, onCollected);
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("H2h_GetKey", body, this, onCollected);
}

}  // namespace pertasa
