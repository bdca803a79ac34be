/*
 * These panels and scripts work straight on the running match. A panel fills its inputs from the
 * live values when it is enabled, and edits reach the game only when an action such as Refresh or
 * Set parses the text and writes it back. The level and rarity buttons write to the athletes'
 * cards at once. The two scripts at the end poll the keyboard each frame and do nothing outside
 * test mode.
 */
#include "game/match/developer_panels.h"

#include <fmt/core.h>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "game/frame/resource_ctrl.h"
#include "game/match/ball.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/match_events.h"
#include "game/rally/team_handler.h"

namespace pertasa {

PERTASA_SCRIPT(GamePlaytestOption);
PERTASA_SCRIPT(ChangeSkillPara);
PERTASA_SCRIPT(ChangeSkillParaObj);
PERTASA_SCRIPT(TeamsOptionforTest);
PERTASA_SCRIPT(testBall);
PERTASA_SCRIPT(camFree);

namespace {

// Text that doesn't parse leaves `live` as it was and gives false. A bool is read through the
// whole-number branch, so "0" turns it off and "1" turns it on.
template <class T>
bool readInto(const std::string& text, T& live) {
    const auto number = [&] {
        if constexpr (std::is_same_v<T, float>) {
            return parseFloat(text);
        } else {
            return parseInt(text);
        }
    }();
    if (number) live = *number;
    return number.has_value();
}

// The label itself holds the count, and the cards' own levels are not read. With "5" shown, a step
// of -1 shows 4 and puts the whole side at 4, whatever each card had before. A label without a
// number counts as 0.
void stepLevel(Label& shown, const Team_handler& side, int step) {
    const int level = parseInt(shown.text()).value_or(0) + step;
    shown.setNumber(level);
    setCardLevels(side, level);
}

// A number that matches no card type falls back to Regular.
void setRarity(const Team_handler& side, int number) {
    for (const auto& athlete : side.MyTeam.TeamPlayer) athlete->card().Type = Json(number).asEnum(CardType::Regular);
}

bool keysWork() {
    return UlmoraBackEnd::Ins->TestMode;
}

}  // namespace

void setCardLevels(const Team_handler& side, int level) {
    for (const auto& athlete : side.MyTeam.TeamPlayer) athlete->card().level = level;
}

// Close only hides the panel. Text that was not refreshed is lost, because onEnable builds the
// rows anew from the live values.
void GamePlaytestOption::bind(Binder& b) {
    b.field("hardnees", hardnees);
    b.field("fields", list_);
    b.action("Refresh", &GamePlaytestOption::Refresh);
    b.action("Close", [this] { setActive(false); });
}

// A single number gets one row; a container calls this again for each element, so the second
// element of "SrvAdd" is listed as "SrvAdd 1". The row keeps a pointer to the value itself, so the
// value must stay at its address for as long as Refresh can run: a listed vector must not grow in
// the meantime. An arithmetic type other than float, int or bool needs its own alternative in
// Field::live.
template <class T>
void GamePlaytestOption::addField(const std::string& name, T& live) {
    if constexpr (std::is_arithmetic_v<T>) {
        const Ref<Node> row = instantiate("match/BalanceField", list_->get<ScrollView>()->content());
        row->setName(name);
        row->getInTree<Label>()->setText(name);
        fields_.push_back({row->getInTree<TextInput>(), &live});
        // The unary plus promotes a bool to int, so it prints as 0 or 1, which readInto can parse
        // again, and not as "true".
        fields_.back().input->setText(fmt::format("{}", +live));
    } else {
        for (std::size_t i = 0; i < live.size(); ++i) addField(fmt::format("{} {}", name, i), live[i]);
    }
}

void GamePlaytestOption::onEnable() {
    hardnees->setText(nameOf(launcher().CurrentMatch_Difficulty.Mode));
    // The rows and the pointers to them go together. Otherwise a second opening would list every
    // value twice, and Refresh would still read the old inputs.
    list_->get<ScrollView>()->content().destroyChildren();
    fields_.clear();
    GamePlayBalance& balance = match().GamePlayBalanceCtrl;
    addField("SrvAdd", balance.SrvAdd);
    addField("ActiveRSVSRVPos", balance.ActiveRSVSRVPos);
    addField("ActiveSupPos", balance.ActiveSupPos);
    addField("MaxPoint", match().MaxPoint);
    addField("BarAcceleration", balance.BarAcceleration);
    addField("BarAccelerationSRV", balance.BarAccelerationSRV);
    addField("BarAccelerationBLK", balance.BarAccelerationBLK);
    addField("ButtonPreesSpeed", balance.ButtonPreesSpeed);
    addField("SRVArrowSpeed", balance.SRVArrowSpeed);
    addField("SPKArrowSpeed", balance.SPKArrowSpeed);
    addField("extraSpeed", balance.extraSpeed);
    addField("MaxRNDTarget", balance.MaxRNDTarget);
    addField("MinRNDTarget", balance.MinRNDTarget);
    addField("agilityComm", balance.agilityComm);
    addField("agilityPro", balance.agilityPro);
    addField("agilitySuper", balance.agilitySuper);
    addField("DelayPipe", balance.DelayPipe);
    addField("blockTh", balance.blockTh);
    addField("Delay", balance.Delay);
    addField("SPKdelay", balance.SPKdelay);
    addField("speed", balance.speed);
    addField("blockThSize", balance.blockThSize);
    addField("SRV_MaxBoard", balance.SRV_MaxBoard);
    addField("SPK_MaxBoard", balance.SPK_MaxBoard);
    addField("autoJumpBlk", balance.autoJumpBlk);
    addField("SpackToDast", balance.SpackToDast);
}

// Fields are written in the order in which they were added, so when the third holds no number, the
// first two already have their new values.
void GamePlaytestOption::Refresh() {
    for (const Field& field : fields_) {
        if (!std::visit([&](auto* live) { return readInto(field.input->text(), *live); }, field.live)) return;
    }
    // This follows the loop over the fields so that no athlete refreshes from a half-written set
    // of values.
    for (const auto& side : {match().HomeTeam, match().AwayTeam}) {
        for (const auto& athlete : side->MyTeam.TeamPlayer) athlete->refreshSpeed();
    }
}

void ChangeSkillPara::bind(Binder& b) {
    b.field("root", root);
    b.field("gravity", gravity);
    b.field("Angle", Angle);
    b.field("selected", selected);
    b.field("nam", nam);
    b.action("Set", &ChangeSkillPara::Set);
    b.action("Close", [this] { setActive(false); });
}

void ChangeSkillPara::onEnable() {
    using enum PlayerSkillType;
    // The order is that of the children of `root`: child 0 gets the first technique. There are 16
    // entries, and at() throws if the layout holds more children than that.
    constexpr std::array kTechniques{
        SRV_CurveBack3, SRV_Accuracy2, SRV_Accuracy1, SRV_Rotate, SRV_Hammer, SPK_Storm, SRV_Fire, SRV_Electrec,
        SPK_CurveBack2, SPK_Accuracy1, SPK_Accuracy2, SPK_Rotate, SPK_Hammer, SRV_Storm, SPK_Fire, SPK_Electrec};
    for (int i = 0; i < root->childCount(); ++i) root->child(i)->get<ChangeSkillParaObj>()->init(kTechniques.at(i));
    selected->setActive(false);
}

// Only fills the inputs and remembers the technique; the game changes in Set.
void ChangeSkillPara::click(PlayerSkillType sk) {
    last = sk;
    const auto [pull, elevation] = GamePlayBalance::GetAbityNumber(sk);
    gravity->setText(fmt::format("{}", pull));
    Angle->setText(fmt::format("{}", elevation));
    selected->setActive(true);
    selected->setPicture(ResourceCtrl::Get_Skill_button_Ico(nameOf(sk)));
    nam->setText(nameOf(sk));
}

// Both texts must parse and a technique must have been clicked. Otherwise nothing is written and
// the panel stays open.
void ChangeSkillPara::Set() {
    const auto pull = parseFloat(gravity->text()), elevation = parseFloat(Angle->text());
    if (!pull || !elevation || last == PlayerSkillType::none) return;
    GamePlayBalance::SetAbityNumber(last, *pull, *elevation);
    setActive(false);
    for (const auto& athlete : match().HomeTeam->MyTeam.TeamPlayer) {
        for (PlayerSkill& skill : athlete->card().MySkill) {
            // Only skills with the same GetSkillTeamState as the chosen technique are replaced;
            // the temporary PlayerSkill exists just to ask for that state. An athlete with no such
            // skill gains none.
            if (skill.GetSkillTeamState() == PlayerSkill{last}.GetSkillTeamState()) skill.Type = last;
        }
    }
}

// The node must lie below a ChangeSkillPara, which is looked up at each click. `my` is also read
// then, so init may run after bind.
void ChangeSkillParaObj::bind(Binder& b) {
    b.action("click", [this] { node().getAbove<ChangeSkillPara>()->click(my); });
}

void ChangeSkillParaObj::init(PlayerSkillType t) {
    my = t;
    // The last image found in the node is taken as the icon, so an image added after it in the
    // layout would receive the picture instead.
    node().getAll<Image>().back()->setPicture(ResourceCtrl::Get_Skill_button_Ico(nameOf(t)));
}

void TeamsOptionforTest::bind(Binder& b) {
    b.field("myLvl", myLvl);
    b.field("OppLvl", OppLvl);
    b.action("Init", &TeamsOptionforTest::Init);
    b.action("MeBtn", &TeamsOptionforTest::MeBtn);
    b.action("OppBtn", &TeamsOptionforTest::OppBtn);
    b.action("SelectForMyTeam", &TeamsOptionforTest::SelectForMyTeam);
    b.action("SelectForOppTeam", &TeamsOptionforTest::SelectForOppTeam);
    b.action("Close", [this] { setActive(false); });
}

// Sets the labels alone. The cards keep their levels until the first step, which then counts from
// 5: a step of 1 puts the whole side at 6.
void TeamsOptionforTest::Init() {
    myLvl->setText("5");
    OppLvl->setText("5");
    setActive(true);
}

void TeamsOptionforTest::MeBtn(int x) {
    stepLevel(*myLvl, *match().HomeTeam, x);
}

void TeamsOptionforTest::OppBtn(int x) {
    stepLevel(*OppLvl, *match().AwayTeam, x);
}

void TeamsOptionforTest::SelectForMyTeam(int l) {
    setRarity(*match().HomeTeam, l);
}

void TeamsOptionforTest::SelectForOppTeam(int l) {
    setRarity(*match().AwayTeam, l);
}

void testBall::bind(Binder& b) {
    b.field("target", target);
}

// Remembers where the ball stands before any shot, as the place to which R returns it.
void testBall::onStart() {
    StartPos = matchBall().node().position();
}

void testBall::update() {
    if (!keysWork()) return;
    if (input().wasReleased(Key::Space)) Shoot();
    if (!input().wasReleased(Key('r'))) return;
    matchBall().node().setPosition(StartPos);
    // A kinematic body is not moved by forces or gravity, so the ball stays where it was put.
    matchBall().MyRig->kinematic = true;
}

// Logs each elevation that the search tries, so that a technique's numbers can be tuned from the log.
void testBall::Shoot() {
    constexpr float kGravity = -9.81f, kShortestFlight = 1, kNotFound = -1;
    Ball& ball = matchBall();
    const Vec3 aim = target->position();
    ball.node().lookAt(aim);
    // The ball is turned to the target only to read this angle for the log; its rotation is
    // cleared again before the search.
    const float pitch = ball.node().eulerAngles().x;
    logInfo("{}", pitch);
    // Euler angles may come as 0 to 360, so a tilt of 350 is logged as 10, while 20 stays 20.
    logInfo("StartAngl: {}", pitch > 90 ? 360 - pitch : pitch);
    ball.node().setRotation({});

    const Ball::BallWay way = ball.FindBestBallWay(kShortestFlight, kGravity, aim, [](const Ball::BallWay& tried) {
        logInfo("{}=>>  bw.time: {}  bw.fallpos:{}", tried.alpha, tried.time, toEventText(tried.fallpos));
    });
    logInfo("StartAngl: {}", way.alpha);
    logInfo("time: {}", way.time);
    // The search returns its best try even if that misses, so the result is checked against the
    // target first. On a miss, -1 is passed in place of an elevation.
    ball.SendToPos(aim, Ball::reaches(way, aim, kShortestFlight) ? way.alpha : kNotFound, kGravity);
    // Freezes the ball when the computed flight time is over. The callback fetches the ball again
    // and keeps no reference to the local one.
    callAfter("reset", way.time, [] {
        logInfo("reset");
        matchBall().MyRig->kinematic = true;
    });
}

void camFree::update() {
    if (!keysWork()) return;
    // Gives 1, -1 or 0 for a pair of keys; when both are held, `plus` wins. The node moves one
    // unit per frame along each axis, so its pace follows the frame rate.
    const auto axis = [](Key plus, Key minus) { return input().isHeld(plus) ? 1 : input().isHeld(minus) ? -1 : 0; };
    node().setPosition(node().position() +
                       Vec3(axis(Key::Right, Key::Left), axis(Key('q'), Key('e')), axis(Key::Up, Key::Down)));
}

}  // namespace pertasa
