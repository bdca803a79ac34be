// The detail window of one card: what it shows of the card, and what its level-up asks of the server.

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "engine/core/key_value_store.h"
#include "game/frame/extension_methods.h"
#include "game/records/local_data.h"
#include "game/server/backend_client.h"
#include "game/shop/shop_menu.h"
#include "game/squad/agents.h"
#include "game/squad/card_details.h"
#include "game/squad/my_player_menu.h"
#include "game/squad/squad_context.h"

namespace pertasa {
namespace {

using namespace squad;
using testing::Contains;
using testing::Not;

// Runs the card window and the squad screen against a test session, then checks the texts drawn,
// the buttons offered and the requests on the wire. A test calls start first, which sets up the
// account and goes to the squad screen. It then edits the user's own card objects in place and
// calls open, or choose in the derived fixture, both of which run UpdatePlayer's Init before
// taking a tile. What follows is either read from named nodes or set off by a tap or a direct
// LevelUpclick, with the outcome read from the account and from the session's recorded calls.
class CardWindow : public testing::Test {
protected:
    void start(const Json& wanted) {
        harness::given(session, wanted);
        menu().GoTo_MyPlayer();
        session.wait(2);
    }

    // The search takes in inactive nodes too, so a closed window can be asked about as well. The
    // result is dereferenced at once, so T has to be somewhere in the tree.
    template <class T>
    static T& the() {
        return *world().root().getInTree<T>(Search::All);
    }
    // Returns the account's own card, not a copy, so a test's writes to it are what the screens
    // read at the next open.
    static player& first() { return *user().MyTeam.players.at(0); }
    // Swaps the card with the one in front, which takes its old place; the other cards keep
    // theirs. The id must be among the user's cards, since the found position is dereferenced
    // unchecked.
    static void putFirst(std::string_view id) {
        auto& cards = user().MyTeam.players;
        std::iter_swap(cards.begin(), std::ranges::find_if(cards, [&](const auto& card) { return card->id == id; }));
    }
    /// Opens the window for the squad's first card, as the lifted card's button does.
    void open() {
        // Init comes first because the tile is then taken from AllPlayer; edits to the card belong
        // before this call.
        the<UpdatePlayer>().Init();
        the<PlayerCardInf>().init(*the<UpdatePlayer>().AllPlayer.at(0));
        session.wait(0.5f);
    }
    // Callers pass the level being reached, the card's level + 1, and the row must exist for
    // value() to return it.
    static CardLevelUpData rowOf(int level, CardType type) {
        return LocalDataCtrl::ins->cardLevelUpCtrl.GetLevel(level, type).value();
    }
    // Waits for the box to appear before reading it. A box left open from an earlier case would
    // end the wait at once, so the loops close theirs before going on.
    std::vector<std::string> messageTexts() {
        session.until("MessageBox");
        return session.textsOf("MessageBox");
    }

