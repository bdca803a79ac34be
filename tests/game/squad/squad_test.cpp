// The squad's screens against the real server: their rules, their refusals, and what a failed request leaves.

#include <set>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/staged_match.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/core/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/match/match_screen.h"
#include "game/menu/main_menu.h"
#include "game/progress/season_ctrl.h"
#include "game/rally/team_handler.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/squad/abilities.h"
#include "game/squad/agents.h"
#include "game/squad/arrange.h"
#include "game/squad/card_details.h"
#include "game/squad/card_reveal.h"
#include "game/squad/first_squad.h"
#include "game/squad/market.h"
#include "game/squad/my_player_menu.h"
#include "game/squad/squad_context.h"
#include "game/squad/therapy.h"

namespace pertasa {
namespace {

using namespace squad;
using harness::NetState;

// Runs the squad's screens in a harness session and checks what they show, what they send and what
// they leave in the user's data and the device's store. A test first gives an account, usually
// through start, which also opens the squad screen, and then acts by tapping named nodes or by
// calling the screens' methods. The session's wire records the calls; its state takes the network
// down, and its tamper function rewrites the reply to a chosen call. Requests and animations need
// frames to finish, so waits stand between an action and its checks.
class SquadScreens : public testing::Test {
protected:
    // Can be called again within a test: each call gives the account anew, which the market's
    // table uses to begin every row with its own number of cards and gems.
    void start(int cards = 8, int gems = 100) {
        harness::given(session, Json::object({{"wins", 5}, {"coin", 500}, {"gem", gems}, {"cards", cards}}));
        menu().GoTo_MyPlayer();
        session.wait(2);
    }

    // Search::All also finds a screen that is not showing. The result is dereferenced at once, so
    // a T must exist somewhere in the tree.
    template <class T>
    static T& the() {
        return *world().root().getInTree<T>(Search::All);
    }
    // After start the tests use one index for both the tile and the player in MyTeam: they act on
    // tile(0) and check players.at(0).
    static Card_Player& tile(int index) { return *the<UpdatePlayer>().AllPlayer.at(index); }
    static std::string idOf(int index) { return user().MyTeam.players.at(index)->id; }

    /// Waits for a message box with this text, and closes it.
    void dismiss(const std::string& text) {
        session.until("MessageBox");
        // A part of a text is enough, so a caller can leave out the words or numbers around it.
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(testing::HasSubstr(text)));
        session.tap("Okbtn");
    }

    harness::Session session;
};

// The squad's cards fill their grid, with full-size cards: the view is not left mostly empty.
TEST_F(SquadScreens, TheSquadsCardsFillTheirGrid) {
    start();
    const ScrollView& grid = *the<UpdatePlayer>().node().findNearest("BechRoot")->get<ScrollView>();
    const Rect view = grid.node().get<Box>()->canvasRect();
    float covered = 0;
    for (const auto& tile : grid.content().children()) {
        // Each tile counts only with the part inside the view, so cards scrolled out of sight add
        // nothing.
        const Rect shown = tile->get<Box>()->canvasRect().intersection(view);
        if (!shown.empty()) covered += shown.size().x * shown.size().y;
    }
    // A view of 1000 by 400 would need 260000 covered, about two thirds of it.
    EXPECT_GE(covered, 0.65f * view.size().x * view.size().y);
    EXPECT_EQ(tile(0).node().get<Box>()->canvasRect().size().y, 212) << "a whole card";
}

// A card names its player except in a bag, shows the level that the user sees, and takes the frame of its stored
// level up to 6; a tap runs its action first, even on a card that takes no taps, and then acts by the card's type.
TEST_F(SquadScreens, ACardDrawsAndActsByItsType) {
    start();
    Card_Player& card = tile(0);
    // The shown level is the stored one plus 2 for a Professional and plus 4 for a SuperStar: 3
    // becomes 5, 8 becomes 10 and 9 becomes 13, while a Regular 3 stays 3. The frame ignores that
    // addition, so the SuperStar of level 9 still ends in 6.
    const struct {
        CardKind kind;
        CardType type;
        int level;
        bool named;
        const char* shown;
        const char* frame;
    } draws[] = {
        {CardKind::BagShow, CardType::Regular, 3, false, "3", "cards/N-3"},
        {CardKind::None, CardType::Professional, 3, true, "5", "cards/R_3"},
        {CardKind::update, CardType::SuperStar, 9, true, "13", "cards/L_6"},
        {CardKind::arrange, CardType::Professional, 8, true, "10", "cards/R_6"},
    };
    for (const auto& row : draws) {
        SCOPED_TRACE(fmt::format("{} {} {}", nameOf(row.kind), nameOf(row.type), row.level));
        // A copy, so the type and level of each row never reach the user's own player.
        player shown = *user().MyTeam.players.at(0);
        std::tie(shown.Type, shown.level) = std::pair(row.type, row.level);
        card.Init(shown, row.kind, true);
        session.wait(0.5f);
        EXPECT_EQ(card.node().findNearest("Value_Name")->get<Label>()->text(), row.named ? shown.fr_nikname : "");
        EXPECT_EQ(card.node().findNearest("Value_Level")->get<Label>()->text(), row.shown);
        const Picture* frame = card.node().findNearest("Back_Card")->get<Image>()->picture();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->name, row.frame);
    }
    // Only BuyPlayer opens a window here, and only when taps are allowed. The row with canClick
    // false shows that the action runs all the same.
    const struct {
        CardKind kind;
        bool canClick;
        /// The window that the tap opens, or none.
        const char* opens;
    } taps[] = {
        {CardKind::None, true, nullptr},
        {CardKind::BagShow, true, nullptr},
        {CardKind::preMatch, true, nullptr},
        {CardKind::BuyPlayer, false, nullptr},
        {CardKind::BuyPlayer, true, "ShowPlayerAbit"},
    };
    for (const auto& row : taps) {
        SCOPED_TRACE(fmt::format("{} {}", nameOf(row.kind), row.canClick));
        int acted = 0;
        card.Init(*user().MyTeam.players.at(0), row.kind, true, [&acted](Card_Player&) { ++acted; });
        // Set after Init, so nothing that Init does to the flag can undo the row's value.
        card.CanClick = row.canClick;
        card.Click();
        session.wait(0.5f);
        EXPECT_EQ(acted, 1);
        if (row.opens) {
            ASSERT_TRUE(world().find(row.opens));
            world().find(row.opens)->destroy();
            session.step();
        } else {
            EXPECT_FALSE(world().find("ShowPlayerAbit"));
        }
    }
}

// A Regular card at 37.9 costs 3 gems, and one at 98, nearly full, still costs 1. For an empty
// card the rarity decides: 7 for a Professional and 8 for a SuperStar.
TEST_F(SquadScreens, ARefillIsPricedByRarityAndMissingStamina) {
    start();
    Card_Player& card = tile(0);
    for (const auto& [type, stamina, gems] : {std::tuple{CardType::Regular, 37.9f, 3},
                                              {CardType::Regular, 98.0f, 1},
                                              {CardType::Professional, 0.0f, 7},
                                              {CardType::SuperStar, 0.0f, 8}}) {
        card.MyPlayer->Type = type;
        card.Init(card.MyPlayer, CardKind::None, false);
        card.SetEnergy(stamina);
        EXPECT_EQ(card.CalcGemNeedForFillStamina(), gems);
    }
}

