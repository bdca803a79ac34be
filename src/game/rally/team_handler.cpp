/*
 * Sets up one side of a match and keeps its books: athletes, cards, roles, court, kits and the
 * change from attack to defence. Initilize_Team() collects the athletes and must run before
 * InitPlayer(), which deals them their cards by index. Roles are saved and restored as whole
 * arrays, so the athletes in them can change during a rally without losing the line-up.
 */
#include "game/rally/team_handler.h"

#include "engine/scene/binder.h"
#include "game/frame/resource_ctrl.h"
#include "game/match/rally_log.h"
#include "game/rally/rally_context.h"

namespace pertasa {

PERTASA_SCRIPT(Team_handler);

namespace {

constexpr std::size_t kSeventhCard = 6;
constexpr std::size_t kFirstBenchCard = 7;

}  // namespace

void GamePlay_Team::setRoles(const Roles& roles) {
    // The order must match roles(), since both sides of a save and restore go by index.
    const std::array slots{&Setter, &RHiter, &CHiter, &Lhiter, &OHiter, &Libro};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // An empty entry leaves the present holder in place, so restoring an array that was never
        // filled changes nothing.
        if (roles.at(i)) *slots.at(i) = roles.at(i);
    }
}

void Team_handler::bind(Binder& b) {
    b.field("ArangeCtrl", ArangeCtrl);
    b.optionalField("Show_Srv_Fall_Pos", Show_Srv_Fall_Pos);
    b.value("ServPower", ServPower);
    b.value("ServDir", ServDir);
    b.value("CancelJumpSrv", CancelJumpSrv);
}

bool Team_handler::isUsersSide() const {
    return match().PlayerTeam == this;
}

void Team_handler::Initilize_Team(TeamName MyName, int kitNumber) {
    PlayerStaticHandler = {};
    UsedTimeOut = TrueSRV = 0;
    // Only the home team of a friendly keeps a rotation it already has; otherwise the count starts
    // at 1.
    if (MyName != TeamName::HomeTeam || !isFriendly() || WheelCount == 0) WheelCount = 1;
    rotationCarriedOver_ = reversHitter = returnedReception_ = false;
    MyTeam.WhileInTurn = false;
    MyTeam.MyTeamName = MyName;

    MyTeam.TeamPlayer.clear();
    for (const auto& child : node().children()) {
        child->setActive(true);
        if (const auto athlete = child->get<Player_Handler>()) MyTeam.TeamPlayer.push_back(athlete);
    }
    // The order of the child nodes decides the roles: the first athlete becomes Setter, the second
    // RHiter, and the sixth Libro. With fewer than six, at() throws.
    for (std::size_t i = 0; i < BasicPost.size(); ++i) BasicPost.at(i) = MyTeam.TeamPlayer.at(i);

    MyHKit = ResourceCtrl::GetKitTexture(TeamData.homeshirt);
    MyAKit = ResourceCtrl::GetKitTexture(TeamData.awayshirt);
    if (kitNumber != 0) std::swap(MyHKit, MyAKit);
    loadKit = true;
}

void Team_handler::InitPlayer() {
    for (std::size_t i = 0; i < MyTeam.TeamPlayer.size(); ++i) {
        // Athlete and card share an index, so the team needs a card for each athlete, and a
        // seventh for OutPlayer below.
        player& card = *TeamData.players.at(i);
        if (AutoController) {
            for (PlayerSkill& skill : card.MySkill) skill.Count = difficulty().SkillCount;
        }
        MyTeam.TeamPlayer.at(i)->team_handler = this;
        MyTeam.TeamPlayer.at(i)->Initilize(card);
    }
    MyTeam.OutPlayer = TeamData.players.at(kSeventhCard)->copy();
    Reset_Post();
}

void Team_handler::SetCourt(PlayCourt P) {
    MyTeam.MyCourt = P;
    ArangeCtrl->MyZone = P == PlayCourt::CourtA ? arena().ZoneA : arena().ZoneB;
    // The movement controllers hold their own forward angle, so it must be renewed whenever the
    // court changes.
    for (const auto& athlete : MyTeam.TeamPlayer) athlete->moveCtrl->ForwardAngle = ArangeCtrl->MyZone->forward;
}

