/*
 * Tests the life of nodes and components, routines, delayed calls, tweens, reloads and the layout
 * language. Probe writes each lifecycle call into a list of strings, so most tests drive the world
 * for a while and compare that list with the expected order. The Scene fixture starts with one
 * active node that carries a Probe, while the Layout tests build theirs from XML. Destruction,
 * starts and waits are carried out when the world steps, which is why many checks come in pairs
 * around a step.
 */
#include "engine/core/files.h"
#include "engine/scene/tween.h"
#include "tests/engine/fixture.h"

namespace pertasa {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

/// Writes down what happens to it.
struct Probe : Component {
    Lines own;
    // Points to the probe's own list until a test redirects it, so that several probes can write
    // into one list in their true order.
    Lines* lines = &own;
    Ref<Node> target;
    std::vector<Ref<Node>> items;
    int speed = 0;
    int fixedSteps = 0;

    // A Ref field holds one element with the given id, while the vector collects every element
    // with its id.
    void bind(Binder& b) override {
        b.optionalField("target", target);
        b.optionalField("item", items);
        b.value("Speed", speed);
        b.value("on-go", go);
        b.action("Note", &Probe::note);
    }
    void note(const std::string& line) { lines->push_back(line); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void fixedUpdate() override { ++fixedSteps; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    // Both parameters are taken by value: the routine outlives the call, and a reference could
    // dangle after the first wait.
    Routine noteAfter(Wait wait, std::string line) {
        co_await wait;
        note(line);
    }
    // The string is read after the routine has stopped itself, so its locals must live until the
    // next wait. That wait is where it really ends, and "never" is not noted.
    Routine stopSelf() {
        const std::string local(100, 'x');
        co_await nextFrame();
        stopRoutines();
        note("ran on with " + std::to_string(local.size()));
        co_await noteAfter(nextFrame(), "never");
    }
    // The fault comes up from the inner routine through the `co_await`, so the last note is not
    // reached.
    Routine nest() {
        co_await noteAfter(seconds(1), "inner");
        note("outer");
        co_await fail();
        note("never");
    }
    Routine fail() {
        co_await nextFrame();
        // Using an empty Ref throws, here a frame after the start and so from inside the world's
        // step.
        Ref<Node>()->setActive(true);
    }

    Action go;
};

PERTASA_SCRIPT(Probe);

class Scene : public EngineTest {
public:
    // `lines` is destroyed before the world in the base class, and the world's end still makes the
    // probe write. It is pointed back to its own list first, unless the test has already destroyed
    // it.
    ~Scene() override {
        if (probe) probe->lines = &probe->own;
    }

protected:
    // The probe was created and enabled while the members were initialised, so those two notes are
    // in its own list, and `lines` begins with "start".
    Scene() { probe->lines = &lines; }

    Lines lines;
    Ref<Node> node = world.root().addChild("window");
    Ref<Probe> probe = node->add<Probe>();
};

// The child is switched off before the probe is added, so nothing is called on it until the first
// activation. "create" and "enable" then come at once and "start" with the next step. Switching
// off and on again brings no second "start".
TEST_F(Scene, ComponentsAreCreatedAtFirstActivationAndStartedOnce) {
    Node& child = node->addChild("child");
    child.setActive(false);
    child.add<Probe>().lines = &lines;
    world.step();
    lines.clear();

    child.setActive(true);
    EXPECT_THAT(lines, ElementsAre("create", "enable"));
    world.step();
    child.setActive(false);
    child.setActive(true);
    child.destroy();
    world.step();
    EXPECT_THAT(lines, ElementsAre("create", "enable", "start", "disable", "enable", "disable", "destroy"));
}

// Destroying twice, and then destroying the parent as well, must do no harm. The Ref stays valid
// until the step, and using it afterwards throws instead of reading freed memory.
TEST_F(Scene, ADoomedChildIsGoneFromItsParentAtOnceAndDiesAtTheEndOfTheFrame) {
    const Ref<Node> row = node->addChild("Bag (0)");
    row->setActive(false);
    EXPECT_EQ(node->find("Bag (0)/"), row);
    row->destroy();
    row->destroy();
    node->destroy();
    EXPECT_EQ(node->childCount(), 0);
    EXPECT_TRUE(row);
    world.step();
    EXPECT_FALSE(row);
    EXPECT_THROW(row->name(), std::logic_error);
    EXPECT_THROW(world.root().child(0), std::out_of_range);
}

// With time stopped, only the zero wait and the real-time wait end. At double speed the scaled
// second takes half a real one, so it is still open one frame before that and ends with the next.
// That scaled second holds 1 / 0.02 = 50 fixed steps.
TEST_F(Scene, WaitsFollowTheirClocks) {
    world.step();
    lines.clear();
    probe->startRoutine(probe->noteAfter(seconds(1), "scaled"));
    probe->startRoutine(probe->noteAfter(realSeconds(1), "real"));
    probe->startRoutine(probe->noteAfter(seconds(0), "zero"));
    EXPECT_THAT(lines, IsEmpty());

    world.timeScale = 0;
    world.run(1);
    EXPECT_THAT(lines, ElementsAre("zero", "real"));
    world.timeScale = 2;
    const int before = probe->fixedSteps;
    world.run(0.5f - kFrameSeconds);
    EXPECT_EQ(lines.size(), 2u);
    world.step();
    EXPECT_EQ(lines.back(), "scaled");
    EXPECT_EQ(probe->fixedSteps - before, 50);
}

TEST_F(Scene, ARoutineThatStopsItselfRunsOnToItsNextWait) {
    world.step();
    const RoutineHandle handle = probe->startRoutine(probe->stopSelf());
    world.run(1);
    EXPECT_THAT(lines, ElementsAre("start", "ran on with 100"));
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(Scene, AFaultInANestedRoutineIsLoggedWithThePathAndEndsOnlyThatRoutine) {
    probe->startRoutine(probe->nest());
    probe->startRoutine(probe->noteAfter(seconds(2), "other"));
    world.run(2);
    EXPECT_THAT(lines, ElementsAre("start", "inner", "outer", "other"));
    // Taking the expected error out of `errors` keeps the base class from failing the test at the
    // end.
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("window: use of an empty Ref")));
}

// The calls run by their due time, not in the order in which they were made, and a name cancels
// only its own calls. There is no "start", because the node goes off before its first frame.
// Destroying the node does drop its calls, so "destroy" stays the last line.
TEST_F(Scene, SwitchingOffEndsRoutinesButNotDelayedCalls) {
    probe->startRoutine(probe->noteAfter(seconds(1), "routine"));
    probe->callAfter("a", 1, [&] { lines.emplace_back("late"); });
    probe->callAfter("a", 0.99f, [&] { lines.emplace_back("early"); });
    probe->callAfter("b", 1, [&] { lines.emplace_back("cancelled"); });
    probe->cancelCalls("b");
    node->setActive(false);
    probe->startRoutine(probe->noteAfter(nextFrame(), "started while off"));
    world.run(1);
    EXPECT_THAT(lines, ElementsAre("disable", "early", "late"));

    node->setActive(true);
    probe->callAfter(1, [&] { lines.emplace_back("after death"); });
    node->destroy();
    world.run(2);
    EXPECT_EQ(lines.back(), "destroy");
}

TEST_F(Scene, TweensRunWhileInactiveAndDieWithTheirNode) {
    node->setActive(false);
    int completions = 0;
    tweenScale(*node, 3, 1).from(1).delay(0.5f).ease(Ease::Linear).onComplete([&] { ++completions; });
    world.run(1);
    // After the delay of 0.5 s, half of the tween has run: 1 + (3 - 1) * 0.5 = 2.
    EXPECT_NEAR(node->localScale.x, 2, 1e-4);
    completeTweens(*node);
    world.run(1);
    EXPECT_EQ(node->localScale.x, 3);
    EXPECT_EQ(completions, 1);

    const Tween orphan = tweenScale(*node, 0, 1).onComplete([&] { ++completions; });
    node->destroy();
    world.run(2);
    // A tween that dies with its node does not count as completed, so the counter stays at 1.
    EXPECT_FALSE(orphan.isAlive());
    EXPECT_EQ(completions, 1);
}

// A round lasts 2 s: the move of 1 s, with the scaling beside it, then the call and the wait of 1
// s. At 2.5 s the second round is 0.5 s in, so x has started over and is at 5. Two rounds end at 4
// s, long before the last check.
TEST_F(Scene, SequencesPlayStepsInOrderAndLoop) {
    int calls = 0;
    sequence(*node)
        .append(tweenLocalPositionAxis(*node, 0, 10, 1).ease(Ease::Linear))
        .join(tweenScale(*node, 2, 0.5f))
        .appendCall([&] { ++calls; })
        .appendWait(1)
        .loops(2);
    world.run(0.5f);
    EXPECT_EQ(node->localScale.x, 2);
    EXPECT_EQ(calls, 0);
    world.run(2);
    EXPECT_NEAR(node->localPosition.x, 5, 1e-3);
    world.run(5);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(isTweening(*node));
}

// The manager from the layout is replaced by a new one, and the world's own delayed call is
// dropped. The kept node notes no "destroy", and its probe is not started again.
TEST_F(Scene, AReloadKeepsOnlyWhatAskedToStay) {
    addLayouts("test.xml", "<node key='first'><node name='manager'/></node>");
    world.loadFirstScene("first");
    const Ref<Node> old = named("manager");
    world.keepAcrossReloads(*node);
    world.callAfterReal(1, [&] { lines.emplace_back("stale"); });
    world.reloadFirstScene();
    world.run(2);
    EXPECT_FALSE(old);
    EXPECT_TRUE(named("manager"));
    EXPECT_THAT(lines, ElementsAre("start"));
}

using Layout = EngineTest;

// Both the used part and the content have an element with the id "target". The part's is hidden
// from outside, so the probe gets "own". The repeated rows are numbered from 1 and share an id, so
// both end up in `items`. No frame is stepped, hence no "start".
TEST_F(Layout, TemplatesFillParametersAndSlotsAndUsesHideTheirIds) {
    addLayouts("parts.xml", R"xml(<layouts>
        <template name="frame" title="none"><node><node name="title {title}"/><node name="body"><slot/></node></node></template>
        <node key="part"><node id="target" name="private"/></node></layouts>)xml");
    show(R"xml(<frame title="hi" name="w" script="Probe" Speed="3" on-go="Note(a b); Note(c)">
                   <use key="part"/><node><node id="target" name="own"/></node><node id="item" name="row {n}" repeat="2"/>
               </frame>)xml");
    const auto probe = named<Probe>("w");
    EXPECT_TRUE(named("w/title hi"));
    EXPECT_EQ(probe->target->name(), "own");
    EXPECT_EQ(probe->speed, 3);
    EXPECT_THAT(probe->items, ElementsAre(named("body/row 1"), named("body/row 2")));
    probe->go();
    EXPECT_THAT(probe->own, ElementsAre("create", "enable", "a b", "c"));
}

// The target lies inside the copied row, so the copy points to its own child. The item lies
// outside, so both rows share it.
TEST_F(Layout, ACopyPointsIntoItselfAndStillSeesWhatIsOutside) {
    show(
        R"(<node id="item" name="outside"/><node name="row" script="Probe" active="false"><node id="target"/></node>)");
    const Ref<Node> copy = named("row")->copy(world.root());
    EXPECT_EQ(copy->get<Probe>()->target, copy->child(0));
    EXPECT_THAT(copy->get<Probe>()->items, ElementsAre(named("outside")));
    EXPECT_FALSE(copy->isActive());
}

TEST_F(Layout, EveryMistakeNamesItsFileAndLineAndLeavesNothingBehind) {
    const std::pair<const char*, const char*> mistakes[] = {
        {"<lable/>", "unknown tag <lable>"},
        {"<label txet='a'/>", "no attribute \"txet\""},
        {"<label style='fancy'/>", "unknown style"},
        {"<label color='mauve'/>", "unknown colour"},
        {"<image src='icons/nothing'/>", "unknown picture"},
        {"<box width='wide'/>", "a size is"},
        {"<node script='Nobody'/>", "unknown script"},
        {"<node script='Probe' target='nowhere'/>", "no element has the id"},
        {"<button on-tap='Nothing'/>", "has the action \"Nothing\""},
        {"<button on-tap='Probe.Nothing'/>", "Probe has no action"},
        {"<use key='test'/>", "circle"},
        {"<node><node></box>", "mismatch"},
    };
    for (const auto& [xml, problem] : mistakes) {
        // Compared as text, since two equal literals need not have the same address.
        const bool isCircle = problem == std::string_view("circle");
        EXPECT_THAT([&] { show(std::string("\n\n") + xml); },
                    testing::ThrowsMessage<ContentError>(
                        testing::AllOf(HasSubstr(isCircle ? "test.xml:" : "test.xml:3:"), HasSubstr(problem))));
        EXPECT_EQ(world.root().childCount(), 0) << xml;
    }
}

}  // namespace
}  // namespace pertasa
