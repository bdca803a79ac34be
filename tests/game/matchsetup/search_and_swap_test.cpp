// What the search window's halves and the swap window show, and the kind of a match against the computer.

#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/frame/back_button.h"
#include "game/frame/object_pooling.h"
#include "game/match/joystick_parts.h"
#include "game/matchsetup/match_events.h"
#include "game/matchsetup/online_search.h"
#include "game/matchsetup/player_swap.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/server/authorization.h"
#include "game/server/realtime_client.h"
#include "game/shop/shop_menu.h"
#include "game/squad/card_player.h"
#include "game/squad/my_player_menu.h"
#include "tests/game/matchsetup/fixture.h"

namespace pertasa {
namespace {

// The empty half waits with no stake, and the loser's half shows "0".
TEST_F(MatchSetup, EachHalfOfTheSearchWindowShowsTheStakeItKeeps) {
    logIn();
    const Ref<OnlineSeacrh> window = ObjectPooling::ins->implant_onlineSeacrh();
    const auto coinOf = [&](std::string_view half) {
        return window->node().findNearest(half)->findNearest("Coin")->get<Label>()->text();
    };
    struct Row {
        std::string_view view;
        std::function<void()> enter;
        std::string team1, team2;
    };
    const std::vector<Row> rows{
        {"searching", [&] { window->Show(); }, "", ""},
        {"the user won", [&] { window->HomeWin(); }, "", "0"},
        {"searching again", [&] { window->Show(); }, "", ""},
        {"the opponent won", [&] { window->AwayWin(); }, "0", ""},
    };
    for (const Row& row : rows) {
        row.enter();
        session.step();
        EXPECT_EQ(coinOf("Team1"), row.team1) << row.view;
        EXPECT_EQ(coinOf("Team2"), row.team2) << row.view;
    }
    EXPECT_THAT(session.textsOf("Team1"), testing::Contains("0"));
}

// A card's place is that of the last card with its id; a card that is not there compares the setter's place.
TEST_F(MatchSetup, TheSwapWindowComparesThePlaceOfTheLastCardWithTheTappedId) {
    openFriendlyLineUps();
    PlayerList& own = preMatch().hometeam().players;
    own.at(4)->id = own.at(1)->id;
    player stranger = *own.at(0);
    stranger.id = "nobody";
    struct Row {
        const player* tapped;
        int place;
        std::string_view post;
    };
    for (const auto& [tapped, place, post] : {Row{own.at(1).get(), 4, "دریافت کننده قدرتی"}, Row{&stranger, 0, "پاسور"},
                                              Row{own.at(6).get(), 6, "مدافع"}}) {
        EXPECT_EQ(PreMatch_ChangePlayer::FindIndex(tapped->id, true), place) << tapped->id;
        ObjectPooling::ins->implant_PreMatch_ChangePlayer(
            [&](PreMatch_ChangePlayer& swap) { swap.init(*tapped, true); });
        session.wait(0.5f);
        EXPECT_THAT(session.textsOf("Left/Post"), testing::ElementsAre(std::string(post))) << tapped->id;
        EXPECT_THAT(session.textsOf("Right/Post"), testing::ElementsAre(std::string(post))) << tapped->id;
    }
}

// A search needs the realtime server, and a user in debt may only practise.
TEST_F(MatchSetup, ASearchStartsOnlyWithTheServerAndForAUserInDebtOnlyToPractise) {
    logIn();
    ASSERT_TRUE(session.runUntil([] { return UlmoraRealTimeClient::ins->IsConnect; }, 5));
    Authorization::INS->user.coin = -1;
    const struct {
        int type;
        bool searches;
    } rows[] = {{0, false}, {request_type::kPractice, true}, {0, false}, {request_type::kServeDuel, false}};
    for (const auto& row : rows) {
        launcher().Request(row.type);
        session.wait(1);
        EXPECT_EQ(shows("\"در جستجوی حریف\""), row.searches) << row.type;
        EXPECT_FALSE(shows("MessageBox")) << row.type;
        if (row.searches) {
            session.tap("onlineSeacrh/row/Back");
            session.wait(1);
            EXPECT_FALSE(shows("onlineSeacrh")) << "a practice search can be left";
        }
    }

    session.wire().state = harness::NetState::down;
    ASSERT_TRUE(session.runUntil([] { return !UlmoraRealTimeClient::ins->IsConnect; }, 10));
    Authorization::INS->user.coin = 100;
    launcher().Request(0);
    session.until("\"ارتباط با سرور برقرار نیست\"");
    EXPECT_FALSE(shows("onlineSeacrh"));
}

// The window shows the stake between the halves, 0 for a match of the classic tournament.
TEST_F(MatchSetup, TheFoundViewShowsNoStakeForAMatchOfTheClassicTournament) {
    logIn();
    const Ref<OnlineSeacrh> window = ObjectPooling::ins->implant_onlineSeacrh();
    launcher().LastTeam.Clone(Authorization::INS->user.MyTeam);
    for (const auto& [type, forCoins] : {std::pair{0, true}, {request_type::kFirstClassic, false}}) {
        UlmoraRealTimeClient::ins->lasttype = type;
        window->Show();
        window->FindOpp();
        session.step();
        EXPECT_TRUE(shows("CenterCoin")) << type;
        if (!forCoins) {
            EXPECT_THAT(session.textsOf("CenterCoin"), testing::ElementsAre("0"));
        }
    }
}

// The other device's score is never below 0, and an event of no known name changes nothing.
TEST_F(MatchSetup, TheOtherDevicesScoreChangesOnlyThroughAKnownEvent) {
    harness::stageMatch(session, {.wins = 10, .type = MatchType::Online});
    const struct {
        std::string_view name, parameter;
        int away;
    } rows[] = {
        {"setscore", R"({"myscore": 4, "matchSTRING": "O-SRV|O-SCORE", "point": 3})", 4},
        {"setScore", R"({"myscore": 7, "matchSTRING": "", "point": 3})", 4},
        {"setscore", R"({"myscore": -2, "matchSTRING": "", "point": -1})", 0},
    };
    for (const auto& row : rows) {
        applyMatchEvent(match(), row.name, Json::parse(row.parameter));
        session.step();
        EXPECT_EQ(match().currentSet().awayScore, row.away) << row.name << " " << row.parameter;
    }
}

// The sign shows which rating is greater, and an injured player on the bench does not keep the team from playing.
TEST_F(MatchSetup, TheLineUpComparesRatingsAndOnlyInjuredStartersBlockPlay) {
    openFriendlyLineUps();
    session.until("compare");
    CompareIco& sign = *world().find("PreMatch")->parent()->findNearest("compare")->get<CompareIco>();
    for (const auto& [mine, theirs, shown] : {std::tuple{81, 80, 0}, {80, 80, 1}, {79, 80, 2}}) {
        sign.init(mine, theirs);
        for (int child = 0; child < 3; ++child)
            EXPECT_EQ(sign.node().child(child)->isActive(), child == shown) << mine << " against " << theirs;
    }
    Authorization::INS->user.MyTeam.players.at(arange::kSize)->Injury.InjuredLevel = InjureLevel::Light;
    session.tap("h2h_Playbtn");
    waitForPlay();
}

// After a search that finds nobody, a whole match is the computer's kind of match; a serve duel stays a serve duel.
TEST_F(MatchSetup, ASearchThatFindsNobodyPlaysTheComputerInTheKindOfMatchAskedFor) {
    logIn();
    ASSERT_TRUE(session.runUntil([] { return UlmoraRealTimeClient::ins->IsConnect; }, 5));
    for (const auto& [asked, played, duel] :
         {std::tuple{0, request_type::kRobot, false}, {request_type::kServeDuel, request_type::kServeDuel, true}}) {
        const int before = callsOf("GetRandomeTeamData");
        launcher().Request(asked);
        ASSERT_TRUE(session.runUntil([&] { return callsOf("GetRandomeTeamData") > before; }, 40)) << asked;
        EXPECT_EQ(UlmoraRealTimeClient::ins->lasttype, played) << asked;
        waitForPlay();
        EXPECT_EQ(match().isServeDuel(), duel) << asked;
        match().EndGame(3, 1, false);
        session.until("MatchSummary");
        session.tap("Continue");
        if (shows("MatchPrizeWin")) session.tap("MatchPrizeWin/box/column/row/Continue");
        harness::waitForMenu(session);
        session.until("onlineSeacrh");
        session.tap(shows("2ble") ? "2bleBack" : "Back");
        session.wait(1);
    }
}

// Each view of the search window shows its own parts: the searching view a way back and an unknown opponent, the
// found view the stake and no way back, a result its way back.
TEST_F(MatchSetup, EachViewOfTheSearchWindowShowsItsOwnParts) {
    logIn();
    const Ref<OnlineSeacrh> window = ObjectPooling::ins->implant_onlineSeacrh();
    launcher().LastTeam = brazil();
    launcher().SrvOpenMath = false;
    const std::vector<std::string> parts{"Back",     "2ble",    "2bleBack",     "CenterCoin",
                                         "FindCoin", "DayRank", "OPPIsOffline", "MyIsOffline"};
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const std::string& part : parts) {
            // The stake's effect is the first thing inside the stake.
            const Ref<Node> node = part == "FindCoin" ? window->node().findNearest("CenterCoin")->child(0)
                                                      : window->node().findNearest(part);
            if (node->isActiveInTree()) names.push_back(part);
        }
        return names;
    };
    const auto nameOfHalf = [&](std::string_view half) {
        return window->node().findNearest(half)->findNearest("Name")->get<Label>()->text();
    };
    const struct {
        std::string_view view;
        std::function<void()> enter;
        std::vector<std::string> parts;
        std::string opponent;
    } rows[] = {
        {"searching",
         [&] {
             window->SetRank(7, 5);
             window->OppMsg("x");
             window->MyMsg("y");
             window->MyReqID = "old";
             window->Show();
         },
         {"Back"},
         "?"},
        {"a practice's back", [&] { window->Back(); }, {"Back"}, "?"},
        {"found for coins",
         [&] {
             window->OppMsg("x");
             UlmoraRealTimeClient::ins->lasttype = 0;
             window->FindOpp();
         },
         {"CenterCoin", "FindCoin"},
         brazil().teamname},
        {"found in the classic tournament",
         [&] {
             UlmoraRealTimeClient::ins->lasttype = request_type::kFirstClassic;
             window->FindOpp();
         },
         {"CenterCoin"},
         brazil().teamname},
        {"lost", [&] { window->AwayWin(); }, {"Back", "CenterCoin"}, brazil().teamname},
        {"double declined", [&] { window->Ads(false); }, {"Back", "CenterCoin"}, brazil().teamname},
        {"double accepted", [&] { window->Ads(true); }, {"Back", "CenterCoin"}, brazil().teamname},
    };
    for (const auto& row : rows) {
        row.enter();
        session.step();
        EXPECT_EQ(shown(), row.parts) << row.view;
        EXPECT_EQ(nameOfHalf("Team1"), Authorization::INS->user.MyTeam.teamname) << row.view;
        EXPECT_EQ(nameOfHalf("Team2"), row.opponent) << row.view;
        EXPECT_TRUE(window->node().isActiveInTree()) << row.view;
    }
    EXPECT_EQ(window->MyReqID, "");
}