TEST_F(SquadScreens, ALevelUpFreesTheMenuEvenWhenItsScreenIsLeft) {
    // IRI3 holds two cards so that its level-up can be granted; the others only fill the squad.
    harness::given(session, Json::parse(R"({"wins": 5, "coin": 500,
        "cards": ["IRI1", {"id": "IRI3", "Card": 2}, "IRI4", "IRI5", "IRI6", "IRI7", "IRI14", "IRI9"]})"));
    menu().GoTo_MyPlayer();
    session.wait(2);
    // The tile is looked up by id, so the test does not rely on the order in which the screen lays
    // out its cards.
    const auto ready =
        std::ranges::find(the<UpdatePlayer>().AllPlayer, "IRI3", [](auto& t) { return t->MyPlayer->id; });
    (*ready)->Click();

    // The first attempt fails on the network. The second tap then shows that the failure left the
    // button working.
    session.wire().state = NetState::down;
    session.tap("LevelUpBtn");
    dismiss(localized("MSG_networkproblem"));
    session.wire().state = NetState::ok;
    session.tap("LevelUpBtn");
    // The menu must be left while the pointers are off, that is, in the middle of the level-up. If
    // turning them on again depended on the screen staying open, the whole menu would stay dead.
    ASSERT_TRUE(session.runUntil([] { return !input().pointersEnabled; }, 2));
    menu().GoMain();
    EXPECT_TRUE(session.runUntil([] { return input().pointersEnabled; }, 10));
    // Level 2 and not 3: of the two taps only the one with a working network counted.
    EXPECT_EQ(user().MyTeam.findPlayer("IRI3")->level, 2);
    session.wait(3);
    harness::agree(session);
    EXPECT_EQ(user().xp, 8);
}

TEST_F(SquadScreens, TheDetailWindowLevelsUpThroughTheLiftedCard) {
    start();
    // The duplicate is added on the device alone, which is enough for the window to offer the
    // level-up.
    user().MyTeam.ApplayPlayer(idOf(0), 1);
    the<UpdatePlayer>().Init();
    the<SelectPlayerCanvas>().show(tile(0));
    session.tap("lifted/info");
    session.wait(0.5f);
    session.shot("detail-window");
    // The window tells the duplicates that the level takes, where the squad screen tells the XP that it gives.
    const player& card = *user().MyTeam.players.at(0);
    const CardLevelUpData step = nextLevelOf(card);
    // If the two numbers were equal, the label could not tell which of them it shows, so the check
    // below would prove nothing.
    ASSERT_NE(step.cardsFor(card.Type), step.xpFor(card.Type));
    EXPECT_THAT(session.textsOf("LevelUpBtn"), testing::Contains("+" + std::to_string(step.cardsFor(card.Type))));
    // The server does not know of that duplicate.
    session.tap("LevelUpBtn");
    dismiss("  کارت شما  شما کم است");
    // The device believed that it had the duplicate, so the unchanged level shows that the
    // server's refusal decides.
    EXPECT_EQ(user().MyTeam.players.at(0)->level, 1);
}

// The purse starts at start's 100 gems and ends at 97, so healing this injury costs 3. Each step
// waits a second for its request to finish before the state is read.
TEST_F(SquadScreens, AnInjuryIsSetAndHealedForGems) {
    start();
    tile(0).Set_Injury(1, 1300);
    session.wait(1);
    ASSERT_TRUE(user().MyTeam.players.at(0)->Injury.isInjuty());
    tile(0).End_Injury();
    session.wait(1);
    harness::agree(session);
    EXPECT_FALSE(user().MyTeam.players.at(0)->Injury.isInjuty());
    EXPECT_EQ(user().gem, 97);
}

TEST_F(SquadScreens, TreatmentsTakeTheirKindsTimeAndCostNinetyToNinetyNine) {
    start();
    const TherapyCTRL& therapy = *TherapyCTRL::Instance;
    // The nurse needs 15 minutes, an hour or four hours as the injury grows, and treats None like
    // Light. The ProfessionalPhysiotherapist takes 20 minutes even for High.
    for (const auto& [kind, level, seconds] : {std::tuple{TherapyType::Nurse, InjureLevel::None, 900},
                                               {TherapyType::Nurse, InjureLevel::Light, 900},
                                               {TherapyType::Nurse, InjureLevel::Medium, 3600},
                                               {TherapyType::Nurse, InjureLevel::High, 14400},
                                               {TherapyType::ProfessionalPhysiotherapist, InjureLevel::High, 1200}})
        EXPECT_EQ(therapy.Time(kind, level), seconds) << nameOf(kind) << " " << nameOf(level);
    // The table's kinds end at 3, so 4 names no kind and must give an empty list.
    EXPECT_THAT(therapy.TimeListByTherapy(static_cast<TherapyType>(4)), testing::IsEmpty());

    std::set<int> prices;
    // Price draws anew at each call. If the ten prices are equally likely, 400 draws miss a given
    // one with a chance of 0.9^400, about 5e-19, so the set is complete in practice.
    for (int draw = 0; draw < 400; ++draw) prices.insert(TherapyCTRL::Price(TherapyType::Nurse, InjureLevel::High));
    EXPECT_EQ(prices, (std::set{90, 91, 92, 93, 94, 95, 96, 97, 98, 99}));
}

TEST_F(SquadScreens, APaidTreatmentHealsWhateverIsLeftInThePurse) {
    // With prices from 90 to 99, a purse of 90 covers one treatment at best, yet each card in the
    // loop must be healed.
    harness::given(session, Json::object({{"wins", 5}, {"eCash", 90}}));
    for (const PlayerPtr& card : user().MyTeam.players) {
        card->Injury = injury(InjureLevel::Medium, serverNow(), serverNow() + 3600);
        // NeedService is called directly, without the question whether the purse can pay. That
        // question is HaveEnoughCurrencyToPayService, which has a test of its own.
        TherapyCTRL::Instance->NeedService(*card, TherapyType::Nurse);
        EXPECT_FALSE(user().MyTeam.findPlayer(card->id)->Injury.isInjuty()) << card->id;
    }
    session.wait(1);
    harness::agree(session);
}

