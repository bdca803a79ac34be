/*
 * Goes through the shop as a player would, by tapping tiles and windows in a harness session, and
 * checks the request that goes out, the box that answers and what the account holds afterwards.
 * The shared base starts each test with the same account and can set the balances on the device
 * and on the server together. The purchase tests are tables of cases that run one after another in
 * a single session, so a case has to close its windows before the next begins. Refusals by the
 * device are told from refusals by the server through the recorded calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/core/key_value_store.h"
#include "game/frame/language.h"
#include "game/menu/menu_access.h"
#include "game/shop/card_offer.h"
#include "game/shop/offer_system.h"
#include "game/shop/shop_menu.h"

namespace pertasa {
namespace {

using namespace menus;

class CardOffersBase : public testing::Test {
protected:
    // The 500 gems are relied on below: PlayerWindow prices a player at 501 to be one gem short,
    // and works out what is left as 500 less the cost.
    CardOffersBase() { harness::given(session, Json::parse(R"({"wins": 6, "level": 2, "coin": 5000, "gem": 500})")); }

    // Writes the same amounts to the device's user and to the server's account. A test that needs
    // the two to differ changes user() after this call, as a call afterwards would level them
    // again.
    void balances(int coins, int gems) {
        user().coin = coins;
        user().gem = gems;
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId, [&](backend::Account& account) {
            account.profile.set("coin", coins).set("gem", gems);
        });
    }
    // Switches the DirectCard section on directly instead of tapping its tab. The waits let the
    // session run after each step, before a test looks for the tiles.
    void openOffers() {
        home().GoStore();
        session.wait(1);
        Connector::ins->shopMenu->node().find("DirectCard")->setActive(true);
        session.wait(1);
    }
    Json sent(std::string_view function) { return session.wire().lastBody(function); }

    harness::Session session;
};

// Buying duplicates of an owned card from the shop's card offers.
class CardOffers : public CardOffersBase {};

TEST_F(CardOffers, TheConfirmationCountsTheCardsAndNamesThePlainPrice) {
    // A price above 999 is needed to tell the two formats apart: the tile groups the digits as
    // "1,500" while the confirmation must show "1500".
    offerSystem().AllOfer.at(0).Cost = 1500;
    offerSystem().AllOfer.at(0).Data.set("Amount", 7);
    openOffers();
    EXPECT_THAT(session.textsOf("CardOffer1"), testing::Contains("1,500"));
    EXPECT_THAT(session.textsOf("CardOffer1"), testing::Contains("7"));
    session.tap("CardOffer1/Buy");
    session.wait(1);
    const auto texts = session.textsOf("BuyCardPlayer");
    EXPECT_THAT(texts, testing::Contains("×7"));
    EXPECT_THAT(texts, testing::Contains("1500"));
    // Contains compares whole texts, so this says that no single label of the window reads
    // "1,500".
    EXPECT_THAT(texts, testing::Not(testing::Contains("1,500")));
}

// Each row makes new offers, sets both balances, taps the tile and then "buy", and follows one of
// two endings: a box with the card count unchanged, or a purchase with the cards added and the
// price taken.
TEST_F(CardOffers, ACardOfferIsCheckedAgainstItsOwnCurrencyThenBought) {
    const std::string gemShort = "یاقوت شما کم است\n میتونی از فروشگاه یاقوت بخری";
    const std::string coinShort = "سکه شما کم است\nمیتونی از فروشگاه سکه بخری";
    const std::string network = localized("MSG_networkproblem");
    // The tile, the balance relative to the price, whether the server finds one less or the request is lost,
    // whether "addCard" goes out and the box that follows (none for a purchase).
    struct Row {
        // Tiles count from 1. The device's balance is the offer's cost plus spare, so -1 is one
        // short, 0 is exactly enough and 10 leaves ten over.
        int tile, spare;
        bool serverShort, lost, sent;
        const std::string* box;
    };
    // The first two rows are stopped on the device and send nothing. The next two pass that check
    // and are refused by the server, yet must show the same shortage text as the device's own
    // refusal.
    const Row rows[] = {
        {2, -1, false, false, false, &coinShort}, {1, -1, false, false, false, &gemShort},
        {2, 0, true, false, true, &coinShort},    {1, 0, true, false, true, &gemShort},
        {1, 0, false, true, true, &network},      {2, 0, false, false, true, nullptr},
        {1, 10, false, false, true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.tile << " " << row.spare << " " << row.serverShort << row.lost);
        // Without the stored list Init makes new offers, so an offer bought in an earlier row
        // cannot affect this one.
        store().erase("AllLocalOffer");
        offerSystem().Init();
        // Taken as a copy, so that the checks after the purchase compare with the offer as it was
        // before the tap.
        const LocalOfferNode offer = offerSystem().AllOfer.at(row.tile - 1);
        ASSERT_EQ(offer.Sku, row.tile == 1 ? OfferSku::Gem : OfferSku::Coin);
        const bool coins = row.tile == 2;
        // With a cost of 1500, spare 0 and serverShort set, balances() writes 1499 on both sides,
        // and the assignment after it puts the device alone back to 1500. The order matters, since
        // balances() writes the device too.
        const int spare = row.spare - (row.serverShort ? 1 : 0);
        balances(coins ? offer.Cost + spare : 5000, coins ? 500 : offer.Cost + spare);
        (coins ? user().coin : user().gem) = offer.Cost + row.spare;
        const int held = user().MyTeam.findPlayer(offer.playerId())->Card;
        session.wire().calls.clear();
        // The network goes down only when addCard itself is sent. The call is therefore still
        // recorded, and the row expects both a sent request and the network box.
        session.wire().onSend = [&row, this](const harness::Wire::Call& call) {
            if (call.function == "addCard" && row.lost) session.wire().state = harness::NetState::down;
        };
        openOffers();
        session.tap(fmt::format("CardOffer{}/Buy", row.tile));
        session.wait(1);
        session.tap("buy");
        session.wait(2);
        const bool called = std::ranges::count(session.wire().calls, "addCard", &harness::Wire::Call::function) > 0;
        EXPECT_EQ(called, row.sent);
        if (called) {
            // Comparing the dumped text also fixes the order of the members and that count and
            // cost are numbers, not strings.
            EXPECT_EQ(sent("addCard").dump(),
                      fmt::format(R"({{"id":"{}","count":{},"cost":{},"sku":"{}"}})", offer.playerId(),
                                  offer.Data["Amount"].asInt(), offer.Cost, coins ? "Coin" : "Gem"));
        }
        if (row.box) {
            session.until("MessageBox");
            EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(*row.box));
            session.tap("MessageBox/window/close");
            EXPECT_EQ(user().MyTeam.findPlayer(offer.playerId())->Card, held);
        } else {
            session.wait(3);
            EXPECT_EQ(user().MyTeam.findPlayer(offer.playerId())->Card, held + offer.Data["Amount"].asInt());
            // The balance was cost plus spare, so exactly spare remains: 0 or 10.
            EXPECT_EQ(coins ? user().coin : user().gem, row.spare);
            // A purchase may be followed by prize windows. The limit of three keeps the test from
            // looping on a window that does not go away.
            for (int prize = 0; prize < 3 && session.find("ShowPrize/window/body/buttons/ok"); ++prize) {
                session.tap("ShowPrize/window/body/buttons/ok");
                session.wait(1);
            }
        }
        // The hook and the network state belong to this row and would otherwise carry over into
        // the next one.
        session.wire().onSend = nullptr;
        session.wire().state = harness::NetState::ok;
        balances(5000, 500);
        home().GoMain();
        session.wait(1);
        harness::agree(session);
    }
}

}  // namespace
}  // namespace pertasa

#include "game/frame/object_pooling.h"
#include "game/records/local_data.h"
#include "game/shop/buy_player.h"

namespace pertasa {
namespace {

using namespace menus;

// Tests of the window that shows a single player and sells him for gems.
class PlayerWindow : public CardOffersBase {};

TEST_F(PlayerWindow, ShowsTheAbilityBarsThatTheCardsPostUses) {
    const std::vector<std::string> all = {"سرویس", "دریافت", "پاس", "اسپک", "دفاع", "سرعت"};
    using enum PlayerPost;
    // Each row lists the bars that must be missing. For L three of the six titles are hidden and
    // the other three must appear; for none all six must.
    const std::pair<PlayerPost, std::vector<std::string>> rows[] = {
        {S, {"دفاع"}}, {WH, {"دریافت", "پاس"}}, {MB, {"دریافت", "پاس"}}, {L, {"سرویس", "اسپک", "دفاع"}}, {OH, {"پاس"}},
        {none, {}},
    };
    for (const auto& [post, hidden] : rows) {
        SCOPED_TRACE(nameOf(post));
        // The first card of the table is the fallback for a post that no card has; otherwise the
        // last card with that post is used. The post is then set on the copy, so the table stays
        // unchanged.
        player card = *cardTable().BacePlayerList.front();
        for (const PlayerPtr& candidate : cardTable().BacePlayerList) {
            if (candidate->post == post) card = *candidate;
        }
        card.post = post;
        ObjectPooling::ins->implant_buyPlayerWin([&](BuyPlayerWin& window) { window.preview(card); });
        session.wait(1);
        const auto texts = session.textsOf("BuyPlayerWin");
        for (const std::string& title : all) {
            // Demands both directions at once: a title is shown exactly when it is not in the
            // hidden list.
            EXPECT_EQ(std::ranges::count(texts, title) > 0, std::ranges::count(hidden, title) == 0) << title;
        }
        session.tap("BuyPlayerWin/window/close");
        session.wait(1);
    }
}

TEST_F(PlayerWindow, APlayerIsRefusedWhenOwnedOrUnaffordableAndOtherwiseBought) {
    const std::string owned = user().MyTeam.players.front()->id;
    const std::string gemShort = "یاقوت شما کم است\n" + localized("BuyingMonitization");
    struct Row {
        std::string id;
        int cost;
        const char* box;  // nullptr: bought
    };
    // The order matters: FRA4 is first refused at 501 and then bought at 400. Once bought he is in
    // the team, so a later row for him would meet the refusal for owned players.
    const Row rows[] = {{owned, 100, "این بازیکن در تیم شما است"}, {"FRA4", 501, nullptr}, {"FRA4", 400, nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << " " << row.cost);
        // The price is looked at first, so the 501 row gets the gem shortage although its own box
        // is nullptr. An empty string is left only for the row that buys.
        const std::string box = row.cost > 500 ? gemShort : row.box ? row.box : "";
        session.wire().calls.clear();
        ObjectPooling::ins->implant_buyPlayerWin(
            [&](BuyPlayerWin& window) { window.Init(*cardTable().FindPlayer(row.id), row.cost, true, false); });
        session.wait(1);
        session.tap("buyButton");
        session.wait(2);
        if (!box.empty()) {
            // Both refusals happen on the device, before a request is made.
            EXPECT_EQ(std::ranges::count(session.wire().calls, "AddPlayer", &harness::Wire::Call::function), 0);
            session.until("MessageBox");
            EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(box));
            if (row.box) {
                EXPECT_FALSE(session.find("MessageBox/window/close")) << "a question without a close button";
            }
            // The boxes differ in their buttons, so the no button is used where there is one and
            // Okbtn otherwise. The player's window is still open behind the box and has to be
            // closed separately.
            session.tap(session.find("btnNo") ? "btnNo" : "Okbtn");
            session.wait(1);
            session.tap("BuyPlayerWin/window/close");
            session.wait(1);
        } else {
            const Json body = sent("AddPlayer");
            EXPECT_EQ(body["cost"].asInt(), row.cost);
            ASSERT_EQ(body["listplayer"].size(), 1u);
            // The request must carry the card exactly as the card table writes it for the server.
            EXPECT_EQ(body["listplayer"][0].dump(), cardTable().FindPlayer(row.id)->ToJsonForServer().dump());
            session.wait(3);
            EXPECT_TRUE(user().MyTeam.PlayerInMyTeam(row.id));
            EXPECT_EQ(user().gem, 500 - row.cost);
        }
    }
}

}  // namespace
}  // namespace pertasa
