/*
 * Runs the head-to-head screen: the offers of a timed play period, the revenges open to the user,
 * the duels won and the progress to the next cup. Init() loads the stored offers and shows the
 * Running face, and update() then calls Tick() until the time is up. EndTimer() turns to the Over
 * face and reports a fine for unplayed offers, while H2h_GetTeam() goes through Fetching to
 * Running or FetchFailed. ClearLocal() empties AllOfferMatch and its stored copy together; the
 * teams in teamHndlr stay.
 */
#include "game/modes/h2h.h"

#include <fmt/core.h>

#include "engine/core/key_value_store.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/badges.h"
#include "game/frame/extension_methods.h"
#include "game/frame/loading.h"
#include "game/frame/node_helpers.h"
#include "game/frame/resource_ctrl.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/modes/h2h_key_bag.h"
#include "game/modes/h2h_rows.h"
#include "game/records/lists.h"

namespace pertasa {
namespace {

using namespace menus;

constexpr int kOfferSlots = 4;
/// With this many played, the period may be ended early and without a fine.
constexpr int kPlayedForNewOffers = 3;
constexpr int kFinePerOffer = 25;
constexpr int kSecondsBetweenUpdates = 10;
constexpr float kCupSeconds = 4;

std::string slotKey(int slot) {
    return fmt::format("H2h_GetTeam[{}]", slot);
}

// A 0:0 score counts as unplayed, so a goalless draw neither helps towards new offers nor spares
// the fine.
int countPlayed(const std::vector<H2H_OfferTeams>& offers) {
    return static_cast<int>(std::ranges::count_if(offers, &H2H_OfferTeams::isPlayeMath));
}

const std::string& ownId() {
    return UlmoraBackEnd::Ins->CurrentUser.UserId;
}

std::vector<H2HClass> openRevenges(const std::vector<H2HClass>& duels) {
    return filtered(duels, [](const H2HClass& duel) {
        // The user must be the one challenged, with the revenge unplayed and its window open, so a
        // duel can drop out of this list by time alone.
        return duel.StarterUserID != ownId() && duel.OppUserID == ownId() && duel.awaitsRevenge(serverNow());
    });
}

}  // namespace

PERTASA_SCRIPT(H2H);

void H2H::bind(Binder& b) {
    b.field("h2hbag", h2hbag);
    b.field("mylogo", mylogo);
    b.field("ownName", teamName_);
    b.field("Cuptxt", Cuptxt);
    b.field("cupBar", cupBar_);
    b.field("CupAnim", CupAnim);
    b.field("PlayTime", PlayTime);
    b.field("math", math);
    b.field("revenge", revenge);
    b.field("revengeMark", revengeMark_);
    b.field("Rootmath", Rootmath);
    b.field("Rootrevenge", Rootrevenge);
    b.field("NoRevenu", NoRevenu);
    b.field("noDuels", noDuels_);
    b.field("objinf", objinf);
    b.field("periodOver", periodOver_);
    b.field("fetching", fetching_);
    b.field("fetchFailed", fetchFailed_);
    b.field("newOffers", newOffers_);
    b.field("duels", root);
    b.field("TeamNodes", TeamNodes);
    b.field("RevengeNodes", RevengeNodes);
    b.action("selectTab", &H2H::selectTab);
    b.action("H2h_GetTeam", &H2H::H2h_GetTeam);
    b.action("CheckForOfferTeam", &H2H::CheckForOfferTeam);
}

void H2H::Init() {
    mylogo->setPicture(ResourceCtrl::GetLogo(user().MyTeam.logoid));
    teamName_->setText(user().MyTeam.teamname);
    // Set to now, this holds back the request that selectTab() would otherwise send below, and the
    // screen opens on the duels at hand.
    lastUpdateUnix = serverNow();
    setActive(true);
    topBar().Init(TopMenuType::H2h);
    h2hbag->Init();
    CupTxtHndl(false);
    // The offers have to be in the list before showFace() draws them and Tick() may fine the
    // unplayed ones.
    LoadTeamsFromLocal();
    CheckLeveMatch();
    showFace(Face::Running);
    // Run at once, so that a period that is already over changes to the Over face without waiting
    // for update().
    Tick();
    selectTab(!openRevenges(AllSrvMatch).empty());
}

void H2H::update() {
    if (inTimer) Tick();
    // In test mode, releasing B adds a win to the profile and shows it as one just won, so going
    // from 3 to 4 wins brings up the cup.
    if (UlmoraBackEnd::Ins->TestMode && input().wasReleased(Key('b'))) {
        ++user().h2hwin;
        CupTxtHndl(true);
    }
}

void H2H::selectTab(bool revenges) {
    math->setSelected(!revenges);
    revenge->setSelected(revenges);
    Rootmath->setActive(!revenges);
    Rootrevenge->setActive(revenges);
    H2h_GetNowData();
    Refresh();
    if (!revenges) CupTxtHndl(false);
}

void H2H::H2h_GetNowData() {
    // At 10 seconds since the last request nothing is sent yet; at 11 it is.
    if (serverNow() - lastUpdateUnix <= kSecondsBetweenUpdates) return;
    // Noted before the reply, so quick tab changes cannot send several requests, and a failed one
    // waits out the interval too.
    lastUpdateUnix = serverNow();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("H2h_GetNowData", Json::object(), this, [this](const Reply& reply) {
        // The refresh starts no overlay, but its reply ends whichever shows.
        endLoading();
        const Json data = reply.json();
        if (!reply.ok() || !data.has("h2hKey")) return;
        h2hbag->take(data);
        FullAllMatch(data["H2H"]);
        Refresh();
    });
}

void H2H::FullAllMatch(const Json& s) {
    AllSrvMatch = readList(s, &H2HClass::fromJson);
}

void H2H::Refresh() {
    const std::vector<H2HClass> AllRevengeMatch = openRevenges(AllSrvMatch);
    // Rows and revenges pair up in order. Rows left over are switched off, and revenges beyond the
    // last row are not shown.
    for (std::size_t i = 0; const auto& row : RevengeNodes) {
        i < AllRevengeMatch.size() ? row->Init(AllRevengeMatch[i++]) : row->deActive();
    }
    // Asks the rows themselves whether they are active, so it has to follow the loop.
    HndlNoRevenge();
    DrawPlayedMatch();
}

void H2H::HndlNoRevenge() {
    const bool any = std::ranges::any_of(RevengeNodes, [](const auto& row) { return row->node().isActive(); });
    NoRevenu->setActive(!any);
    revengeMark_->setActive(any);
}

void H2H::DrawPlayedMatch() {
    root->content().destroyChildren();
    for (const H2HClass& duel : AllSrvMatch) {
        // Only the first match decides here, so a duel stays listed whatever the revenge brought.
        if (duel.StarterUserID == ownId() && duel.starterWon())
            instantiate<H2hMathObj>("modes/WonDuel", root->content())->Init(duel);
    }
    noDuels_->setActive(root->content().childCount() == 0);
}

void H2H::CupTxtHndl(bool ingame) {
    // With 4 wins, `ingame` gives the full stage 4/4 and so starts the cup, while false gives 0/5.
    // Where no stage is left after the last cup, the bar falls back to 0/4.
    const CupStage stage = cupStageOf(user().h2hwin, ingame).value_or(*cupStageOf(0, false));
    showCupStage(stage);
    if (stage.done == stage.length) CupAnimHndlr();
}

void H2H::CupAnimHndlr() {
    CupAnim->setActive(true);
    callAfter(kCupSeconds, [this] {
        CupAnim->setActive(false);
        // After the last cup no stage follows, and the full bar stays.
        if (const auto next = cupStageOf(user().h2hwin, false)) showCupStage(*next);
    });
}

void H2H::setTopKeyTiming(int target) {
    h2hbag->Adding(target);
}

void H2H::showCupStage(CupStage stage) {
    Cuptxt->setText(fmt::format("{}/{}", stage.done, stage.length));
    cupBar_->setValue(static_cast<float>(stage.done) / static_cast<float>(stage.length));
}

// Each face switches its own node on and the other three off. inTimer is set for Running alone, so
// any other face stops the calls of Tick() from update().
void H2H::showFace(Face face) {
    inTimer = face == Face::Running;
    objinf->setActive(inTimer);
    periodOver_->setActive(face == Face::Over);
    fetching_->setActive(face == Face::Fetching);
    fetchFailed_->setActive(face == Face::FetchFailed);
    DrawOfferTeam();
}

void H2H::ResetForNewTeams() {
    showFace(Face::Over);
}

void H2H::DrawOfferTeam() {
    for (std::size_t i = 0; const auto& card : TeamNodes) {
        card->setActive(i < AllOfferMatch.size());
        if (i < AllOfferMatch.size()) card->Init(AllOfferMatch[i++]);
    }
    // The same condition as in CheckForOfferTeam(); the two must agree, or the button would do
    // nothing when pressed.
    newOffers_->get<Button>()->setInteractable(countPlayed(AllOfferMatch) >= kPlayedForNewOffers);
}

void H2H::H2h_GetTeam() {
    // Drops the offers without going through EndTimer(), which is why an early start costs no
    // fine.
    ClearLocal();
    showFace(Face::Fetching);
    const Json body = Json::object({{"mmr", user().MyTeam.Overal()}, {"lvl", userLevel()}});
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("H2h_GetTeam", body, this,
                                                   [this](const Reply& reply) { onOffers(reply); });
}

void H2H::onOffers(const Reply& reply) {
    const Json period = reply.json();
    if (!reply.ok() || !period.has("h2hPlayTime")) return showFace(Face::FetchFailed);
    // Cleared again, because after two requests the later reply must replace the offers of the
    // earlier one, not add to them.
    ClearLocal();
    for (int slot = 0; const Json& offer : period["allteam"]) {
        // The slot advances even if addOffer() refuses the team. If the second of four is refused,
        // the list holds three offers with the indexes 0, 2 and 3, so an index is not a position
        // in the list.
        if (slot < kOfferSlots) addOffer(offer, slot++);
    }
    for (const H2H_OfferTeams& offer : AllOfferMatch) saveOffer(offer);
    // Has to be in place before Tick(), which would close the new period at once on an end that
    // has passed.
    user().h2hPlayTime = period["h2hPlayTime"].asInt();
    showFace(Face::Running);
    Tick();
}

void H2H::CheckForOfferTeam() {
    if (countPlayed(AllOfferMatch) >= kPlayedForNewOffers) H2h_GetTeam();
}

void H2H::Tick() {
    // h2hPlayTime is the moment at which the period ends, not its length.
    const int left = user().h2hPlayTime - serverNow();
    PlayTime->setText(ExtensionMethods::IntToShortTime(left));
    // A match that outlasted its period has been played, and must not be fined before its report is through.
    if (left <= 0 && openReports_.empty()) EndTimer();
}

void H2H::EndTimer() {
    // Leaving Running first keeps update() from coming here again while the request is under way.
    ResetForNewTeams();
    // Four offers with one played cost (4 - 1) * 25 = 75 keys. With all played, or none on offer,
    // nothing is sent.
    const int fine = (static_cast<int>(AllOfferMatch.size()) - countPlayed(AllOfferMatch)) * kFinePerOffer;
    if (fine == 0) return ClearLocal();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "H2h_EndPlayTime", Json::object({{"key", fine}}), this, [this, fine](const Reply& reply) {
            // The offers of a new period may have come meanwhile.
            if (!inTimer) ClearLocal();
            if (!reply.ok() || !reply.json().has("h2hKey")) return;
            // The reply carries the total to count to, not the change.
            setTopKeyTiming(reply.json()["h2hKey"].asInt());
            showWarning(fmt::format("شما بابت انجام ندادن بازی {} کلید جریمه شدید", fine));
        });
}