// The bench of a court place leaves liberos out except at the libero's place, keeps the team's order, and the rows
// compare the two players at that place ability by ability.
TEST_F(MatchSetup, TheSwapWindowsBenchHoldsLiberosOnlyAtTheLiberosPlace) {
    openFriendlyLineUps();
    PlayerList& own = preMatch().hometeam().players;
    ASSERT_GE(own.size(), arange::kSize + 3);
    own.at(arange::kSize + 1)->post = PlayerPost::L;
    const auto expectedBench = [&](int place) {
        std::vector<std::string> ids;
        for (std::size_t i = arange::kSize; i < own.size(); ++i)
            if (own[i]->id != own.at(place)->id && (place == 5 || own[i]->post != PlayerPost::L))
                ids.push_back(own[i]->id);
        return ids;
    };
    for (const int place : {0, 2, 5, 6}) {
        std::vector<std::string> bench;
        ObjectPooling::ins->implant_PreMatch_ChangePlayer([&](PreMatch_ChangePlayer& swap) {
            swap.init(*own.at(place), true);
            for (const auto& card : swap.node().getAllInTree<DragHdrl>())
                bench.push_back(card->node().get<Card_Player>()->MyPlayer->id);
        });
        session.wait(0.5f);
        EXPECT_EQ(bench, expectedBench(place)) << place;
        const player& mine = *own.at(place);
        const player& theirs = *preMatch().LastTeam.players.at(place);
        const int abilities[2][6] = {
            {mine.service, mine.resive, mine.pass, mine.spack, mine.block, mine.speed},
            {theirs.service, theirs.resive, theirs.pass, theirs.spack, theirs.block, theirs.speed}};
        for (int row = 0; row < 6; ++row) {
            EXPECT_THAT(session.textsOf(fmt::format("Abity/{}/L", row + 1)),
                        testing::ElementsAre(std::to_string(abilities[0][row])))
                << place << " row " << row + 1;
            EXPECT_THAT(session.textsOf(fmt::format("Abity/{}/R", row + 1)),
                        testing::ElementsAre(std::to_string(abilities[1][row])))
                << place << " row " << row + 1;
        }
    }
}