TEST_F(SquadScreens, TheServiceTestDrawsItsThresholdInTheKindsCurrency) {
    start();
    TherapyCTRL& therapy = *TherapyCTRL::Instance;
    const player& card = *user().MyTeam.players.at(0);
    // Gathers the different answers of 200 calls. A set with both values means that the purse lies
    // inside the range of the drawn threshold, a single value that it lies outside.
    const auto outcomes = [&](TherapyType kind) {
        std::set<bool> seen;
        for (int draw = 0; draw < 200; ++draw) seen.insert(therapy.HaveEnoughCurrencyToPayService(kind, card));
        return seen;
    };
    // The nurse's entry, index 0, keeps its currency, eCash; the other three each get a different
    // one, so a row can fill the wrong purses and still expect a refusal.
    therapy.Data.AllTherapy.at(1).ServiceCostCurrency = CurrencyType::Gem;
    therapy.Data.AllTherapy.at(2).ServiceCostCurrency = CurrencyType::Coin;
    therapy.Data.AllTherapy.at(3).ServiceCostCurrency = CurrencyType::Energy;
    // With 95 the draws 90 to 95 can be paid and 96 to 99 cannot, so both answers appear; 99
    // covers every draw and 89 none. Exactly 90 passes only on the lowest draw, which 200 tries
    // miss with a chance of about 7e-10 if the draws are even. Energy is refused however full the
    // three purses are.
    for (const auto& [eCash, gem, coin, kind, expected] :
         {std::tuple{95, 0, 0, TherapyType::Nurse, std::set{false, true}},
          {99, 0, 0, TherapyType::Nurse, std::set{true}},
          {89, 500, 500, TherapyType::Nurse, std::set{false}},
          {0, 90, 0, TherapyType::Doctor, std::set{false, true}},
          {500, 89, 500, TherapyType::Doctor, std::set{false}},
          {0, 0, 99, TherapyType::Physiotherapist, std::set{true}},
          {500, 500, 500, TherapyType::ProfessionalPhysiotherapist, std::set{false}}}) {
        user().eCash = eCash, user().gem = gem, user().coin = coin;
        EXPECT_EQ(outcomes(kind), expected) << nameOf(kind) << " " << eCash << "/" << gem << "/" << coin;
    }
    // Takes away the entry of the last kind, index 3. The kind itself still exists, so asking for
    // it must answer no and not read past the table.
    therapy.Data.AllTherapy.pop_back();
    EXPECT_EQ(outcomes(TherapyType::ProfessionalPhysiotherapist), std::set{false}) << "a kind that the table lacks";
}

TEST_F(SquadScreens, ATreatmentThatTheServiceTestRefusesIsNotPaid) {
    harness::given(session, Json::parse(R"({"wins": 5, "eCash": 300, "gem": 0, "cards": ["IRI1", "IRI3", "IRI4",
        "IRI5", "IRI6", "IRI7", "IRI14", {"id": "IRI9", "injury": {"starttime": 1767873000, "lasttype": 1,
        "lasttime": 1767880800}}]})"));
    menu().GoTo_MyPlayer();
    session.wait(2);
    // The nurse's service is counted in gems here, of which the club has none.
    TherapyCTRL::Instance->Data.AllTherapy.at(0).ServiceCostCurrency = CurrencyType::Gem;
    // The user's own path: the therapy screen, the first bed's plus, the injured card from the
    // list, then Heal and the confirmation. The test of the purse comes only after the yes.
    session.tap("btnGoTherapy");
    session.tap("Bed1/PlusIMG");
    session.wait(0.5f);
    session.tap("rootInjuryList/content/Card");
    session.wait(0.5f);
    session.tap("Heal");
    session.tap("btnYes");
    // The warning names the currency that the bed asks for.
    dismiss("الماس شما کم است");
    session.wait(1);
    // 300 eCash would have paid any price from 90 to 99, so the untouched sum shows that no other
    // currency was charged in place of the gems.
    EXPECT_EQ(user().eCash, 300);
    EXPECT_TRUE(user().MyTeam.findPlayer("IRI9")->Injury.isInjuty());
    harness::agree(session);
}

TEST_F(SquadScreens, TheComparisonMarksTheClubsStartersInANationalSquadToo) {
    start();
    the<UpdatePlayer>().GotoArrangeMenu();
    session.wait(1);
    // The national squad puts the club's eighth player first, and the club's setter on its bench.
    teamdata national;
    national.Clone(user().MyTeam);
    // Rotating at the last element turns the players 1 to 8 into 8, 1, 2, 3, 4, 5, 6, 7. The
    // eighth, who does not start for the club, now stands in the slot S, and the seventh, who
    // does, sits on the bench.
    std::ranges::rotate(national.players, national.players.end() - 1);
    arange lineUp;
    // The slots are filled in the order of the team's list, so index 0 is the setter's place. The
    // line-up must name the same cards as the first seven of the list.
    for (std::size_t i = 0; i < arange::kSize; ++i) *lineUp.slots().at(i) = national.players.at(i)->id;
    Arrange& editor = the<Arrange>();
    editor.InitForNation("", national, lineUp);
    session.tap("S/Card");
    session.tap("change");
    session.tap("Substitute/Card");
    session.until("swap");
    session.wait(0.5f);
    session.shot("compare-national");
    const std::string mark = "در ترکیب اصلی";
    // The national line-up would give the opposite marks: there P1 starts and P2 is on the bench.
    EXPECT_THAT(session.textsOf("P1"), testing::Not(testing::Contains(mark)));
    EXPECT_THAT(session.textsOf("P2"), testing::Contains(mark));
}

TEST_F(SquadScreens, ThreeAgentsWorkAtOnceAndAFailedPaymentKeepsTheOldSearch) {
    start(17);
    SelPlayerAgent& agents = the<SelPlayerAgent>();
    // Three searches are taken; the fourth, for card 3, brings the refusal that is dismissed next.
    for (int card = 0; card < 4; ++card) {
        agents.Init(idOf(card));
        agents.StartFind();
    }
    dismiss("3 تا درخواست");
    // The window still belongs to card 3, the last one initialised, so it is turned back to a card
    // whose search is running.
    agents.Init(idOf(0));
    const int freeEnd = agents.GetPlayerOffer(idOf(0)).value().EndUnix;

    session.wire().state = NetState::down;
    agents.FindProfisional();
    dismiss(localized("MSG_networkproblem"));
    // The end time changes only once the payment went through; a failed one must leave the free
    // search running to its old end.
    EXPECT_EQ(agents.GetPlayerOffer(idOf(0)).value().EndUnix, freeEnd);
    session.wire().state = NetState::ok;
    agents.FindProfisional();
    session.wait(1);
    harness::agree(session);
    EXPECT_LT(user().gem, 100);
    // The paid search ends within half an hour of the server's clock.
    EXPECT_LE(agents.GetPlayerOffer(idOf(0)).value().EndUnix, serverNow() + 1800);

    agents.Close();
    // Not valid JSON, as a damaged entry in the store would be. Reading any card's search then
    // gives no value and shows the box.
    store().setString("SelPlayerAgent", "[{");
    EXPECT_FALSE(agents.GetPlayerOffer(idOf(1)));
    dismiss("یک مشکل به وجود آمد");
    EXPECT_TRUE(agents.node().isActive()) << "the window opens afresh for the card";
    // All searches share the one stored entry, so card 0 has lost its search as well, though only
    // card 1 was asked for.
    EXPECT_FALSE(agents.GetPlayerOffer(idOf(0)));
}