    // GoogleTest builds a new fixture object for each test, so the recorded calls and any
    // tampering stay within one test.
    harness::Session session;
};

// Checks all six bars for each post, both those that must show and those that must not. A libero
// (L), for instance, hides serve, spike and defence and keeps receive, pass and speed.
TEST_F(CardWindow, ShowsTheBarsThatTheCardsPostUses) {
    start(Json::parse(R"({"wins": 5, "coin": 500, "cards": 8})"));
    const std::vector<std::string> all = {"سرویس", "دریافت", "پاس", "اسپک", "دفاع", "سرعت"};
    // Each post is paired with the bars it hides, not those it shows, so the empty list of none
    // means that all six appear.
    const std::vector<std::pair<PlayerPost, std::vector<std::string>>> rows = {
        {PlayerPost::S, {"دفاع"}}, {PlayerPost::WH, {"دریافت", "پاس"}},        {PlayerPost::MB, {"دریافت", "پاس"}},
        {PlayerPost::OH, {"پاس"}}, {PlayerPost::L, {"سرویس", "اسپک", "دفاع"}}, {PlayerPost::none, {}},
    };
    for (const auto& [post, hidden] : rows) {
        first().post = post;
        // Run after the post changes and before the window opens, so the abilities drawn are those
        // worked out for the new post.
        first().FullAbityByLevel();
        open();
        const std::vector<std::string> shown = session.textsOf("Abilities");
        for (const std::string& bar : all) {
            if (std::ranges::count(hidden, bar)) {
                EXPECT_THAT(shown, Not(Contains(bar))) << nameOf(post);
            } else {
                EXPECT_THAT(shown, Contains(bar)) << nameOf(post);
            }
        }
    }
}

// The caption counts by the stored level here: a super-star at 4 reads as going to 5, whereas the
// squad panel counts by the shown level. The figure after the plus sign is the row's duplicates,
// where the squad panel puts the XP.
TEST_F(CardWindow, TheLevelUpAreaReadsTheNextRowForTheCardsOwnType) {
    start(Json::parse(R"({"wins": 5, "coin": 500, "cards": 8})"));
    for (const auto& [type, level] :
         {std::pair{CardType::SuperStar, 4}, {CardType::Professional, 1}, {CardType::Regular, 7}}) {
        first().Type = type;
        first().level = level;
        first().ReCalc();
        const CardLevelUpData row = rowOf(level + 1, type);
        // Holds exactly the number of duplicates that the row needs, the least with which the
        // level-up button is expected.
        first().Card = row.cardsFor(type);
        open();
        const std::vector<std::string> texts = session.textsOf("LevelUpBtn");
        EXPECT_THAT(texts, Contains("ارتقا سطح " + std::to_string(level + 1))) << nameOf(type);
        EXPECT_THAT(texts, Contains("+" + std::to_string(row.cardsFor(type)))) << nameOf(type);
        EXPECT_THAT(texts, Contains(ExtensionMethods::grouped(row.coinsFor(type)))) << nameOf(type);
    }
}

// Three states of the stored search: none, one still running and one that has ended. An ended
// search gives the result caption even with an empty list of offers.
TEST_F(CardWindow, TheSaleButtonTellsTheAgentsSearch) {
    start(Json::parse(R"({"wins": 5, "coin": 500, "cards": 8})"));
    // Taken once from the server's clock. The ends lie 600 s to either side of it, far more than
    // the half second that each opening waits, so no case crosses its end while it runs.
    const int now = serverNow();
    for (const auto& [stored, caption] :
         {std::pair<std::string, std::string>{"null", "فروش بازیکن"},
          {"[{\"playerId\": \"" + first().id + "\", \"EndUnix\": " + std::to_string(now + 600) +
               ", \"All_offer\": []}]",
           "در حال مذاکره"},
          {"[{\"playerId\": \"" + first().id + "\", \"EndUnix\": " + std::to_string(now - 600) +
               ", \"All_offer\": []}]",
           "نتیجه مذاکره"}}) {
        store().setString("SelPlayerAgent", stored);
        open();
        EXPECT_THAT(session.textsOf("sellplayerBtn"), Contains(caption)) << stored;
    }
}

TEST_F(CardWindow, ATopLevelCardOffersNeitherButton) {
    start(Json::parse(R"({"wins": 5, "coin": 500, "cards": 8})"));
    first().level = maxCardLevelUp();
    first().ReCalc();
    open();
    EXPECT_FALSE(session.find("LevelUpBtn"));
    EXPECT_FALSE(session.find("GetCard"));
    // Called directly because there is no button to tap at this level; the handler itself must
    // still refuse and say why.
    the<PlayerCardInf>().LevelUpclick();
    EXPECT_THAT(messageTexts(), Contains("بازیکن شما به نهایت سطح خود رسیده است"));
}

TEST_F(CardWindow, ALevelUpIsRefusedBeforeTheRequestForWhatIsMissing) {
    // One coin fewer than the price, then one duplicate fewer than the row needs.
    start(Json::parse(R"({"wins": 5, "coin": 100000, "cards": 8})"));
    // Read once for both cases, since a refusal leaves the card's level and type as they were.
    const CardLevelUpData row = rowOf(first().level + 1, first().Type);
    // Each case falls short in one thing by one and meets the other exactly, so the message can
    // come only from the shortage under test.
    for (const auto& [coins, cards, text] :
         {std::tuple{row.coinsFor(first().Type) - 1, row.cardsFor(first().Type),
                     "سکه شما کم است!\n" + localized("BuyingMonitization")},
          {row.coinsFor(first().Type), row.cardsFor(first().Type) - 1, std::string("  کارت شما  شما کم است")}}) {
        user().coin = coins;
        first().Card = cards;
        open();
        // Counted after the window has opened, so that requests made by opening it are not taken
        // for a level-up.
        const std::size_t calls = session.wire().calls.size();
        the<PlayerCardInf>().LevelUpclick();
        EXPECT_THAT(messageTexts(), Contains(text));
        EXPECT_EQ(session.wire().calls.size(), calls) << text;
        // The coin message asks a yes-or-no question about buying, the other has a single button;
        // either way the box must be gone before the next case.
        session.tap(session.find("btnNo") ? "btnNo" : "Okbtn");
        session.wait(0.5f);
    }
}

TEST_F(CardWindow, ALevelUpSendsThePriceAndTheXpOfTheCardsTypeAndSpendsTheDuplicates) {
    start(Json::parse(R"({"wins": 5, "coin": 100000, "cards": [{"id": "IRI3", "Card": 30}, "IRI1", "IRI4", "IRI5",
        "IRI6", "IRI7", "IRI14", "IRI9"]})"));
    // open works on the first card, so the one given 30 duplicates has to stand there.
    putFirst("IRI3");
    const std::string id = first().id;
    // A copy by value: the level-up changes the account's card, and the expected price, level and
    // duplicates must come from the state before it.
    const player before = first();
    const CardLevelUpData row = rowOf(before.level + 1, before.Type);
    open();
    session.tap("LevelUpBtn");
    session.wait(4);
    // Finds the first recorded call of that name, so the check does not depend on what other
    // requests were sent around it.
    const auto sent = std::ranges::find(session.wire().calls, "LevelUp", &harness::Wire::Call::function);
    ASSERT_NE(sent, session.wire().calls.end());
    EXPECT_EQ(sent->body["idplayer"].asString(), id);
    EXPECT_EQ(sent->body["coin"].asInt(), row.coinsFor(before.Type));
    EXPECT_EQ(sent->body["xp"].asInt(), row.xpFor(before.Type));
    EXPECT_EQ(sent->body["mode"].asInt(), 1);
    const PlayerPtr after = user().MyTeam.findPlayer(id);
    EXPECT_EQ(after->level, before.level + 1);
    EXPECT_EQ(after->Card, 30 - row.cardsFor(before.Type));
    EXPECT_EQ(user().coin, 100000 - row.coinsFor(before.Type));
}

TEST_F(CardWindow, GettingCardsOpensTheShopsBagsAndLeavesTheWindowClosed) {
    start(Json::parse(R"({"wins": 5, "coin": 500, "cards": 8})"));
    // With no duplicates at all, the window offers the way to get cards.
    first().Card = 0;
    open();
    session.tap("GetCard");
    session.wait(1);
    EXPECT_TRUE(Connector::ins->shopMenu->node().isActiveInTree());
    EXPECT_EQ(topBar().backBtn->MyType, BackBtn::BackType::UpdatePlayer);
    EXPECT_FALSE(the<PlayerCardInf>().node().isActive());
    // Going back to the squad screen must not bring the window back, so it is looked for again
    // after the return.
    menu().GoTo_MyPlayer();
    session.wait(1);
    EXPECT_FALSE(session.find("cardWindow"));
}

/// The squad screen's own level-up, which names the card's type where the window names the price.
class SquadLevelUp : public CardWindow {
protected:
    // Selects a card by clicking its tile, found by id, so its place in the squad does not matter.
    // The helper returns void because ASSERT_NE leaves by a plain return; that ends the helper
    // alone, and the calling test goes on.
    void choose(std::string_view id) {
        the<UpdatePlayer>().Init();
        const auto& tiles = the<UpdatePlayer>().AllPlayer;
        const auto tile = std::ranges::find_if(tiles, [&](const auto& t) { return t->MyPlayer->id == id; });
        ASSERT_NE(tile, tiles.end());
        (*tile)->Click();
        session.wait(0.5f);
    }
};

// The price, XP and mode that the window sends must be absent here; the request carries the id and
// the type's name instead. The duplicates spent are still those of the row for the level reached.
TEST_F(SquadLevelUp, AskingNamesTheCardAndItsTypeOnly) {
    start(Json::parse(R"({"wins": 5, "coin": 100000, "cards": [{"id": "IRI3", "Card": 30}, "IRI1", "IRI4", "IRI5",
        "IRI6", "IRI7", "IRI14", "IRI9"]})"));
    choose("IRI3");
    const player before = *user().MyTeam.findPlayer("IRI3");
    const CardLevelUpData row = rowOf(before.level + 1, before.Type);
    session.tap("LevelUpBtn");
    session.wait(4);
    const auto sent = std::ranges::find(session.wire().calls, "LevelUp", &harness::Wire::Call::function);
    ASSERT_NE(sent, session.wire().calls.end());
    EXPECT_EQ(sent->body["idplayer"].asString(), "IRI3");
    EXPECT_EQ(sent->body["typePlayer"].asString(), nameOf(before.Type));
    EXPECT_FALSE(sent->body.has("coin") || sent->body.has("xp") || sent->body.has("mode")) << sent->body.dump();
    const PlayerPtr after = user().MyTeam.findPlayer("IRI3");
    EXPECT_EQ(after->level, before.level + 1);
    EXPECT_EQ(after->Card, 30 - row.cardsFor(before.Type));
}

