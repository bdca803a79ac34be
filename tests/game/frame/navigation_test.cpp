// The ways between the frame's screens: start-up, the match and back, the corner button and the card reveals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/staged_match.h"
#include "engine/audio/audio.h"
#include "engine/device/phone.h"
#include "engine/render/mesh.h"
#include "engine/render/pictures.h"
#include "engine/scene/layout.h"
#include "engine/ui/label.h"
#include "game/frame/back_button.h"
#include "game/frame/connector.h"
#include "game/frame/loading.h"
#include "game/frame/match_objects.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/frame/sounds.h"
#include "game/match/ball.h"
#include "game/match/match_controller.h"
#include "game/match/match_screen.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/records/lists.h"
#include "game/records/local_data.h"
#include "game/server/authorization.h"

namespace pertasa {
namespace {

using Mode = BackBtn::BackType;

// Dereferences the shared instance without a check, so call it only once the scene has made its
// Connector. The logged-in start below tests Connector::ins first for that reason.
Connector& hub() {
    return *Connector::ins;
}

bool isMusicPlaying() {
    return hub().BackMusic->node().get<AudioSource>()->isPlaying();
}

TEST(StartUp, TheSplashCountsTheMenuSceneAsItsPiecesAreBuilt) {
    harness::Session session;
    std::vector<std::string> texts;
    // Polled by runUntil until it returns true. A text is kept only if it differs from the last
    // one kept, so a label that stands still for many frames counts once, and the empty label
    // before the first count is left out.
    const auto note = [&texts] {
        const Ref<Node> progress = world().find("CCC");
        if (!progress) return false;
        const std::string& text = progress->get<Label>()->text();
        if (!text.empty() && (texts.empty() || texts.back() != text)) texts.push_back(text);
        return text == " Loading  100%";
    };
    ASSERT_TRUE(session.runUntil(note, 10));
    // Guards the iterator arithmetic below: four texts are split off the end, and at least two
    // must remain for front() and back() to be valid.
    ASSERT_GE(texts.size(), 6U);
    EXPECT_THAT(std::vector(texts.end() - 4, texts.end()),
                testing::ElementsAre(" Loading  70%", " Loading  80%", " Loading  90%", " Loading  100%"));

    // Before them, the share of the scene that is built, from 10 on and below 60, rising.
    std::vector<int> counted;
    // The earlier counts have a space before the percent sign, which the last four lack. The
    // prefix is nine characters long, so substr(9) starts at the number or at a blank before it.
    // stoi skips leading blanks and stops at the space, so " 10 %" gives 10.
    for (auto text = texts.begin(); text != texts.end() - 4; ++text) {
        ASSERT_TRUE(text->starts_with(" Loading ") && text->ends_with(" %")) << *text;
        counted.push_back(std::stoi(text->substr(9)));
    }
    EXPECT_EQ(counted.front(), 10);
    EXPECT_LT(counted.back(), 60);
    EXPECT_TRUE(std::ranges::is_sorted(counted));
    // Repeated texts were dropped and the counts are sorted, so this asks for at least five
    // different steps strictly between 10 and 60. A jump straight from the first count to the last
    // four would fail here.
    EXPECT_GE(std::ranges::count_if(counted, [](int n) { return n > 10 && n < 60; }), 5);

    // Logged out, the analytics start with no user.
    ASSERT_TRUE(session.runUntil([] { return !phone().recorded("start").empty(); }, 5));
    EXPECT_TRUE(hub().LoginRoot->isActive());
    EXPECT_EQ(phone().recorded("start").size(), 1U);
    EXPECT_TRUE(phone().recorded("user").empty());
}

TEST(StartUp, ALoggedInStartWaitsForTheCoachAndTheOverlayBeforeTheProfile) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 5}}));
    session.restart();
    // The order in the condition matters: hub() may only be called once Connector::ins is set. The
    // wait ends as soon as the overlay exists, early enough to remove it while the start is still
    // under way.
    ASSERT_TRUE(session.runUntil([] { return Connector::ins && hub().loading; }, 5));
    // With the overlay gone, one of the things the start waits for can no longer arrive. The start
    // must then hold on the splash, neither quitting nor going on to the profile.
    hub().loading->destroyNode();
    // Drops the requests made up to now, so that the check below sees only those sent during the
    // ten seconds that follow.
    session.wire().calls.clear();
    session.wait(10);
    EXPECT_FALSE(world().exitCode().has_value());
    EXPECT_FALSE(std::ranges::any_of(session.wire().calls, [](const auto& call) {
        return call.function == "get_RemoteConfig" || call.function == "get_user_profile";
    }));
    EXPECT_TRUE(hub().SplashCanvas->isActive());
}