TEST_F(SquadScreens, AnEndedSearchNamesTheClubAndTheSharesAndTheSalePaysTheUsersShare) {
    start(17);
    // A card off the line-up's seven sells without a question.
    int seller = 0;
    while (holds(user().MyArrange.ids(), idOf(seller))) ++seller;
    // The next card by index stands for the search without a buyer. The squad of 17 leaves enough
    // cards after the line-up's seven.
    const int unlucky = seller + 1;
    // The end lies one second in the past, so the window treats the search as finished. An empty
    // All_offer means that no club was found.
    const auto search = [&](int card, Json offers) {
        return Json::object({{"playerId", idOf(card)}, {"EndUnix", serverNow() - 1}, {"All_offer", std::move(offers)}});
    };
    // Of 27 coins the agents take a tenth, 2.7 rounded to 3, and the user nine tenths, 24.3
    // rounded to 24.
    const Json offer = Json::object({{"OfferCost", 27}, {"OfferTeam", "ملوان"}});
    store().setString("SelPlayerAgent",
                      Json::array({search(seller, Json::array({offer})), search(unlucky, Json::array())}).dump());
    SelPlayerAgent& agents = the<SelPlayerAgent>();
    const auto shown = [&](std::string_view part) { return session.textsOf(part); };

    agents.Init(idOf(unlucky));
    session.wait(0.5f);
    const std::string name = user().MyTeam.players.at(unlucky)->fr_nikname;
    EXPECT_THAT(shown("noClub"), testing::Contains(" متاسفانه نتونستیم تیمی برای " + name + " پیدا کنیم "));

    agents.Init(idOf(seller));
    session.wait(0.5f);
    const std::string sold = idOf(seller), soldName = user().MyTeam.players.at(seller)->fr_nikname;
    for (const auto& [part, text] : {std::pair<std::string, std::string>("club", "تیم ملوان"),
                                     {"price", "27 سکه "},
                                     {"player", "برای " + soldName},
                                     {"agentsShare", "3 سکه"},
                                     {"usersShare", "24 سکه"}}) {
        EXPECT_THAT(shown(part), testing::Contains(text)) << part;
    }
    const int coins = user().coin;
    agents.SellPlayer();
    dismiss("بازیکن از تیم شما خارج شد");
    const auto sale = std::ranges::find(session.wire().calls, "SellPlayer", &harness::Wire::Call::function);
    ASSERT_NE(sale, session.wire().calls.end());
    // The request carries the user's share and not the club's 27, and the purse must grow by the
    // same 24.
    EXPECT_EQ(sale->body["cost"].asInt(), 24);
    EXPECT_FALSE(user().MyTeam.PlayerInMyTeam(sold));
    session.wait(2);
    EXPECT_EQ(user().coin, coins + 24);
}

TEST(AgentsOffer, HalvesOfTheSharesGoToTheEvenNumber) {
    // Nine tenths of 5 are 4.5, which goes to the even 4, and a tenth is 0.5, which goes to 0, so
    // the two shares need not add up to the offer. For 15, the 13.5 goes up to the even 14.
    EXPECT_EQ((AgentInNode{5, ""}.usersShare()), 4);
    EXPECT_EQ((AgentInNode{5, ""}.agentsShare()), 0);
    EXPECT_EQ((AgentInNode{15, ""}.usersShare()), 14);
}

TEST_F(SquadScreens, TheDailyOfferIsKeptForADayAndThenReplaced) {
    start();
    // Opens the market afresh and reads the ids of the first two stars. The step gives the screen
    // a frame before they are read.
    const auto offered = [this] {
        the<BuyPlayerMenu>().Init();
        session.step();
        const PlayerList& stars = the<BuyPlayerMenu>().playerOffer.Players;
        return std::vector{stars.at(0)->id, stars.at(1)->id};
    };
    const auto first = offered();
    // The offer must outlive a restart of the game, so it cannot be held in memory alone.
    session.restart();
    session.wait(5);
    EXPECT_EQ(offered(), first);
    session.skip(86400);
    session.step();
    // Neither of the new stars may be one of the old two, even in the other place.
    EXPECT_THAT(offered(), testing::Each(testing::Not(testing::AnyOfArray(first))));
}

// The device already holds the swapped line-up, so a failed report only ends the overlay.
TEST_F(SquadScreens, AFailedLineUpReportEndsTheOverlayAndSaysNothing) {
    start();
    the<UpdatePlayer>().GotoArrangeMenu();
    const std::string setter = user().MyArrange.s, centre = user().MyArrange.ch;
    // Counted while the network still works, so the check can tell one report from a report that
    // was tried again.
    const int reports = session.wire().callsOf("SetArrange");
    session.wire().state = NetState::down;
    // Selects the setter's card, enters the change mode, selects the middle blocker's and
    // confirms. Each target is awaited first, since the comparison window with its swap button
    // opens only after the second card.
    for (const char* target : {"S/Card", "change", "MB/Card", "swap"}) {
        session.until(target);
        session.tap(target);
    }
    session.wait(3);
    EXPECT_EQ(session.wire().callsOf("SetArrange"), reports + 1);
    EXPECT_FALSE(session.find("MessageBox"));
    EXPECT_FALSE(session.find("loading"));
    EXPECT_EQ(user().MyArrange.s, centre);
    EXPECT_EQ(user().MyArrange.ch, setter);
    // The team's list must follow the line-up: the former centre now stands at index 0, the
    // setter's place.
    EXPECT_EQ(user().MyTeam.players.at(0)->id, centre);
}

TEST_F(SquadScreens, InAMatchTheEditorWorksOnTheUsersSideAndProtectsTheServer) {
    harness::given(session, Json::object({{"wins", 8}, {"gem", 10}}));
    harness::stageMatch(session, {.wins = -1, .type = MatchType::National, .userAtHome = false});
    match().TakePoint(TeamName::AwayTeam);
    session.wait(2.5f);
    Team_handler& side = *match().AwayTeam;
    matchScreen().GoSub();
    Arrange& editor = *matchScreen().arng;
    const auto cardOf = [&](const std::string& id) {
        const auto cards = editor.node().getAllInTree<Card_Player>();
        return *std::ranges::find(cards, id, [](auto& card) { return card->MyPlayer->id; });
    };
    const auto swap = [&](const std::string& first, const std::string& second) {
        editor.SelectPlayer(*cardOf(first));
        editor.BtnisSelChange();
        editor.SelectPlayer(*cardOf(second));
        session.tap("swap");
    };

    // The serving player cannot change places with a card on the court; the note names the server
    // as the reason. The same player is replaced from the bench further down, and that is allowed.
    const std::string server = side.server().card().id;
    swap(server, side.MyTeam.TeamPlayer.at(1)->card().id);
    EXPECT_THAT(session.textsOf("Msg"), testing::Contains(testing::HasSubstr("سرویس زننده")));

    const PlayerList bench(side.TeamData.players.begin() + arange::kSize, side.TeamData.players.end());
    // A card that is no libero, so the rule about the libero's post cannot refuse the later swap.
    const PlayerPtr substitute = *std::ranges::find_if(bench, [](auto& card) { return card->post != PlayerPost::L; });
    substitute->stamina.curStamina = 10;
    // The editor is initialised again to take the lowered stamina before the refill is priced and
    // paid.
    editor.InitInGame();
    editor.SelectPlayer(*cardOf(substitute->id));
    editor.BtnRefillEnergyChange();
    session.wait(1);
    // Another player on the court, found in the team's list by id. His stamina of 57.6 shows what
    // the swap does to players whom it does not move.
    const PlayerPtr tired =
        *std::ranges::find(side.TeamData.players, side.MyTeam.TeamPlayer.at(2)->card().id, &player::id);
    tired->stamina.curStamina = 57.6f;
    swap(server, substitute->id);
    EXPECT_EQ(side.server().card().id, substitute->id);
    // The refill was bought while the card sat on the bench; the full 100 must come along to the
    // court.
    EXPECT_EQ(side.server().stamina(), 100);
    EXPECT_EQ(tired->stamina.curStamina, 57) << "a swap keeps the whole part of the side's stamina";
    EXPECT_FALSE(editor.node().isActive());
    EXPECT_LT(user().gem, 10);
}