// A level-up that the server took is counted on the profile and reported with the level that the card had before it,
// the team's mean level with the new card in it, and the coins once the price is taken.
// The squad screen's panel names the next level as the user sees levels, and the XP that it gives; its buttons and
// its preview of the next level part at the last rows, the buttons by the stored level, the preview by the shown one.
TEST_F(SquadLevelUp, ThePanelNamesTheNextShownLevelAndItsXp) {
    start(Json::parse(R"({"wins": 5, "coin": 500, "cards": [{"id": "IRI3", "Card": 0}, "IRI1", "IRI4", "IRI5",
        "IRI6", "IRI7", "IRI14", "IRI9"]})"));
    // Serves as the top level: a stored level below it can still rise, one equal to it shows the
    // maxLevel node.
    const int rows = int(LocalDataCtrl::ins->cardLevelUpCtrl.AllData.size());
    const struct {
        CardType type;
        int level;
        // In these cases a regular card shows its stored level, a professional 2 more and a
        // super-star 4 more, so a professional stored at 3 shows 5 and its button names level 6.
        int shown;
        /// Whether duplicates enough are held.
        bool ready;
        // The button needs a stored level below rows and enough duplicates; the preview needs a
        // shown level below rows. A super-star stored at rows - 4 already shows rows, so it has
        // the button without the preview.
        bool button, preview;
    } cases[] = {
        {CardType::Regular, 3, 3, true, true, true},         {CardType::Professional, 3, 5, true, true, true},
        {CardType::Professional, 3, 5, false, false, true},  {CardType::SuperStar, rows - 4, rows, true, true, false},
        {CardType::Regular, rows, rows, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", nameOf(c.type), c.level));
        player& card =
            *std::ranges::find(user().MyTeam.players, "IRI3", [](const PlayerPtr& p) { return p->id; })->get();
        std::tie(card.Type, card.level) = std::pair(c.type, c.level);
        // Follows the change of type and level, so that the card's derived values match them
        // before the panel is drawn.
        card.ReCalc();
        const CardLevelUpData row = rowOf(c.level + 1, c.type);
        card.Card = c.ready ? row.cardsFor(c.type) : row.cardsFor(c.type) - 1;
        choose("IRI3");
        // The caption and the XP stand on the level-up button, when there is one.
        if (c.button) {
            const std::vector<std::string> texts = session.textsOf("LevelUpBtn");
            EXPECT_THAT(texts, Contains("ارتقا سطح " + std::to_string(c.shown + 1)));
            EXPECT_THAT(texts, Contains("+" + std::to_string(row.xpFor(c.type))));
        }
        EXPECT_EQ(session.find("LevelUpBtn").has_value(), c.button);
        // Stands in for the level-up button while duplicates are short, and goes at the top level,
        // where more of them would not help.
        EXPECT_EQ(session.find("GetCard").has_value(), c.level < rows && !c.ready);
        EXPECT_EQ(session.find("maxLevel").has_value(), c.level >= rows);
        const std::vector<std::string> bars = session.textsOf("Sel/Abilities");
        // A gain is recognised by its leading plus sign, so one such text among the bars is enough
        // to count as a preview.
        EXPECT_EQ(std::ranges::any_of(bars, [](const std::string& t) { return t.starts_with("+"); }), c.preview);
    }
}