TEST(StartUp, EveryWindowOfTheFactoryHasALayout) {
    const harness::Session session;
    // The keys are looked up exactly as spelled here, odd spellings included. Correcting one would
    // ask for a different layout.
    for (const char* key : {"AboutMe",
                            "BackMusic",
                            "Bag_inf",
                            "BanObj",
                            "BuyCardPlayer",
                            "BuyPlayerWin",
                            "ChanegArrange",
                            "CreateNationalTor",
                            "doubleGemAds",
                            "FirstSelectPlayer",
                            "Free_Coin",
                            "Gift_Code",
                            "gitWin",
                            "InfGameRole",
                            "InfGameRoleSrvMatch",
                            "InfInjuri",
                            "Infoffer",
                            "InfOfferrandom",
                            "InfSkill",
                            "InfSprite",
                            "InfTournoment",
                            "inputUserName",
                            "lastVersionCtrl",
                            "LeaderBoard",
                            "LevelupWin",
                            "loading",
                            "LoginWin",
                            "MenuArrange",
                            "MessageSystem",
                            "msgctrl",
                            "NationalTorDetails",
                            "NationalTorDetailsWC",
                            "NationalTorResult",
                            "NationalTorView",
                            "NewSeasionWin",
                            "Offer_Popup",
                            "OfferPackWin",
                            "offerWin",
                            "onlineSeacrh",
                            "OpenPackWin",
                            "option",
                            "OtherTeamProfile",
                            "PreMatch",
                            "PreMatch_ChangePlayer",
                            "PreMatch_Player",
                            "Profile",
                            "PromoteBanner",
                            "RateUs",
                            "recoverPass",
                            "Register",
                            "Seasionwin",
                            "SelPlayerAgent",
                            "SetTeamName",
                            "ShopMenuWin",
                            "ShowPlayer",
                            "ShowPlayerAbit",
                            "ShowPrize",
                            "ShowRank",
                            "skillInf",
                            "Spin",
                            "TeamManament",
                            "TipAutoHide",
                            "trainMsg",
                            "UpdateUser"}) {
        // EXPECT rather than ASSERT lets the loop run on, so one run names every key without a
        // layout.
        EXPECT_TRUE(hasLayout(key)) << key;
    }
}

// Gives each test a session of its own with an account of five wins. Tests may therefore change
// the menu, the user or the scene without putting them back.
class Navigation : public testing::Test {
protected:
    // The session member is already built when this body runs, although it is declared further
    // down. Five wins matter: the last test lowers the count to four and gets a corner button that
    // refuses.
    Navigation() { harness::given(session, Json::object({{"wins", 5}})); }

    static MainMenu& menu() { return *hub().mainMenu; }
    static BackBtn& corner() { return *menu().topMenu->backBtn; }
    // Puts the button in a mode, taps it and returns the mode it ends in. The lock is taken off
    // between the two, so that one left from an earlier step cannot decide the result. No frame
    // runs before the mode is read, so the change has to happen within the tap itself.
    static Mode modeAfterATapIn(Mode mode) {
        corner().ChegeStatus(mode);
        corner().Lock(false);
        corner().Click();
        return corner().MyType;
    }

    harness::Session session;
};

TEST_F(Navigation, TheMatchIsMadeOnceAndTheMusicComesBackAfterEach) {
    // The second visit is what shows reuse. Its opening check also proves that the music came back
    // after the first match, and the check behind the loop does the same for the second.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(isMusicPlaying());
        harness::stageMatch(session, {.wins = -1});
        EXPECT_FALSE(isMusicPlaying() || hub().MenuRoot->isActive());
        hub().gamePlayCtrl->BackToMenu();
        harness::waitForMenu(session);
        EXPECT_FALSE(isShown(hub().canvas_GamePlay) || isShown(hub().Arena));
    }
    EXPECT_TRUE(isMusicPlaying());
    // Two matches have been played, so a count of 2 would mean that each visit had added its own
    // objects.
    EXPECT_EQ(world().root().getAllInTree<GamePlayCtrl>(Search::All).size(), 1);
    EXPECT_EQ(world().root().getAllInTree<Canvas_GamePlay>(Search::All).size(), 1);

    // The ball is the one in the scene, whatever root it is asked under; there is no crowd.
    const auto balls = world().root().getAllInTree<Ball>(Search::All).size();
    EXPECT_EQ(GamePlayObjectPooling::implant_BallV2(*hub().MenuRoot).get(), &hub().ball->node());
    EXPECT_EQ(GamePlayObjectPooling::implant_BallV2(*hub().GamePlayRoot).get(), &hub().ball->node());
    EXPECT_EQ(world().root().getAllInTree<Ball>(Search::All).size(), balls);
    int crowds = 0;
    // The callback adds 1 for an empty reference and 10 for a real node. A total of 1 thus means
    // one call without a crowd, while 0 would mean no call, 2 two empty calls and 10 a crowd.
    GamePlayObjectPooling::implant_Fans([&crowds](const Ref<Node>& fans) { crowds += fans ? 10 : 1; });
    EXPECT_EQ(crowds, 1);
}