TEST_F(SquadScreens, TheFirstSquadIsPickedStepByStep) {
    harness::given(session, Json::parse(R"({"wins": 5})"));
    ObjectPooling::ins->implant_ShowFirstPlayer([](FirstSelectPlayer& window) { window.Init(); });
    session.wait(3);
    // Each request from here on is answered with 500, so picking has to work on the device alone
    // and only the save at the end can fail.
    session.wire().tamper = [](const harness::Wire::Call&, int& status, std::string&) { status = 500; };
    for (int step = 0; step < 8; ++step) {
        // The button is pressed twice at each step. The second press must not skip a post, since
        // eight picks have to give eight players below.
        FirstSelectPlayer::ins()->ClickToSel();
        FirstSelectPlayer::ins()->ClickToSel();
        if (step == 2) session.shot("first-squad");
        session.tap("Candidate2");
    }
    FirstSelectPlayer::ins()->ClickToSel();
    dismiss(localized("MSG_networkproblem"));
    session.step();
    const auto isSave = [](const harness::Wire::Call& call) { return call.function == "AddPlayer"; };
    // One save comes from the last ClickToSel and one from closing the failure's box, which tries
    // again.
    EXPECT_EQ(std::ranges::count_if(session.wire().calls, isSave), 2);
    ASSERT_EQ(user().MyTeam.players.size(), 8);
    EXPECT_EQ(user().MyTeam.findPlayer(user().MyArrange.l)->post, PlayerPost::L);

    the<FirstSelectPlayer>().InitForCompleteTeamV2();
    const auto ids = user().MyTeam.playerIds();
    // A set drops repeated ids, so 8 means that the completed squad holds eight different players.
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), 8);
}

// Each step of the first squad names its post in its colour's words and counts the steps; the save sends the picks in
// their order at level 1 with one card and two uses of each technique, and a line-up of the first seven picks in turn.
TEST_F(SquadScreens, TheFirstSquadNamesEachStepsPostAndSavesThePicksInTheirOrder) {
    harness::given(session, Json::parse(R"({"wins": 5})"));
    ObjectPooling::ins->implant_ShowFirstPlayer([](FirstSelectPlayer& window) { window.Init(); });
    session.wait(3);
    // The words and the short post for the steps 1 to 8. Attackers come at the steps 2, 4 and 8
    // and blockers at 3 and 7, so the order matters and not only the content.
    const std::pair<const char*, const char*> posts[] = {{" پست پاسور ", "S"},
                                                         {" پست مهاجم ", "WH"},
                                                         {" پست مدافع ", "MB"},
                                                         {" پست مهاجم ", "WH"},
                                                         {" پست دریافت کننده قدرتی ", "OH"},
                                                         {" پست لیبرو ", "L"},
                                                         {" پست مدافع ", "MB"},
                                                         {" پست مهاجم ", "WH"}};
    std::vector<std::string> picks;
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        FirstSelectPlayer::ins()->ClickToSel();
        session.until("SelWin");
        EXPECT_THAT(session.textsOf("SelWin"),
                    testing::IsSupersetOf({std::string(posts[step - 1].first), std::string(posts[step - 1].second),
                                           fmt::format(" یکی از بازیکنان را انتخاب کنید({}/8)", step)}));
        // The id is read before the tap, while the candidate's card is still on screen.
        picks.push_back(world().find("Candidate2")->getInTree<Card_Player>(Search::All)->MyPlayer->id);
        session.tap("Candidate2");
    }
    // The account already has its squad; the reply is that of a new account's.
    session.wire().tamper = [](const harness::Wire::Call& call, int& status, std::string& content) {
        if (call.function == "AddPlayer") std::tie(status, content) = std::pair(200, "{}");
    };
    FirstSelectPlayer::ins()->ClickToSel();
    session.wait(2);
    session.wire().tamper = {};
    EXPECT_FALSE(session.find("MessageBox"));
    const Json sent = session.wire().lastBody("AddPlayer");
    std::vector<std::string> ids;
    for (const Json& card : sent["listplayer"]) {
        ids.push_back(card["id"].asString());
        EXPECT_EQ(card["level"].asInt(), 1);
        EXPECT_EQ(card["Card"].asInt(), 1);
        // The count of uses is sent as a string, while level and Card are numbers.
        for (const Json& skill : card["MySkill"]) EXPECT_EQ(skill["Count"].asString(), "2") << card.dump();
    }
    EXPECT_EQ(ids, picks);
    std::vector<std::string> keys, lineUp;
    for (const Json::Member& member : sent["arange"].members()) {
        keys.push_back(member.key);
        lineUp.push_back(member.value.asString());
    }
    EXPECT_THAT(keys, testing::ElementsAre("s", "lh", "ch", "rh", "oh", "l", "auotl"));
    // The keys run s, lh, ch, rh, but the picks fill the team's order s, rh, ch, lh. That is why
    // the second and the fourth pick appear exchanged. The eighth pick has no key, as it goes to
    // the bench.
    EXPECT_THAT(lineUp, testing::ElementsAre(picks[0], picks[3], picks[2], picks[1], picks[4], picks[5], picks[6]));

    // With the device's persistence off, a squad is made and kept on the device alone, without a word.
    UlmoraBackEnd::Ins->IsSavePrefs = false;
    // The squad is emptied so that InitForCompleteTeam has eight players to find again.
    user().MyTeam.players.clear();
    const int saves = session.wire().callsOf("AddPlayer");
    bool saved = false;
    FirstSelectPlayer::ins()->InitForCompleteTeam([&saved] { saved = true; });
    session.wait(2);
    // The flag belongs to a shared instance, so it is put back as soon as the squad is made.
    UlmoraBackEnd::Ins->IsSavePrefs = true;
    EXPECT_EQ(session.wire().callsOf("AddPlayer"), saves);
    // The callback belongs to a save on the server; with no request sent it must not run, although
    // the squad is complete.
    EXPECT_FALSE(saved);
    EXPECT_FALSE(session.find("MessageBox"));
    EXPECT_FALSE(session.find("loading"));
    EXPECT_EQ(user().MyTeam.players.size(), 8);
}

TEST_F(SquadScreens, AnAutomaticSquadLeavesOutAStepWhoseListNamesNoCard) {
    backend::Server& server = session.server();
    // The server's own lists are the starting point, so the six other steps keep valid cards.
    Json lists = Json::parse(server.handle("/kzl19/v1/get_RemoteConfig", "{}").body)["FirstTeamList"];
    // Two ways for a step to name no card: a list with an id that the table lacks, and an object
    // where a list is expected.
    lists.set("P1", Json::array({"nobody"}));
    lists.set("P2", Json::object());
    server.configure("FirstTeamList", lists);
    // The lists must be in place before the account is given, because an account with 8 wins and
    // no cards gets its squad without any picking.
    harness::given(session, Json::parse(R"({"wins": 8, "cards": []})"));
    // Eight steps less the two without a card.
    EXPECT_EQ(user().MyTeam.players.size(), 6);
    harness::agree(session);
}

