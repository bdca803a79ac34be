/*
 * Buys coin packs and bags with gems by calling the shop menu directly, and tries a once-only
 * product through its shop item. The checks follow a purchase from the request body to the box and
 * the resulting balances. Gems are set on the device and the server together, and a hook on the
 * wire can cut the network in the middle of a purchase. The coin cases share one session, so each
 * case clears the recorded calls and closes its boxes.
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
#include "game/records/server_data.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_menu.h"

namespace pertasa {
namespace {

using namespace menus;

// Coins and bags bought with gems.
class GemPurchases : public testing::Test {
protected:
    GemPurchases() { harness::given(session, Json::parse(R"({"wins": 6, "level": 2, "coin": 5000, "gem": 500})")); }

    // Both sides get the same amount, so a shortage or a purchase is judged alike by the device
    // and the server.
    void gems(int amount) {
        user().gem = amount;
        session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId,
                                     [&](backend::Account& account) { account.profile.set("gem", amount); });
    }
    Json sent(std::string_view function) { return session.wire().lastBody(function); }
    int callsOf(std::string_view function) { return session.wire().callsOf(function); }
    static ShopMenu& shop() { return *Connector::ins->shopMenu; }

    harness::Session session;
};

// Three cases: one gem short, a request lost on the way, and a plain purchase. The lost one is
// completed from its own box, so it ends as a purchase too.
TEST_F(GemPurchases, ACoinPackIsAskedForWithItsPriceAsTextAndRepeatedByItsBox) {
    const ShopData pack = serverdata::GetSKUData("Coin2");
    const std::string shortage = "یاقوت شما کم است\n" + localized("BuyingMonitization");
    const std::string network = localized("MSG_networkproblem");
    // Gems against the price, whether the request is lost, whether it goes out, and the box.
    struct Row {
        int spare;
        bool lost, sent;
        const std::string* box;
    };
    const std::string done = "تبریک خرید شما موفق بود";
    const Row rows[] = {{-1, false, false, &shortage}, {0, true, true, &network}, {0, false, true, &done}};
    for (const Row& row : rows) {
        SCOPED_TRACE(*row.box);
        gems(pack.Price + row.spare);
        const int coins = user().coin;
        session.wire().calls.clear();
        // Cutting the network at the moment of sending loses this request but still leaves it in
        // the recorded calls, which is why the count below is 1.
        session.wire().onSend = [&row, this](const harness::Wire::Call& call) {
            if (call.function == "ApplayCoin" && row.lost) session.wire().state = harness::NetState::down;
        };
        shop().ApplayCoin(pack, "");
        session.wait(2);
        EXPECT_EQ(callsOf("ApplayCoin"), row.sent ? 1 : 0);
        if (row.sent) {
            // The price is quoted in the body while the count is a bare number. The empty second
            // argument of ApplayCoin comes back as the empty token.
            EXPECT_EQ(sent("ApplayCoin").dump(),
                      fmt::format(R"({{"price":"{}","sku":"Coin2","count":{},"token":"","market":"{}"}})", pack.Price,
                                  pack.Count, nameOf(UlmoraBackEnd::Ins->mymarket)));
        }
        // The network must be back before the box is answered, or the repeated request would be
        // lost as well.
        session.wire().onSend = nullptr;
        session.wire().state = harness::NetState::ok;
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(*row.box));
        // Boxes are told apart by the address of their text, not by its content. The shortage box
        // is left out of the check for a close button.
        if (row.box != &shortage) {
            EXPECT_EQ(session.find("MessageBox/window/close").has_value(), row.box == &done)
                << "only the report closes";
        }
        if (row.box == &network) {
            // The calls were not cleared in between, so 2 means the lost request and one repeat.
            session.tap("Okbtn");
            session.wait(2);
            EXPECT_EQ(callsOf("ApplayCoin"), 2) << "the box's answer asks again";
            session.until("MessageBox");
            EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains(done));
        }
        session.wait(3);
        // A request that went out counts as bought even in the lost row, because its repeat has
        // succeeded by now.
        const bool bought = row.sent;
        EXPECT_EQ(user().coin, coins + (bought ? pack.Count : 0));
        // Sent rows start with exactly the price and end at 0; the short row keeps its price less
        // one.
        EXPECT_EQ(user().gem, bought ? 0 : pack.Price - 1);
        // Closes what is still open, by the close button if the box has one and by its no button
        // if not, so that the next row starts without a box.
        while (session.find("MessageBox")) {
            session.tap(session.find("MessageBox/window/close") ? "MessageBox/window/close" : "btnNo");
            session.wait(1);
        }
        harness::agree(session);
    }
}

// The contents are rolled, so the test fixes the order and form of the members and reads rolled
// amounts from the body itself.
TEST_F(GemPurchases, ABagIsAskedForWithItsRolledContentsInOrder) {
    const ShopData bag = serverdata::GetSKUData("Bag1");
    gems(5000);
    shop().ApplayBag(bag, "buyWithGem");
    session.wait(2);
    const Json body = sent("ApplayBag");
    std::vector<std::string> keys;
    // Collected in the order they stand in the body, because ElementsAre compares position by
    // position.
    for (const auto& member : body.members()) keys.push_back(member.key);
    EXPECT_THAT(
        keys, testing::ElementsAre("items", "cards", "actions", "bag_type", "price", "sku", "token", "count", "market",
                                   "rW_Coin_UP", "rW_Gem_UP", "rW_eCash_UP", "version", "new_players"));
    EXPECT_EQ(body["items"].dump(), "[]");
    EXPECT_EQ(body["bag_type"].asString(), "bag1");
    EXPECT_EQ(body["price"].dump(), fmt::format("\"{}\"", bag.Price));
    EXPECT_EQ(body["sku"].asString(), "Bag1");
    EXPECT_EQ(body["token"].asString(), "buyWithGem");
    EXPECT_EQ(body["count"].dump(), std::to_string(bag.Count));
    EXPECT_EQ(body["version"].asInt(), 3);
    EXPECT_EQ(body["new_players"].dump(), "[]") << "the first bag gives no new player";
    // What is in the lists varies, so only the size of an entry is checked: two members for a card
    // and three for an action.
    for (const Json& card : body["cards"]) EXPECT_EQ(card.size(), 2u) << card.dump();
    for (const Json& action : body["actions"]) EXPECT_EQ(action.size(), 3u) << action.dump();
    session.wait(3);
    // A bag can give gems back. With a price of 300 and 20 gems rolled, 5000 would become 4720.
    EXPECT_EQ(user().gem, 5000 - bag.Price + body["rW_Gem_UP"].asInt());
}

TEST_F(GemPurchases, AProductThatCanBeBoughtOnceSaysSoWhenBoughtAgain) {
    home().GoStore();
    shop().GoGem();
    session.wait(1);
    for (const Ref<ShopItem>& item : shop().node().getAllInTree<ShopItem>(Search::All)) {
        if (!item->OnePurchiesMode) continue;
        // Records the product as already bought without going through a purchase. Init runs after
        // this, so the item is set up with the record in place.
        user().buy_goods.push_back({std::string(nameOf(item->SKU)), 1, 0, 0});
        item->Init();
        session.wire().calls.clear();
        item->Click();
        session.until("MessageBox");
        EXPECT_THAT(session.textsOf("MessageBox"), testing::Contains("شما یکبار این ایتم رو خریدید"));
        EXPECT_TRUE(session.wire().calls.empty());
        // One such product is enough; the skip below is reached only when the shop has none.
        return;
    }
    GTEST_SKIP() << "no product of the shop can be bought once";
}

}  // namespace
}  // namespace pertasa