TEST_F(SquadLevelUp, ATakenLevelUpIsCountedAndReportedWithTheLevelBeforeIt) {
    start(Json::parse(R"({"wins": 5, "coin": 100000, "cards": [{"id": "IRI3", "Card": 30}, "IRI1", "IRI4", "IRI5",
        "IRI6", "IRI7", "IRI14", "IRI9"]})"));
    choose("IRI3");
    const player before = *user().MyTeam.findPlayer("IRI3");
    const int price = rowOf(before.level + 1, before.Type).LevelUp_Cost;
    // Both are noted before the tap, since the checks compare the account afterwards with these
    // figures.
    const int counted = user().userMetaData.LevelUpPlayerCount, coins = user().coin;
    session.tap("LevelUpBtn");
    session.wait(6);
    EXPECT_EQ(user().MyTeam.findPlayer("IRI3")->level, before.level + 1);
    EXPECT_EQ(user().userMetaData.LevelUpPlayerCount, counted + 1);
    EXPECT_EQ(user().coin, coins - price);
    Json reported;
    // Goes through all calls because other events use the same function; if several match, the
    // last is kept. With no match the value stays a non-object and the assertion after the loop
    // stops the test.
    for (const harness::Wire::Call& call : session.wire().calls) {
        if (call.function == "SendAnalyticEvent" && call.body["txt"].asString() == "PlayerLevelup")
            reported = call.body;
    }
    ASSERT_TRUE(reported.isObject());
    int levels = 0;
    // Sums the first seven cards of the eight, read after the level-up, so the new level is
    // included.
    for (int i = 0; i < 7; ++i) levels += user().MyTeam.players.at(i)->level;
    const Json& data = reported["data"];
    EXPECT_EQ(data["IdPlayer"].asString(), "IRI3");
    EXPECT_EQ(data["PlayerLevel"].asInt(), before.level);
    EXPECT_EQ(data["UserLevel"].asInt(), UlmoraBackEnd::Ins->CurrentUser.level);
    // Adding 6 before dividing by 7 rounds the mean up: a sum of 14 gives 20 / 7 = 2, a sum of 15
    // gives 21 / 7 = 3.
    EXPECT_EQ(data["TeamOveral"].asInt(), (levels + 6) / 7);
    EXPECT_EQ(data["Coin"].asInt(), coins - price);
    EXPECT_EQ(data["place"].asString(), "UpdatePlayer");
    // The squad's figures are drawn again: the team's overall and its size.
    EXPECT_THAT(session.textsOf("Panel_Down"),
                testing::IsSupersetOf({std::to_string(user().MyTeam.Overal()), std::string("بازیکن 8")}));
}

