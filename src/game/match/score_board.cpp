/*
 * Fills and redraws the match's board from the state that match() holds. init has to run first for
 * a loaded match: it chooses the parts that fit the kind of match and hides the target rows, so
 * HndlChallange may fill them only afterwards. From then on update redraws the clock on every
 * fifth frame while the timer runs, and score changes arrive through NewSet and SetPoint. Stickers
 * run on timers of their own and leave the score alone.
 */
#include "game/match/score_board.h"

#include <fmt/core.h>

#include "engine/audio/audio.h"
#include "engine/scene/binder.h"
#include "game/frame/connector.h"
#include "game/frame/object_pooling.h"
#include "game/frame/resource_ctrl.h"
#include "game/match/label_layout.h"
#include "game/match/match_camera.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/launcher.h"
#include "game/rally/team_handler.h"
#include "game/records/remote_config.h"
#include "game/server/realtime_client.h"

namespace pertasa {

PERTASA_SCRIPT(ScoreBoard);

namespace {

constexpr std::string_view kForfeitKey = "Loss";
constexpr int kClockFrames = 5;
constexpr int kSpeedUpSeconds = 30;
constexpr float kSpeedUpScale = 1.3f;
constexpr float kStickerSeconds = 3;

bool playsSets() {
    return match()._MatchWinStatus == MatchWinStatus::Set;
}

bool isPastLessons() {
    return winsPastOnboarding() > 0;
}

}  // namespace

void ScoreBoard::bind(Binder& b) {
    b.field("Hname", Hname);
    b.field("Aname", Aname);
    b.field("HLogo", HLogo);
    b.field("ALogo", ALogo);
    b.field("HSet", HSet);
    b.field("ASet", ASet);
    b.field("HPoint", HPoint);
    b.field("APoint", APoint);
    b.field("HService", HService);
    b.field("AService", AService);
    b.field("Timer", Timer);
    b.field("goal", goal_);
    b.field("Sets", sets_);
    b.field("clock", clock_);
    b.field("Rules", rules_);
    b.field("AllTargetNode", AllTargetNode);
    b.field("stickerButton", stickerButton_);
    b.field("StikerPanel", StikerPanel);
    b.field("ShowStiker", ShowStiker);
    b.field("ShowMyStiker", ShowMyStiker);
    b.action("ShowPanelStiker", &ScoreBoard::ShowPanelStiker);
    b.action("SendStiker", &ScoreBoard::SendStiker);
}

std::vector<Rect> ScoreBoard::shownRects() const {
    std::vector<Rect> rects;
    // A part's own flag can be set while the whole board is hidden, so the board is checked first
    // and then yields no rectangles.
    if (!node().isActiveInTree()) return rects;
    addShownRect(rects, *node().find("Bace"));
    for (const Node* part : {&*sets_, &*clock_, &goal_->node(), &*stickerButton_, &*StikerPanel})
        addShownRect(rects, *part);
    for (const Ref<story_target>& target : AllTargetNode) addShownRect(rects, target->node());
    return rects;
}

void ScoreBoard::init() {
    GamePlayCtrl& game = match();
    node().setParent(*matchScreen().boardPlace);
    SpeedUp = config().FindConfigInt("SpeedUpGamePlay") == 1;
    // Until the onboarding wins are passed, a fixed caption is shown instead of the team's name.
    Hname->setText(isPastLessons() ? game.HomeTeam->TeamData.teamname : "تیم شما");
    Aname->setText(game.AwayTeam->TeamData.teamname);
    HLogo->setPicture(ResourceCtrl::GetLogo(game.HomeTeam->TeamData.logoid));
    ALogo->setPicture(ResourceCtrl::GetLogo(game.AwayTeam->TeamData.logoid));
    for (const auto& marker : HService) marker->setActive(false);
    for (const auto& marker : AService) marker->setActive(false);

    const bool timed = game._MatchWinStatus == MatchWinStatus::Time;
    sets_->setActive(playsSets());
    clock_->setActive(timed);
    Timer->setText("00");
    goal_->setActive(!timed);
    goal_->setText(playsSets() ? "ست" : fmt::format("{}\nامتیاز", game.MaxPoint));

    for (const auto& row : AllTargetNode) row->setActive(false);
    rules_->setActive(game.MatchType == MatchType::story);
    stickerButton_->setActive(game.MatchType == MatchType::Online);
    StikerPanel->setActive(false);
    NewSet(0, 0);
    // NewSet has only scheduled a redraw for half a second later; this call writes the current
    // score at once.
    DarwPoint();
    setActive(true);
    matchScreen().DeadTime->setActive(false);
}

// In a match of sets, HPoint and APoint hold the sets won, while HSet and ASet hold the points of
// the running set. In other matches HPoint and APoint are the score itself, so the numbers written
// here last only until the delayed redraw.
void ScoreBoard::NewSet(int HS, int AS) {
    HPoint->setNumber(HS);
    APoint->setNumber(AS);
    SetPoint();
}

void ScoreBoard::SetPoint() {
    callAfter("DarwPoint", 0.5f, [this] { DarwPoint(); });
}

void ScoreBoard::DarwPoint() {
    const auto write = [](Label& figure, int score) {
        // An unchanged figure is left alone, so only the side that scored is animated: from 1-0 to
        // 2-0, just the 2 shrinks into place.
        if (figure.text() == std::to_string(score)) return;
        figure.setNumber(score);
        tweenScale(figure.node(), 1.0f, 0.35f).from(1.6f).unscaled();
    };
    write(*(playsSets() ? HSet : HPoint), match().currentSet().homeScore);
    write(*(playsSets() ? ASet : APoint), match().currentSet().awayScore);
}

// Entry 0 of each marker list belongs to the layout for sets and entry 1 to the other one; a list
// that lacks the entry makes at throw.
void ScoreBoard::showServer(bool home) {
    const int layout = playsSets() ? 0 : 1;
    HService.at(layout)->setActive(home);
    AService.at(layout)->setActive(!home);
}

void ScoreBoard::ResetTimer() {
    Timer->setNumber(match().Macthtime);
}

void ScoreBoard::update() {
    const bool clockFrame = match().TimerStart && world().frameCount() % kClockFrames == 0;
    if (clockFrame) showClock();
    if (input().wasReleased(Key::Back) && (clockFrame || match().MatchType == MatchType::National)) AskForfeit();
}

void ScoreBoard::AskForfeit() {
    if (forfeitQuestion_) return;
    forfeitQuestion_ = ObjectPooling::ins->implant_Gameplay_msgctrl();
    forfeitQuestion_->ShowMessageOkLeft(kForfeitKey, "آیا میخواهید از بازی خارج شوید؟\nاین کار به منزله قبول شکست است",
                                        MsgBoxType::question, this, true);
}

void ScoreBoard::showClock() {
    const int left = match().Macthtime - match().elapsedSeconds();
    // The elapsed time can pass the limit before the match stops, and the clock then stays at 0.
    Timer->setNumber(std::max(0, left));
    // The speed-up happens once per init. With a Macthtime of 90, second 61 leaves 29 and sets the
    // scale to 1.3. A paused world has scale 0, and writing 1.3 would set it running again;
    // SpeedUp stays set in that case, so a later clock frame can still do it.
    if (!SpeedUp || left >= kSpeedUpSeconds || winsPastOnboarding() <= 0 || world().timeScale == 0) return;
    SpeedUp = false;
    matchCamera().ActiveExtraTime();
    world().timeScale = kSpeedUpScale;
}

void ScoreBoard::MsgCallback(const MsgResult& RES) {
    // The match may have ended while the question stood.
    if (RES.Key == kForfeitKey && RES.Result && Connector::ins->InMatch) match().LosseReauest();
}

void ScoreBoard::SendStiker(const std::string& id) {
    // Against the computer nothing goes over the network, but the user sees his own sticker either
    // way.
    if (!launcher().RobotGame) UlmoraRealTimeClient::ins->sendStiker(id);
    ResiveStiker(id, true);
}

void ScoreBoard::ResiveStiker(const std::string& id, bool My) {
    const Picture* sticker = findPicture("stickers/" + id);
    if (!sticker) return;
    const Ref<Image> place = My ? ShowMyStiker : ShowStiker;
    place->setPicture(sticker);
    place->setActive(true);
    tweenScale(place->node(), 1.0f, 0.3f).from(0.2f).ease(Ease::OutBack).unscaled();
    if (!My) audio().playOnce(findClip("sticker"));
    const std::string_view hiding = My ? "HideMyResiveStiker" : "HideResiveStiker";
    // Each side has its own call name, so a new sticker cancels only the pending hide of its own
    // place. Without the cancel, a sticker shown two seconds after another would vanish after one
    // second instead of three.
    cancelCalls(hiding);
    callAfter(hiding, kStickerSeconds, [place] { place->setActive(false); });
}

// The rows are filled before they are judged, because the reload skips rows that Init has not
// shown. It also replaces the starting counts with those of the running match.
void ScoreBoard::HndlChallange() {
    story_target::fill(AllTargetNode, launcher().CurrentStoryLevelData);
    HndlChallange_Reload_point();
}

void ScoreBoard::HndlChallange_Reload_point() {
    for (const auto& row : AllTargetNode) {
        if (row->node().isActive()) row->Reload();
    }
}

// init hides the rows without clearing their target or result, so a hidden row can still carry a
// completed target; the check for active rows keeps it out of the answer.
bool ScoreBoard::IsEndChallange(StepChallangeNam nam) const {
    return std::ranges::any_of(AllTargetNode, [nam](const Ref<story_target>& row) {
        return row->node().isActive() && row->Tt.Nam == nam && row->isComplet;
    });
}

}  // namespace pertasa