// The mark promises a technique that is free from now on: a free time that is the server's clock has run out.
TEST_F(SquadScreens, TheFreeTechniqueMarkNeedsThreeWinsAndAFreeTimeStillAhead) {
    start();
    Card_Player& card = tile(0);
    constexpr int kNone = -1;
    // One free time ahead is enough, for the serve or for the spike. An offset of 0 is exactly now
    // and no longer counts, nor does -5, five seconds ago. With two wins even two running times
    // show no mark.
    for (const auto& [wins, serve, spike, shown] : {std::tuple{3, 1, kNone, true},
                                                    {3, 0, kNone, false},
                                                    {3, kNone, 1, true},
                                                    {3, kNone, 0, false},
                                                    {3, -5, 0, false},
                                                    {2, 100, 100, false}}) {
        user().userMetaData.WinMatchCount = wins;
        // kNone is stored as 0, the value for no free time; the other offsets are added to the
        // server's clock.
        const auto at = [](int offset) { return offset == kNone ? 0 : serverNow() + offset; };
        card.MyPlayer->freeTec = {at(serve), at(spike)};
        card.Init(card.MyPlayer, CardKind::arrange, true);
        EXPECT_EQ(card.infinit->isActive(), shown) << wins << " wins, serve " << serve << ", spike " << spike;
    }
}

TEST_F(SquadScreens, TheScreenShowsAServeTechniqueFreeOnlyWhileItsFreeTimeIsAhead) {
    harness::given(session,
                   Json::parse(R"({"wins": 5, "cards": ["IRI3", "IRI1", "IRI4", "IRI5", "IRI6", "IRI7", "IRI9"]})"));
    menu().GoTo_MyPlayer();
    session.wait(2);
    // Its only serve technique is SRV_Fire, with three uses.
    const PlayerPtr card = *std::ranges::find(user().MyTeam.players, "IRI3", &player::id);
    for (const auto& [ahead, uses] : {std::pair{60, "∞"}, {0, "×3"}}) {
        card->freeTec = {serverNow() + ahead, 0};
        // The free time was written straight into the player, so the screen is built again, and
        // the tile is then looked up among the new ones.
        the<UpdatePlayer>().Init();
        session.step();
        (*std::ranges::find(the<UpdatePlayer>().AllPlayer, "IRI3", [](auto& t) { return t->MyPlayer->id; }))->Click();
        session.step();
        // The first child of the root holds the serve techniques. Exactly one icon there means
        // that no spike technique was put among them.
        const Ref<Node> serves = the<UpdatePlayer>().node().findNearest("SkilRoot")->child(0);
        const auto icons = serves->getAllInTree<PlayerSkillShow>();
        ASSERT_EQ(icons.size(), 1);
        EXPECT_EQ(icons.front()->node().findNearest("Count")->get<Label>()->text(), uses) << ahead << " s ahead";
    }
}

TEST_F(SquadScreens, ATechniqueIconShowsItsUsesFromItsLevelAndAPrizeIconKeepsItsColours) {
    start();
    const Ref<Node> root = world().root().addChild("Icons");
    const auto icon = [&] { return instantiate<PlayerSkillShow>("SkillIcon", *root); };
    const auto count = [](const Ref<PlayerSkillShow>& shown) { return shown->node().findNearest("Count"); };
    const auto picture = [](const Ref<PlayerSkillShow>& shown) {
        return shown->node().findNearest("Ico")->get<Image>();
    };
    // No uses left and level 5 needed: the card of level 4 below is one short, and at level 5 the
    // technique is open but used up.
    const PlayerSkill locked{PlayerSkillType::SRV_Fire, 0, 5};

    const Ref<PlayerSkillShow> early = icon();
    early->Show(locked, true, 4, false);
    EXPECT_TRUE(count(early)->isActive()) << "below its level the uses keep the asset's state";
    // Show is called a second time with the label switched off. Together the two calls prove that
    // it leaves the label alone below the level, and does not switch it on or off.
    count(early)->setActive(false);
    early->Show(locked, true, 4, false);
    EXPECT_FALSE(count(early)->isActive()) << "below its level the uses keep the state they had";
    early->Show(locked, true, 5, false);
    EXPECT_TRUE(count(early)->isActive());
    EXPECT_EQ(count(early)->get<Label>()->text(), "×0");
    EXPECT_EQ(count(early)->get<Label>()->color, Color());
    // An open technique without uses is faded. The prize icon below shows the same technique at
    // full strength.
    EXPECT_FLOAT_EQ(picture(early)->color.a, 0.3f);

    const Ref<PlayerSkillShow> prize = icon();
    // Read before ShowForBag, so it is the colour that the asset brings.
    const Color assetColour = count(prize)->get<Label>()->color;
    prize->ShowForBag(locked);
    EXPECT_EQ(count(prize)->get<Label>()->text(), "×0");
    EXPECT_EQ(count(prize)->get<Label>()->color, assetColour);
    EXPECT_FLOAT_EQ(picture(prize)->color.a, 1);
    EXPECT_EQ(prize->node().findNearest("Name")->get<Label>()->text(), "سرویس\n" + locked.GetAbitName());
}

// A card's request that fails or is refused leaves the card, the squad and the purse as they were, and tells it in
// its own way: the network warning with a close button, a question that offers gems, a warning without a close button,
// or nothing at all.
TEST_F(SquadScreens, AFailedOrRefusedCardRequestChangesNothingAndTellsItsOwnWay) {
    const std::string network = localized("MSG_networkproblem");
    const std::string gemsShort = "یاقوت شما کم است\n" + localized("BuyingMonitization");
    const struct {
        const char* function;
        int status;
        const char* content;
        void (*ask)(Card_Player&, UpdatePlayer&);
        /// The box's title and text, empty for no box, and whether it has a close button.
        const char* title;
        std::string text;
        bool closes;
    } rows[] = {
        {"Set_Injury", 503, "", [](Card_Player& card, UpdatePlayer&) { card.Set_Injury(1, 1300); }, "توجه", network,
         true},
        {"End_Injury", 503, "", [](Card_Player& card, UpdatePlayer&) { card.End_Injury(); }, "توجه", network, true},
        {"End_Injury", 200, "gemneed", [](Card_Player& card, UpdatePlayer&) { card.End_Injury(); }, "پرسش", gemsShort,
         true},
        {"freeTec", 503, "", [](Card_Player&, UpdatePlayer& screen) { screen.freeTec(); }, "", "", false},
        {"freeTec", 200, "need", [](Card_Player&, UpdatePlayer& screen) { screen.freeTec(); }, "توجه", "جم شما کم است",
         false},
    };
    start();
    // Selects the card on the squad screen: the rows for freeTec call the screen and name no card.
    tile(0).Click();
    session.wait(1);
    for (const auto& row : rows) {
        const std::string where = fmt::format("{} {} {}", row.function, row.status, row.content);
        player& card = *user().MyTeam.players.at(0);
        // Each row needs a running injury, so that End_Injury has one to heal. It is set before
        // the snapshot, so the comparison covers it too.
        card.Injury = injury(1, serverNow(), serverNow() + 1300);
        const std::string before = card.ToJsonForServer().dump();
        const int gems = user().gem, coins = user().coin;
        // Only the row's own function gets the changed reply. A refusal such as "gemneed" comes
        // with status 200, so the content must be read and not only the status.
        session.wire().tamper = [&row](const harness::Wire::Call& call, int& status, std::string& content) {
            if (call.function == row.function) std::tie(status, content) = std::pair(row.status, row.content);
        };
        row.ask(tile(0), the<UpdatePlayer>());
        session.wait(2);
        EXPECT_FALSE(session.find("loading")) << where;
        EXPECT_EQ(user().MyTeam.players.at(0)->ToJsonForServer().dump(), before) << where;
        EXPECT_EQ(user().gem, gems) << where;
        EXPECT_EQ(user().coin, coins) << where;
        const Ref<Node> box = world().find("MessageBox");
        // An empty title stands for a row that expects no box, here the free technique whose
        // request fails.
        ASSERT_EQ(box && box->isActiveInTree(), *row.title != 0) << where;
        if (!box || !box->isActiveInTree()) continue;
        EXPECT_THAT(session.textsOf("MessageBox"), testing::IsSupersetOf({std::string(row.title), row.text})) << where;
        EXPECT_EQ(box->findNearest("close")->isActive(), row.closes) << where;
        // Without this the next row would find the old box and read its text.
        box->destroy();
        session.step();
    }
}