// The opponent changes into its away kit when its home kit has the colour of the user's home kit.
TEST_F(MatchSetup, TheLineUpsDressTheOpponentInItsAwayKitWhenTheHomeKitsClash) {
    logIn();
    const std::string own = Authorization::INS->user.MyTeam.homeshirt;
    const struct {
        std::string home, away;
        bool swapped;
    } rows[] = {{own, "Z", true}, {"Z", own, false}};
    for (const auto& row : rows) {
        teamdata opponent = brazil();
        opponent.homeshirt = row.home;
        opponent.awayshirt = row.away;
        preMatch().ShowBaseLayer(opponent, Authorization::INS->user.MyTeam, MatchType::Friendly, true);
        preMatch().Click();
        session.step();
        const teamdata& shown = preMatch().LastTeam;
        EXPECT_EQ(std::pair(shown.homeshirt, shown.awayshirt),
                  row.swapped ? std::pair(row.away, row.home) : std::pair(row.home, row.away))
            << row.home << row.away;
        preMatch().preMatch_Player->setActive(false);
    }
}

// A stage of either panel asks as no practice, also right after a practice, so a user in debt cannot search a match
// for coins; a search of the classic tournament is the computer's from its request, whatever the user owes, and its
// ending keeps the window.
TEST_F(MatchSetup, AStageAsksAsNoPracticeAndAClassicSearchIsTheComputers) {
    logIn();
    ASSERT_TRUE(session.runUntil([] { return UlmoraRealTimeClient::ins->IsConnect; }, 5));
    Authorization::INS->user.coin = -1;
    const struct {
        std::string_view panel, stage;
        bool practiceAfter, searches;
    } rows[] = {{"Match1v1", "Stage4/column/Play", false, false}, {"Match", "Stage0/column/Play", false, false}};
    for (const auto& row : rows) {
        Connector::ins->mainMenu->GoMain();
        session.until("Crest");
        launcher().SrvOpenMath = true;
        session.tap(row.panel);
        session.until(row.stage);
        session.tap(row.stage);
        session.wait(1);
        EXPECT_EQ(launcher().SrvOpenMath, row.practiceAfter) << row.panel;
        EXPECT_EQ(shows("\"در جستجوی حریف\""), row.searches) << row.panel;
        if (row.searches) launcher().Cansel();
        session.wait(1);
        EXPECT_FALSE(shows("onlineSeacrh")) << row.panel;
    }

    launcher().SrvOpenMath = false;
    launcher().Request(request_type::kFirstClassic);
    session.wait(1);
    EXPECT_TRUE(launcher().RobotGame);
    EXPECT_TRUE(shows("\"در جستجوی حریف\""));
    launcher().Cansel();
    session.wait(1);
    EXPECT_TRUE(shows("onlineSeacrh"));
}