const teamdata* H2H::GetTeam(std::string_view userid) const {
    const auto known = teamHndlr.find(userid);
    return known == teamHndlr.end() ? nullptr : &known->second;
}

bool H2H::remember(const std::string& userid, const Json& club) {
    if (userid.empty() || club["players"].size() < arange::kSize) return false;
    // A known team is filled anew in its old entry. A std::map does not move its entries, so
    // pointers from GetTeam() stay valid, but what they show may change.
    teamHndlr[userid].init_with_player_with_json(Json(club["MyTeam"]).set("players", club["players"]));
    return true;
}

void H2H::withTeam(const std::string& userid, const std::function<void(const teamdata&)>& onArrived) {
    if (const teamdata* known = GetTeam(userid)) return onArrived(*known);
    // The id and the callback are captured by value, since the caller's own may be gone when the
    // reply comes.
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("H2h_GetDataTeam", Json::object({{"userid", userid}}), this,
                                                   [this, userid, onArrived](const Reply& reply) {
                                                       if (reply.ok() && remember(userid, reply.json()))
                                                           onArrived(*GetTeam(userid));
                                                   });
}

void H2H::challenge(std::string_view userid, int keys, std::function<void(const teamdata&)> goMath) {
    // Entries are never removed, so the team is still there when the match starts.
    const teamdata* team = GetTeam(userid);
    // An unknown team leaves the screen open; withTeam() can fetch it beforehand.
    if (!team) return;
    setActive(false);
    home().preMath->ShowH2hMath(*team, keys, [team, goMath = std::move(goMath)] { goMath(*team); });
}