// What the market tells, and asks, before and after its purchase: nothing bought is kept unless the server took it,
// and the first star's special price is spent once it is asked for.
TEST_F(SquadScreens, TheMarketsQuestionsAndRefusalsReadAsWrittenAndKeepTheSquad) {
    const std::string network = localized("MSG_networkproblem");
    const std::string gemsShort = "یاقوت شما کم است\n" + localized("BuyingMonitization");
    const std::string full = "حداکثر بازیکن مجاز برای هر تیم 12 نفر است", wouldYou = "آیا مایل به خرید هستید؟";
    const struct {
        const char* name;
        int cards, gems;
        /// The stored mark of the first star bought, or -1 for none.
        int boughtStar;
        bool down;
        void (*ask)(BuyPlayerMenu&);
        const char* title;
        std::string text;
        bool closes;
        int sent;
    } rows[] = {
        {"a full squad", 12, 100, -1, false, [](BuyPlayerMenu& m) { m.SelectCommon(); }, "پیام", full, false, 0},
        {"a full squad's first star", 12, 100, -1, false, [](BuyPlayerMenu& m) { m.SelectSuperStar(); }, "پیام", full,
         false, 0},
        {"eleven players", 11, 100, -1, false, [](BuyPlayerMenu& m) { m.SelectProf(); }, "پرسش", wouldYou, false, 0},
        {"a second star", 8, 100, 1, false, [](BuyPlayerMenu& m) { m.SelectSuperStar(); }, "پرسش", wouldYou, false, 0},
        {"too few gems", 8, 9, -1, false,
         [](BuyPlayerMenu& m) { m.BuyAction(cardTable().FindPlayer("FRA4")->copy(), 10, false); }, "پرسش", gemsShort,
         false, 0},
        {"a failed purchase", 8, 100, -1, true,
         [](BuyPlayerMenu& m) { m.BuyAction(cardTable().FindPlayer("FRA4")->copy(), 10, false); }, "توجه", network,
         true, 1},
        {"a failed first star", 8, 100, -1, true, [](BuyPlayerMenu& m) { m.SelectSuperStar(); }, "توجه", network, true,
         1},
        {"an owned offer", 8, 100, -1, false,
         [](BuyPlayerMenu&) {
             SquadScreens::the<BuyPlayerOffer>().Show(*user().MyTeam.players.at(0), true, false);
             SquadScreens::the<BuyPlayerOffer>().Click();
         },
         "توجه", "شما این بازیکن را در تیم خود دارید", false, 0},
        {"a stranger on offer", 8, 100, -1, false,
         [](BuyPlayerMenu&) {
             SquadScreens::the<BuyPlayerOffer>().Show(*cardTable().FindPlayer("FRA4"), true, false);
             SquadScreens::the<BuyPlayerOffer>().Click();
         },
         "پرسش", "آیا مایلید این بازیکن برای تیم شما بازی کند؟", true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        start(row.cards, row.gems);
        // The mark is stored only for the row of the second star. Later rows expect none, so start
        // has to clear what an earlier row left behind.
        if (row.boughtStar >= 0) store().setInt("BuyOneIranPlayer", row.boughtStar);
        the<BuyPlayerMenu>().Init();
        session.step();
        // The ids are kept in order, so the comparison at the end notices a changed order as well
        // as a card gained or lost.
        const std::vector<std::string> squad = [] {
            std::vector<std::string> ids;
            for (const PlayerPtr& card : user().MyTeam.players) ids.push_back(card->id);
            return ids;
        }();
        const int sent = session.wire().callsOf("AddPlayer");
        session.wire().state = row.down ? NetState::down : NetState::ok;
        row.ask(the<BuyPlayerMenu>());
        session.wait(2);
        // The network is up again before the next row, whose start needs it to give the account.
        session.wire().state = NetState::ok;
        // Only the two failed purchases reach the wire. The refusals and questions must be settled
        // on the device, before anything is sent.
        EXPECT_EQ(session.wire().callsOf("AddPlayer"), sent + row.sent);
        EXPECT_FALSE(session.find("loading"));
        const Ref<Node> box = world().find("MessageBox");
        ASSERT_TRUE(box && box->isActiveInTree());
        EXPECT_THAT(session.textsOf("MessageBox"), testing::IsSupersetOf({std::string(row.title), row.text}));
        EXPECT_EQ(box->findNearest("close")->isActive(), row.closes);
        box->destroy();
        session.step();
        std::vector<std::string> after;
        for (const PlayerPtr& card : user().MyTeam.players) after.push_back(card->id);
        EXPECT_EQ(after, squad);
        EXPECT_EQ(user().gem, row.gems);
        if (std::string_view(row.name) == "a failed first star") {
            // An Iranian star of level 3 or 4, for 40 gems and without a question; the special price stays spent.
            const Json asked = session.wire().lastBody("AddPlayer");
            EXPECT_EQ(asked["cost"].asInt(), 40);
            ASSERT_EQ(asked["listplayer"].size(), 1u);
            const PlayerPtr star = cardTable().FindPlayer(asked["listplayer"][0]["id"].asString());
            ASSERT_TRUE(star);
            EXPECT_EQ(star->nation, "IRI");
            EXPECT_EQ(star->Type, CardType::SuperStar);
            EXPECT_THAT(asked["listplayer"][0]["level"].asInt(), testing::AnyOf(3, 4));
            EXPECT_EQ(store().getInt("BuyOneIranPlayer"), 1);
        } else if (row.boughtStar < 0) {
            EXPECT_FALSE(store().has("BuyOneIranPlayer"));
        }
    }
}

// A random purchase that is answered yes buys a card that the squad lacks, at level 1, for the remote price of its
// rarity; the card joins the end of the squad, the gems go and the bought player's window opens.
TEST_F(SquadScreens, ARandomPurchaseAddsACardOfTheSquadsLackAtTheEnd) {
    start(8, 500);
    the<BuyPlayerMenu>().Init();
    session.step();
    // Read from the remote settings, so the test holds whatever price is set there.
    const int price = config().FindConfigInt("BuyRnd_Professional_Cost");
    const std::vector<std::string> before = user().MyTeam.playerIds();
    the<BuyPlayerMenu>().SelectProf();
    session.until("MessageBox");
    session.tap("btnYes");
    session.until("ShowPlayer");
    const Json sent = session.wire().lastBody("AddPlayer");
    EXPECT_EQ(sent["cost"].asInt(), price);
    ASSERT_EQ(sent["listplayer"].size(), 1u);
    const std::string bought = sent["listplayer"][0]["id"].asString();
    EXPECT_EQ(sent["listplayer"][0]["level"].asInt(), 1);
    EXPECT_EQ(cardTable().FindPlayer(bought)->Type, CardType::Professional);
    // The chosen card must be new to the squad, so its id does not occur among the earlier ones.
    EXPECT_FALSE(std::ranges::count(before, bought));
    ASSERT_EQ(user().MyTeam.players.size(), 9u);
    EXPECT_EQ(user().MyTeam.players.back()->id, bought);
    session.wait(3);
    EXPECT_EQ(user().gem, 500 - price);
    harness::agree(session);
}

TEST_F(SquadScreens, TheMarketAsksForGemsWhateverTheStatusThatSaysSo) {
    start(8, 500);
    session.wire().tamper = [](const harness::Wire::Call& call, int& status, std::string& content) {
        if (call.function == "AddPlayer") std::tie(status, content) = std::pair(402, "gemneed");
    };
    the<BuyPlayerMenu>().Init();
    // 500 gems cover the price of 10, so the device's own check lets the purchase through and the
    // question can only come from the reply. With 402 in place of the usual 200, the content has
    // to decide.
    the<BuyPlayerMenu>().BuyAction(cardTable().FindPlayer("FRA4")->copy(), 10, false);
    session.until("MessageBox");
    EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(testing::HasSubstr("یاقوت شما کم است")));
    EXPECT_EQ(user().MyTeam.players.size(), 8);
}