// A yes to the launcher's boxes of coins or gems opens the shop's gems, one to "PlayGem" asks the last request again;
// a no, or a box of another key, does nothing.
TEST_F(MatchSetup, TheLaunchersAnswersOpenTheShopOrAskTheLastRequestAgain) {
    using Mode = BackBtn::BackType;
    logIn();
    ASSERT_TRUE(session.runUntil([] { return UlmoraRealTimeClient::ins->IsConnect; }, 5));
    BackBtn& corner = *Connector::ins->mainMenu->topMenu->backBtn;
    const struct {
        std::string key;
        bool yes, shop, searches;
        Mode corner;
    } rows[] = {
        {"PlayGem", true, false, true, Mode::Home},  {"PlayGem", false, false, false, Mode::Home},
        {"upgem", true, true, false, Mode::Home},    {"upcoin", true, true, false, Mode::UpdatePlayer},
        {"upcoin", false, false, false, Mode::Home}, {"", true, false, false, Mode::Home},
    };
    for (const auto& row : rows) {
        const std::string seen = row.key + (row.yes ? " yes" : " no");
        // The my-players screen makes its upgrade panel.
        Connector::ins->mainMenu->myPlayerMenu->Init();
        const Ref<UpdatePlayer> upgrade = Connector::ins->mainMenu->myPlayerMenu->UpdateRoot;
        upgrade->setActive(true);
        Connector::ins->mainMenu->GoMain();
        session.until("Crest");
        launcher().Request(request_type::kServeDuel);
        launcher().Cansel();
        session.wait(1);
        UlmoraRealTimeClient::ins->lasttype = 0;
        corner.ChegeStatus(Mode::Home);
        launcher().MsgCallback({row.key, row.yes});
        session.wait(1);
        EXPECT_EQ(Connector::ins->shopMenu->node().isActiveInTree(), row.shop) << seen;
        EXPECT_EQ(corner.MyType, row.corner) << seen;
        EXPECT_EQ(shows("\"در جستجوی حریف\""), row.searches) << seen;
        if (row.searches) {
            EXPECT_EQ(UlmoraRealTimeClient::ins->lasttype, request_type::kServeDuel);
            launcher().Cansel();
        }
        EXPECT_EQ(upgrade->node().isActive(), row.key != "upcoin" || !row.yes) << seen;
    }
}

