/*
 * Builds small widget trees from markup, drives them with pointers, keys and passing time, and
 * checks the rectangles, values and handler calls that result. Positions are in canvas units from
 * the centre of the screen, with y upwards. Input is given first and the world stepped after it,
 * so a test looks at the effect only once a step has run. The inspection tests read the list of
 * screenProblems instead, where an unexpected entry fails as surely as a lacking one.
 */
#include "engine/device/phone.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/inspection.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "tests/engine/fixture.h"

namespace pertasa {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Ui : public EngineTest {
protected:
    Rect rectOf(std::string_view path) { return named<Box>(path)->canvasRect(); }
    // The whole gesture is given before one step, so the widgets meet press, move and release in
    // the same frame.
    void drag(Vec2 from, Vec2 to) {
        input().pointerDown(0, from);
        input().pointerMove(0, to);
        input().pointerUp(0);
        world.step();
    }
    void tap(Vec2 point) { drag(point, point); }
    void tap(std::string_view path) { tap(rectOf(path).centre()); }
    void countTapsOf(std::string_view path) {
        named<Button>(path)->tapped.add([this] { ++taps; });
    }

    int taps = 0;
};

TEST_F(Ui, RowsRunFromTheRightAndShareWhatIsLeft) {
    show(R"(<row size="400 50" gap="10" padding="0 20">
              <box name="a" size="100 20"/><box name="off" size="50" active="false"/><box name="b"/><box name="c" size="40"/>
            </row>)");
    // The row spans -200 to 200, and its padding leaves -180 to 180. From the right come a (80 to
    // 180), a gap of 10, b, another gap and c (-180 to -140), which leaves b -130 to 70. The
    // inactive box takes neither room nor gap.
    EXPECT_EQ(rectOf("a"), (Rect{{80, -10}, {180, 10}}));
    EXPECT_EQ(rectOf("b"), (Rect{{-130, -25}, {70, 25}}));
    named("c")->destroy();
    EXPECT_EQ(rectOf("b").min.x, -180);
}

TEST_F(Ui, AColumnGrowsWithItsWrappedTextAndAGridFillsFromTheTopRight) {
    show(R"(<column name="col" width="200"><label name="text" style="paragraph" text="یک"/></column>
            <grid columns="2" gap="10"><box name="cell {i}" size="40" repeat="3"/></grid>)");
    const float oneLine = rectOf("col").size().y;
    named<Label>("text")->setText("یک دو سه چهار پنج شش هفت هشت نه ده");
    EXPECT_GT(rectOf("col").size().y, 1.9f * oneLine);
    // Cells of 40 with gaps of 10 lie 50 apart, so two columns have their centres at 25 and -25;
    // cell 2 starts the second row.
    EXPECT_EQ(rectOf("cell 0").centre(), Vec2(25, 25));
    EXPECT_EQ(rectOf("cell 2").centre(), Vec2(25, -25));
}

TEST_F(Ui, AnchoredWidgetsStayOnTheEdgesOfAnyWindow) {
    show(R"(<box name="corner" size="100" anchor="bottom-right" margin="10"/>)");
    // A window of 1024 by 768 shows 1280 by 960 units, at 0.8 pixels each, so the right edge at
    // 640 less the margin gives 630. One of 3360 by 1440 shows 1680 by 720 units, at 2 pixels
    // each, hence 830.
    for (const auto& [window, corner] :
         {std::pair{glm::ivec2(1024, 768), Vec2(630, -470)}, {{3360, 1440}, {830, -350}}}) {
        screen().setWindowSize(window);
        EXPECT_NEAR(glm::distance(Vec2(rectOf("corner").max.x, rectOf("corner").min.y), corner), 0, 0.01);
    }
}

TEST_F(Ui, AWindowCanBeDestroyedInsideItsOwnHandler) {
    const Ref<Node> window = show(R"(<button name="ok" label="باشه"/>)");
    named<Button>("ok")->tapped.add([&] {
        window->destroy();
        // The tree must stay usable after destroy() while the handler runs; the Ref turns false by
        // the end of the step.
        window->getInTree<Label>()->setText("still here");
        ++taps;
    });
    // A second tap in the same frame must not reach it again.
    input().pointerDown(1, {0, 0});
    input().pointerUp(1);
    tap("ok");
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(window);
}

TEST_F(Ui, AClearImageBlocksAndAVeilsHoleDoesNot) {
    show(R"(<button id="lit" pos="-200 0"/><button name="dark" pos="200 0"/><veil target="lit"/>
            <box name="clear" fill="clear"/>)");
    countTapsOf("lit");
    countTapsOf("dark");
    tap("lit");
    EXPECT_EQ(taps, 0);
    // Until now the clear box lay over the buttons. From here the veil alone decides: it stops the
    // tap on dark and lets the one on its target through.
    named("clear")->setActive(false);
    tap("dark");
    EXPECT_EQ(taps, 0);
    tap("lit");
    EXPECT_EQ(taps, 1);
    drag({-200, 0}, {-200, 200});
    EXPECT_EQ(taps, 1);
}

TEST_F(Ui, EachFingerOwnsItsJoystickUntilItLiftsOrFocusIsLost) {
    show(R"(<joystick name="move" size="200" pos="-400 0" snap="true" dead-zone="0.2" keys="arrows"/>
            <joystick name="act" size="200" pos="400 0" keys="space"/>)");
    const auto move = named<Joystick>("move"), act = named<Joystick>("act");
    std::vector<Vec2> releases;
    act->released.add([&] { releases.push_back(act->direction()); });

    input().pointerDown(0, {-400, 0});
    input().pointerDown(1, {400, 50});
    // Finger 1 already holds this stick, so finger 2 can neither turn nor release it.
    input().pointerDown(2, {400, -90});
    // Far outside its own stick, yet finger 0 still steers it: the pull of 800 by 700 snaps to (1,
    // 1).
    input().pointerMove(0, {400, 700});
    input().pointerUp(2);
    world.step();
    EXPECT_EQ(move->direction(), Vec2(1, 1));
    // 50 units up on a stick that reaches 100 from its centre give 0.5.
    EXPECT_EQ(act->direction(), Vec2(0, 0.5f));

    input().releaseAll();
    world.step();
    // The handler still reads the direction that the finger last held, and the lift of finger 2
    // has added no entry.
    EXPECT_THAT(releases, ElementsAre(Vec2(0, 0.5f)));
    EXPECT_EQ(move->direction(), Vec2(0));

    input().keyDown(Key::Left);
    input().keyDown(Key::Space);
    world.step();
    EXPECT_EQ(move->direction(), Vec2(-1, 0));
    EXPECT_TRUE(act->isHeld());
}

TEST_F(Ui, DraggingAListScrollsItInsteadOfTappingARow) {
    show(R"(<scroll name="list" size="300 200" gap="0"><button name="row {i}" height="100" repeat="6"/></scroll>)");
    const auto list = named<ScrollView>("list");
    std::vector<float> positions;
    list->changed.addWithValue([&](const Json& value) { positions.push_back(value.asFloat()); });
    countTapsOf("row 1");
    EXPECT_EQ(list->position(), 1);

    drag({0, -50}, {0, 50});
    EXPECT_EQ(taps, 0);
    list->setPosition(0);
    // Position 1 is the top and 0 the end. Six rows of 100 in a view of 200 leave 400 to scroll,
    // so a drag of 100 gives 1 - 100 / 400 = 0.75.
    EXPECT_THAT(positions, ElementsAre(0.75f, 0));
    EXPECT_EQ(rectOf("row 5").min.y, -100);
    tap("row 1");
    EXPECT_EQ(taps, 0) << "a row that is scrolled out of view took a tap";

    list->content().destroyChildren();
    world.step();
    EXPECT_EQ(list->position(), 1);
}

TEST_F(Ui, TypingAndBackspaceWorkInMixedText) {
    show(R"(<input name="field" width="300" limit="9"/>)");
    const auto field = named<TextInput>("field");
    tap("field");
    // Seven characters; Backspace takes the emoji whole and leaves six. Home and then Left, which
    // goes forward in Persian, put the caret after the first letter, and the limit of 9 leaves
    // room for three of the five digits.
    input().type("تیم ab😍");
    input().keyDown(Key::Backspace);
    input().keyDown(Key::Home);
    input().keyDown(Key::Left);
    input().type("12345");
    input().keyDown(Key::Back);
    world.step();
    EXPECT_EQ(field->text(), "ت123یم ab");
    EXPECT_FALSE(field->isFocused());
    // The field used the key to end its typing, so nothing else must see it as pressed.
    EXPECT_FALSE(input().wasPressed(Key::Back));
}

TEST_F(Ui, ADropdownOpensItsListAndTakesTheChoice) {
    show(R"(<dropdown name="pick" width="300"><option text="یک"/><option text="دو"/></dropdown>)");
    tap("pick");
    tap(named("DropdownList")->getInTree<ScrollView>()->content().child(1)->get<Box>()->canvasRect().centre());
    EXPECT_EQ(named<Dropdown>("pick")->selected(), 1);
    EXPECT_FALSE(named("DropdownList"));
}

TEST_F(Ui, InspectionFindsWhatAPlayerWouldFrownAt) {
    show(R"(<label name="long" size="40 30" text="یک متن دراز" pos="0 200"/>
            <label size="90 30" shrink="12" text="یک متن دراز" pos="0 100"/><label name="odd" text="漢"/><image name="art"/><button name="tiny" size="30"/><button name="far" pos="600 0"/>
            <scroll size="300 100"><button repeat="20"/></scroll>)");
    named<Image>("art")->box().setSize(Vec2(10));
    named<Image>("art")->setPicture("icons/nothing");
    // Exactly these five, in the order of the tree. The label that may shrink and the rows outside
    // the list's view raise nothing.
    EXPECT_THAT(screenProblems(), ElementsAre(HasSubstr("long: "), HasSubstr("odd: "), HasSubstr("art: "),
                                              HasSubstr("tiny: "), HasSubstr("far: ")));
}

TEST_F(Ui, ATextIsSetNoSmallerThanSixteenWindowPixels) {
    // Small by its style; shrinking to fit; drawn at half size by the box above, which it is told of.
    show(R"(<label name="small" font-size="12" text="سطح"/>
            <label name="fit" size="60 30" font-size="24" shrink="12" text="یک متن دراز" pos="0 100"/>
            <box scale="0.5" pos="0 -100"><label name="half" font-size="20" text="سطح"/></box>)");
    showTextsAt(*named("half")->parent(), 0.5f);
    // The floor is 16 divided by the pixels a unit covers: 1, 0.8 and 2 for these windows, and
    // half of that inside the scaled box. So 1024 by 768 asks for 16 / 0.8 = 20 and 16 / 0.4 = 40,
    // while at 2560 by 1440 the floors of 8 and 16 lie below the sizes the labels ask for.
    for (const auto& [window, small, fit, half] : {std::tuple{glm::ivec2(1280, 720), 16.0f, 16.0f, 32.0f},
                                                   {{1024, 768}, 20, 20, 40},
                                                   {{2560, 1440}, 12, 12, 20}}) {
        screen().setWindowSize(window);
        EXPECT_EQ(named<Label>("small")->layout().fontSize, small) << window.x;
        EXPECT_EQ(named<Label>("fit")->layout().fontSize, fit) << window.x;
        EXPECT_EQ(named<Label>("half")->layout().fontSize, half) << window.x;
    }
    // Where the readable size does not fit, the text overflows and the driver says so, rather than shrink it unread.
    screen().setWindowSize({1024, 768});
    EXPECT_TRUE(named<Label>("fit")->overflows());
}

TEST_F(Ui, InspectionFindsTextUnderSixteenWindowPixels) {
    show(R"(<box scale="0.5" pos="0 100"><label name="shrunk" font-size="24" text="سطح"/></box>
            <box scale="0.5" pos="0 -100"><label name="told" text="سطح"/></box>)");
    // Only this box tells its text of the scale, so that text grows to stay readable. The other is
    // drawn at 24 * 0.5 = 12 pixels, and in the smaller window at 12 * 0.8 = 9.6.
    showTextsAt(*named("told")->parent(), 0.5f);
    EXPECT_THAT(screenProblems(), ElementsAre(HasSubstr("shrunk: \"سطح\" is only 12.0 px high on the window")));
    screen().setWindowSize({1024, 768});
    EXPECT_THAT(screenProblems(), ElementsAre(HasSubstr("shrunk: \"سطح\" is only 9.6 px high")));
}

TEST_F(Ui, InspectionFindsTextsDrawnOverOneAnother) {
    // Crossing texts; a text over an opaque panel that hides the one below; turned texts whose upright bounds cross
    // though their letters do not; a text that follows the 3D scene.
    show(R"(<label name="under" text="امتیاز" pos="0 200"/><label name="over" text="سطح" pos="10 204"/>
            <label name="hidden" text="امتیاز" pos="0 100"/>
            <box size="200 60" pos="0 100" fill="ink"><label name="panel" text="سطح"/></box>
            <column rot="8" gap="0" pos="0 -100">
              <label font-size="18" height="24" text="10%"/><label font-size="16" height="20" text="تخفیف"/>
            </column>
            <label text="امتیاز" pos="0 -200"/><box pos="4 -200"><FollowsScene/><label text="سطح"/></box>)");
    EXPECT_THAT(screenProblems(), ElementsAre(HasSubstr("over: \"سطح\" overlaps \"امتیاز\"")));
}

TEST_F(Ui, InspectionLetsTextsThatAListCutsOrThatMovePassOverOthers) {
    // A list's second row is cut by the list's edge under a text beside it; a row wholly shown is still checked.
    // A text sliding over another is let be until it comes to rest there.
    show(R"(<scroll size="300 100" pos="0 200" gap="0">
              <label name="row {i}" height="60" text="امتیاز" repeat="2"/>
            </scroll>
            <label name="beside" text="سطح" pos="0 150"/><label name="onRow" text="سطح" pos="4 224"/>
            <label name="still" text="امتیاز" pos="0 -100"/><label name="sliding" text="سطح" pos="300 -100"/>)");
    tweenLocalPosition(*named("sliding"), Vec3(4, -100, 0), 1).ease(Ease::Linear);
    // The slide takes one second: after 27 steps it must still be moving, after 6 more at rest.
    for (int frame = 0; frame < 27; ++frame) world.step();
    // The list's view spans y 150 to 250. Row 0 lies whole at 190 to 250, under onRow; row 1 would
    // reach down to 130 and is cut at 150, where beside stands.
    EXPECT_THAT(screenProblems(), ElementsAre(HasSubstr("onRow: \"سطح\" overlaps \"امتیاز\" of")));
    for (int frame = 0; frame < 6; ++frame) world.step();
    EXPECT_THAT(screenProblems(), ElementsAre(HasSubstr("onRow: "), HasSubstr("sliding: \"سطح\" overlaps")));
}

TEST_F(Ui, AVideoRewardsOnlyWhenItIsWatchedToItsEnd) {
    using Outcome = Adverts::Outcome;
    std::vector<Outcome> outcomes;
    const auto ask = [&] { service<Adverts>().show("zone", [&](Outcome outcome) { outcomes.push_back(outcome); }); };
    int arrivals = 0;
    // The advert must run on although the game's time stands still.
    world.timeScale = 0;
    service<Adverts>().show(
        "zone", [&](Outcome outcome) { outcomes.push_back(outcome); }, [&] { ++arrivals; });
    world.run(0.2f);
    EXPECT_EQ(arrivals, 0);
    world.run(5.1f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(outcomes.empty());
    world.run(0.3f);
    ask();
    world.run(0.4f);
    tap("close");
    service<Adverts>().failing = true;
    ask();
    world.step();
    EXPECT_THAT(outcomes, ElementsAre(Outcome::Rewarded, Outcome::ClosedEarly, Outcome::Failed));
}

TEST_F(Ui, ThePhoneOpensOnlyWebLinksAndKeepsItsJournalSmall) {
    for (const char* link : {"", "file:///etc/passwd", "--help", "https://example.org/a;b"}) phone().openLink(link);
    ASSERT_EQ(phone().recorded("link").size(), 1u);
    for (int i = 0; i < 3000; ++i) analytics::designEvent(std::string(500, 'x'));
    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(phone().dataFolder())) bytes += file.file_size();
    // The events carry 1,500,000 characters in their names alone, so the journal cannot keep them
    // all.
    EXPECT_LT(bytes, 600'000u);
}

}  // namespace
}  // namespace pertasa