// The account has coins and duplicates enough, so the request goes out and the refusal comes from
// the reply. The coin text differs from the one told before a request: it has no exclamation mark.
TEST_F(SquadLevelUp, TheServersRefusalsReadAsWritten) {
    start(Json::parse(R"({"wins": 5, "coin": 100000, "cards": [{"id": "IRI3", "Card": 30}, "IRI1", "IRI4", "IRI5",
        "IRI6", "IRI7", "IRI14", "IRI9"]})"));
    choose("IRI3");
    for (const auto& [reply, text] : {std::pair<std::string, std::string>{"cardneed", "  کارت شما کم است"},
                                      {"upcoin", "سکه شما کم است\n" + localized("BuyingMonitization")}}) {
        // Captures the reply by copy, because the handler stays set on the wire after this
        // statement. The refusal arrives with status 200, so the body's word alone marks it as
        // one.
        session.wire().tamper = [reply](const harness::Wire::Call& call, int& status, std::string& content) {
            if (call.function == "LevelUp") {
                status = 200;
                content = reply;
            }
        };
        session.tap("LevelUpBtn");
        EXPECT_THAT(messageTexts(), Contains(text)) << reply;
        session.tap(session.find("btnNo") ? "btnNo" : "Okbtn");
        session.wait(0.5f);
        // A refused level-up must spend nothing, which also leaves the 30 duplicates for the next
        // case.
        EXPECT_EQ(user().MyTeam.findPlayer("IRI3")->Card, 30) << reply;
    }
}

// Coins are at zero, so the coin message has to come first, and without a request. Accepting it
// leads to the shop, whose back button must return to the squad screen.
TEST_F(SquadLevelUp, TooFewCoinsAreToldBeforeTooFewDuplicatesAndTheShopOpensOnItsCoins) {
    start(Json::parse(R"({"wins": 5, "coin": 0, "cards": ["IRI3", "IRI1", "IRI4", "IRI5", "IRI6", "IRI7", "IRI14",
        "IRI9"]})"));
    choose("IRI3");
    const std::size_t calls = session.wire().calls.size();
    the<UpdatePlayer>().LevelUpclick();
    EXPECT_THAT(messageTexts(), Contains("سکه شما کم است!\n" + localized("BuyingMonitization")));
    EXPECT_EQ(session.wire().calls.size(), calls);
    session.tap("btnYes");
    session.wait(1);
    EXPECT_TRUE(Connector::ins->shopMenu->node().isActiveInTree());
    EXPECT_EQ(topBar().backBtn->MyType, BackBtn::BackType::UpdatePlayer);
}

}  // namespace
}  // namespace pertasa