// A bench card is drawn over the court card while it is dragged, swaps its player only when it is let go within 10
// units of the target, and jumps back in every case; a card that is off, locked or of another mode swaps nothing.
TEST_F(MatchSetup, ABenchCardSwapsOnlyWhenItIsLetGoOnTheCourtCard) {
    openFriendlyLineUps();
    const PlayerList& own = preMatch().hometeam().players;
    struct Row {
        std::string_view how;
        float offset;  // from the target, in units
        std::function<void(DragHdrl&, Card_Player&)> prepare;
        bool swaps, moves, onTop;
    };
    const Row rows[] = {
        {"just outside", 10.2f, {}, false, true, true},
        {"just inside", 9.8f, {}, true, true, true},
        {"switched off", 0, [](DragHdrl& card, Card_Player&) { card.active = false; }, false, false, true},
        {"locked", 0, [](DragHdrl&, Card_Player& card) { card.Lock(true); }, false, false, false},
        {"free", 0, [](DragHdrl& card, Card_Player&) { card.Mode = DragHdrl::DragMode::Free; }, false, true, true},
    };
    for (const Row& row : rows) {
        const PlayerPtr starter = own.at(2);
        Ref<PreMatch_ChangePlayer> window;
        ObjectPooling::ins->implant_PreMatch_ChangePlayer([&](PreMatch_ChangePlayer& swap) {
            swap.init(*starter, true);
            window = swap;
        });
        session.wait(0.5f);
        const Ref<DragHdrl> card = window->node().getInTree<DragHdrl>();
        const std::string benchId = card->node().get<Card_Player>()->MyPlayer->id;
        if (row.prepare) row.prepare(*card, *card->node().get<Card_Player>());
        Node& bench = *card->node().parent();
        // Something else is drawn last, until the drag begins.
        for (const Ref<Node>& sibling : bench.parent()->children())
            if (sibling.get() != &bench) sibling->moveToFront();
        ASSERT_NE(bench.siblingIndex(), std::ssize(bench.parent()->children()) - 1);
        const Vec3 start = card->node().position();
        const Vec2 target =
            Vec2(window->node().findNearest("HomePlayer")->position()) + Vec2(row.offset * kControlUnit, 0);
        input().pointerDown(3, Vec2(start));
        session.step();
        for (int i = 1; i <= 30; ++i) {
            input().pointerMove(3, glm::mix(Vec2(start), target, static_cast<float>(i) / 30));
            session.step();
        }
        const Vec3 held = card->node().position();
        EXPECT_EQ(bench.siblingIndex() == std::ssize(bench.parent()->children()) - 1, row.onTop) << row.how;
        input().pointerUp(3);
        session.step();
        EXPECT_EQ(glm::distance(Vec2(held), target) < 1, row.moves) << row.how;
        EXPECT_EQ(own.at(2)->id == benchId, row.swaps) << row.how;
        if (card) {
            EXPECT_EQ(card->node().position(), start) << row.how;
        }
        if (row.swaps) {
            const Ref<DragHdrl> first = window->node().getInTree<DragHdrl>();
            EXPECT_EQ(first->node().position(), start) << row.how;
        }
        session.tap("BackBtn");
        session.wait(0.5f);
        if (!shows("h2h_Playbtn")) FAIL() << row.how;
    }
}