// However long the server's level-up table, the screen's badge counts only cards up to level 11.
TEST_F(SquadScreens, TheScreensBadgeCountsCardsUpToLevelElevenThatHoldTheirNextLevelsDuplicates) {
    start();
    // Fifteen entries of 1: a single duplicate is enough at each level, and the table reaches past
    // the levels used here.
    config().Configs.set("LevelUp_Regular_Card", Json::parse("[1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]"));
    // Builds the level-up table again from the changed settings.
    LocalDataCtrl::ins->cardLevelUpCtrl.Init();
    // The duplicates are cleared first, so only the four cards prepared next can be counted.
    for (const PlayerPtr& card : user().MyTeam.players) card->Card = 0;
    // Levels 10 and 11 count and 12 and 14 do not, though all four hold five cards. That gives the
    // badge its 2.
    for (int i = 0; const int level : {10, 11, 12, 14}) {
        player& card = *user().MyTeam.players.at(i++);
        std::tie(card.level, card.Type, card.Card) = std::tuple(level, CardType::Regular, 5);
    }
    the<UpdatePlayer>().CheckMyPlayerNeedAlarm();
    session.step();
    EXPECT_THAT(session.textsOf("btnGoUpdate/AlarmPos"), testing::ElementsAre("2"));
}

// A day of free serves starts now, and ends a free spike that was running, on both sides.
TEST_F(SquadScreens, AFreeServeDayReplacesWhateverWasFree) {
    harness::given(session, Json::parse(R"({"wins": 5, "gem": 300,
        "cards": [{"id": "IRI1", "freeTec": {"srv": 2000000000, "spk": 2000000000}}, "IRI3", "IRI4", "IRI5"]})"));
    menu().GoTo_MyPlayer();
    session.wait(2);
    tile(0).Click();
    // Taken before the request. The tolerance of 2 seconds allows for the time that passes until
    // the free day is granted.
    const int expected = serverNow() + 86400;
    the<UpdatePlayer>().freeTec();
    session.wait(3);
    const FreeTec device = user().MyTeam.findPlayer("IRI1")->freeTec;
    EXPECT_NEAR(device.srv, expected, 2);
    EXPECT_EQ(device.spk, 0);
    Json stored;
    // Reads the account where the server keeps it, so the check does not go through the device's
    // copy.
    session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId, [&](backend::Account& account) {
        for (const Json& card : account.profile["players"]) {
            if (card["id"].asString() == "IRI1") stored = card["freeTec"];
        }
    });
    // Compared exactly: device and server must hold the same end time and not each work out its
    // own.
    EXPECT_EQ(stored["srv"].asInt(), device.srv);
    EXPECT_EQ(stored["spk"].asInt(), 0);
    EXPECT_EQ(user().gem, 200);
}

TEST_F(SquadScreens, AFirstSquadStartsAtLevelOneWhateverTheSeasonGives) {
    harness::given(session, Json::parse(R"({"wins": 8})"));
    Season& season = menu().seasonCtrl->Lastseason;
    std::set<std::string> nations;
    // A set, as many cards share a nation and each nation needs one rule only.
    for (const PlayerPtr& card : cardTable().BacePlayerList) nations.insert(card->nation);
    // Every nation in the table gets a season rule of 2, so whichever cards are drawn, one that
    // took its level from the season would not be at level 1.
    for (const std::string& nation : nations) season.allRuls.push_back({nation, 2});
    user().MyTeam.players.clear();
    FirstSelectPlayer::ins()->InitForCompleteTeam({});
    session.wait(1);
    ASSERT_EQ(user().MyTeam.players.size(), 8);
    for (const PlayerPtr& card : user().MyTeam.players) {
        EXPECT_EQ(card->level, 1) << card->id;
        EXPECT_EQ(card->Card, 1) << card->id;
    }
}

TEST_F(SquadScreens, RevealsPlayOneAfterAnotherAndAnUnknownCardIsSkipped) {
    start();
    // The unknown card is a copy, so changing its id leaves the star as it is.
    const PlayerPtr star = cardTable().GetOnePlayerWith("IRI", "", {}, true), unknown = star->copy();
    unknown->id = "nobody";
    // The unknown card comes first: if it held up the queue, neither of the stars would be
    // revealed.
    Connector::ins->ShowNewPlayersVisual({unknown, star, star});
    const auto isRevealing = [] { return static_cast<bool>(world().root().getInTree<OpenNewCard>()); };
    session.wait(3.7f);
    session.shot("reveal-flag");
    session.wait(3.5f);
    session.shot("reveal-card");
    session.wait(8);
    // After 15.2 seconds of waiting the second star must still be playing, and 4 seconds later all
    // must be over. Two reveals at once would have ended sooner, and a pause for the unknown card
    // would make it last longer.
    EXPECT_TRUE(isRevealing());
    session.wait(4);
    EXPECT_FALSE(isRevealing());
}

}  // namespace
}  // namespace pertasa