void H2H::addOffer(const Json& json, int slot) {
    const H2H_OfferTeams offer = H2H_OfferTeams::fromJson(json, slot);
    if (remember(offer.userid, json)) AllOfferMatch.push_back(offer);
}

void H2H::saveOffer(const H2H_OfferTeams& offer) const {
    // The lookup finds a team because addOffer() lists an offer only after remember() has kept its
    // team.
    const teamdata& team = *GetTeam(offer.userid);
    // Uses the field names of the server's offers, so that addOffer() can read either form.
    const Json stored = Json::object({{"userid", offer.userid},
                                      {"Key", offer.Key},
                                      {"MyTeam", team.tojson()},
                                      {"players", toServerCards(team.players)},
                                      {"Hscore", offer.Hscore},
                                      {"Ascore", offer.Ascore},
                                      {"FakeMacth", offer.FakeMacth}});
    store().setString(slotKey(offer.index), stored.dump());
}

void H2H::LoadTeamsFromLocal() {
    AllOfferMatch.clear();
    // A slot without a userid or with too few players is refused by remember() and stays out of
    // the list.
    for (int slot = 0; slot < kOfferSlots; ++slot) addOffer(Json::parse(store().getString(slotKey(slot))), slot);
}

void H2H::ClearLocal() {
    AllOfferMatch.clear();
    // Goes by slot and not by the list, so that stored teams that were refused on loading are
    // erased too.
    for (int slot = 0; slot < kOfferSlots; ++slot) store().erase(slotKey(slot));
}

}  // namespace pertasa