// A coach's card stays inside its box, and a plain drag follows the finger and jumps back.
TEST_F(MatchSetup, ACoachsCardStaysInItsBoxAndAPlainDragFollowsTheFinger) {
    logIn();
    const Ref<Node> root = Connector::ins->mainMenu->node();
    Node& coach = root->addChild("coach");
    DragHdrl& drag = coach.add<DragHdrl>();
    drag.init(0, DragHdrl::DragMode::Coath, coach);
    const struct {
        Vec3 from, to;
        bool follows;
    } rows[] = {
        {{0, 0, 0}, {70 * kControlUnit, 10 * kControlUnit, 0}, true},
        {{0, 0, 0}, {80 * kControlUnit, 0, 0}, false},
        {{0, 0, 0}, {0, -40 * kControlUnit, 0}, false},
    };
    for (const auto& row : rows) {
        coach.setPosition(row.from);
        drag.onBeginDrag({});
        drag.onDrag({.moved = Vec2(row.to - row.from)});
        EXPECT_EQ(coach.position() == row.to, row.follows) << row.to.x << ", " << row.to.y;
        EXPECT_EQ(coach.position() == row.from, !row.follows) << row.to.x << ", " << row.to.y;
        drag.onEndDrag({});
        EXPECT_EQ(coach.position(), row.from);
    }

    Node& item = root->addChild("item");
    DragHnadler& plain = item.add<DragHnadler>();
    item.setPosition({5, 6, 7});
    plain.onBeginDrag({});
    EXPECT_EQ(DragHnadler::itemBeginDraged.get(), &item);
    plain.onDrag({.position = {100, 200}});
    EXPECT_EQ(item.position(), Vec3(100, 200, 7));
    plain.onEndDrag({});
    EXPECT_EQ(item.position(), Vec3(5, 6, 7));
    EXPECT_FALSE(DragHnadler::itemBeginDraged);
}

}  // namespace
}  // namespace pertasa