TEST_F(Navigation, TheCornerButtonStepsBackAlsoWhenItsWindowsAreAbsent) {
    // Each pair holds the mode tapped in and the mode expected after it. The online mode is the
    // one that stays as it is.
    const std::pair<Mode, Mode> steps[] = {
        {Mode::arrange, Mode::Inf},         {Mode::Home, Mode::Inf},
        {Mode::online, Mode::online},       {Mode::OtherProfile, Mode::Home},
        {Mode::classictor, Mode::TourRoot}, {Mode::NationalTor, Mode::TourRoot},
        {Mode::TourRoot, Mode::Home},       {Mode::H2h, Mode::Home},
        {Mode::StoryMode, Mode::Home},      {Mode::PreMathPlayers, Mode::PreMath},
        {Mode::UpdatePlayer, Mode::Home},
    };
    for (const auto& [from, to] : steps) {
        EXPECT_EQ(nameOf(modeAfterATapIn(from)), nameOf(to)) << "from " << nameOf(from);
        // Returns to the main menu and lets it settle, so that no step starts from the screen the
        // previous one led to.
        menu().GoMain();
        session.wait(0.2f);
    }
}

TEST_F(Navigation, LeavingThePlayerPanelLeadsOnByTheKindOfMatch) {
    // The match type is set before the tap because the way out depends on it. The result joins the
    // next mode and the button's visibility in one string, so a failure shows both.
    const auto leave = [](MatchType type) {
        menu().preMath->matchType = type;
        const Mode next = modeAfterATapIn(Mode::PreMath);
        return nameOf(next) + (corner().node().isActive() ? " shown" : " hidden");
    };
    menu().preMath->MyType = PreMatch::PreMathType::Story;
    EXPECT_EQ(leave(MatchType::story), "StoryMode shown");
    menu().preMath->MyType = PreMatch::PreMathType::baseLayer;
    EXPECT_EQ(leave(MatchType::Classic), "classictor hidden");
    EXPECT_EQ(leave(MatchType::National), "NationalTor shown");
    EXPECT_EQ(leave(MatchType::Friendly), "Home hidden");
}

TEST_F(Navigation, OnlySuperstarsAreRevealedAndOneAtATime) {
    const auto cardOf = [](CardType type) { return cardTable().GetOnePlayerWithCardType({}, PlayerPost::none, type); };
    // The two superstars stand behind cards of other types, so two reveals mean that the others
    // were passed over without ending the queue.
    hub().ShowNewPlayersVisual({cardOf(CardType::Regular), cardOf(CardType::SuperStar), cardOf(CardType::Professional),
                                cardOf(CardType::SuperStar)});
    std::vector<Ref<Node>> reveals;
    for (int frame = 0; frame < 40 * kFramesPerSecond; ++frame) {
        session.step();
        const Ref<Node> shown = world().find("OpenNewCard");
        if (!shown || holds(reveals, shown)) continue;
        // A reference turns empty when its node is gone. When a new reveal appears, the one noted
        // before it must therefore have been destroyed already.
        EXPECT_TRUE(reveals.empty() || !reveals.back());
        reveals.push_back(shown);
    }
    EXPECT_EQ(reveals.size(), 2);
    EXPECT_FALSE(world().find("OpenNewCard"));
}

TEST_F(Navigation, TheKeyRGivesEveryModelThePicturesOfItsNamesAgain) {
    // A copy has the name of the original but another address. The pointer comparison at the end
    // can thus tell whether the material was given the registered picture again by name.
    Picture stale = *findPicture(pictureNames().front());
    Mesh& ball = hub().PublicRoot->addChild("ball").add<Mesh>(Model::named("ball"));
    ball.material().picture = &stale;
    session.press(Key('r'));
    // The key press takes effect in a frame, so one has to run before the material is read.
    session.step();
    EXPECT_EQ(ball.material().picture, findPicture(stale.name));
}

TEST_F(Navigation, BeforeTheLessonsEndTheCornerButtonOnlySaysNotYet) {
    // One win fewer than the fixture gives, set directly on the signed-in user, is enough to bring
    // the refusal.
    Authorization::INS->user.userMetaData.WinMatchCount = 4;
    corner().ChegeStatus(Mode::Inf);
    corner().Click();
    session.wait(0.1f);
    // Comparing the whole list also rules out a second tip from the same tap.
    EXPECT_EQ(session.textsOf("TipAutoHide"), std::vector<std::string>{"not yet"});
    EXPECT_FALSE(ObjectPooling::ins->lastOpened("Profile"));
}

}  // namespace
}  // namespace pertasa