void Team_handler::StartGame() {
    for (const auto& athlete : MyTeam.TeamPlayer) athlete->StartGame();
}

void Team_handler::StaminaCycle() {
    for (const auto& athlete : MyTeam.TeamPlayer) athlete->updateStamina(1);
}

std::vector<std::string> Team_handler::GetPlayed_Player() const {
    std::vector<std::string> ids;
    ids.reserve(MyTeam.TeamPlayer.size() + 1);
    for (const auto& athlete : MyTeam.TeamPlayer) ids.push_back(athlete->card().id);
    if (MyTeam.OutPlayer) ids.push_back(MyTeam.OutPlayer->id);
    return ids;
}

void Team_handler::ChanegSkilCount(const player& p) {
    TeamData.ApplayPlayer_SkillCount(p);
}

void Team_handler::ShowOnePlayerLevel(const Ref<Player_Handler>& P, TeamName temname) {
    const auto& home = matchScreen().HomeAllFlowUI;
    const auto& away = matchScreen().AwayAllFlowUI;
    for (std::size_t i = 0; i < home.size(); ++i) {
        // Labels past the end of the team, and those of the other side, are switched off in the
        // same pass, so an earlier highlight does not linger.
        const bool chosen = i < MyTeam.TeamPlayer.size() && MyTeam.TeamPlayer.at(i) == P;
        home.at(i)->ChengeTopStatus(chosen && temname == TeamName::HomeTeam);
        away.at(i)->ChengeTopStatus(chosen && temname == TeamName::AwayTeam);
    }
}

void Team_handler::GoHappy() {
    if (!node().isActive()) return;
    for (const auto& athlete : MyTeam.TeamPlayer) athlete->GoState_Happy();
}

void Team_handler::GoAngry() {
    if (!node().isActive()) return;
    for (const auto& athlete : MyTeam.TeamPlayer) athlete->GoState_Anrgy();
}

void Team_handler::subing() {
    PlayerList& cards = TeamData.players;
    // The swap needs an eighth card; with seven or fewer there is no substitution.
    if (cards.size() <= kFirstBenchCard) return;
    // Card 1 belongs to RHiter in line-up order, so that athlete takes on the bench card.
    std::swap(cards.at(1), cards.at(kFirstBenchCard));
    const auto roles = MyTeam.roles();
    // Goes through the roles and not TeamPlayer, whose order follows the rotation while the cards
    // follow the line-up.
    for (std::size_t i = 0; i < roles.size(); ++i) roles.at(i)->Initilize(*cards.at(i));
    MyTeam.OutPlayer = cards.at(kSeventhCard);
    match().RefreshfName();
}

void Team_handler::ChengPlayFolowToMyDefender(float RsvPlayerDelay) {
    if (match().isServeDuel()) return;
    for (const auto& athlete : MyTeam.TeamPlayer) athlete->moveCtrl->BreakMove();
    OppTeam->stopRoutines();
    Rest_Point_Post();
    // This side's old routines must stop before the defence starts, or the stop would also end
    // what Start_DefenceAction() sets going.
    stopRoutines();
    Start_DefenceAction(false);
    // A side that has already used a touch is not started again. Callers that pass the ball over
    // refill RemainingDast first, as handOver() does.
    if (OppTeam->RemainingDast >= kTouches && OppTeam->node().isActive()) {
        OppTeam->Start_AtackAction(false, RsvPlayerDelay);
    }
}

void Team_handler::handOver() {
    OppTeam->RemainingDast = kTouches;
    ChengPlayFolowToMyDefender();
}

void Team_handler::logTouch(std::string_view touch) const {
    match().MatchSTRING += actionToken(AutoController, touch) + "|";
}

void Team_handler::rewardTechnique(PlayerSkillType technique) const {
    const bool plain = technique == PlayerSkillType::SimpleSrv || technique == PlayerSkillType::SimpleSpick;
    // Simple serves and spikes earn nothing; fillCoachGauge() then leaves out the computer's side.
    if (!plain && config().ActiveSkillEffect) fillCoachGauge(6);
}

void Team_handler::fillCoachGauge(int amount) const {
    if (!AutoController) matchScreen().CoachInGame_->Add(amount);
}

}  // namespace pertasa
