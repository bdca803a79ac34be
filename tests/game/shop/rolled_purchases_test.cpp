/*
 * Makes purchases with the game's own code and checks them against the price and prize tables,
 * once for each of three starting levels. Each test reads the balances, buys, lets settle() bring
 * device and server to agreement, then compares the differences. The count of calls on the wire
 * shows that the purchase was sent exactly once. Balances are read anew before each purchase,
 * since one session serves all the purchases of a test.
 */
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "game/frame/connector.h"
#include "game/records/server_data.h"
#include "game/rewards/bag_records.h"
#include "game/rewards/bag_system.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/shop/shop_menu.h"

namespace pertasa {
namespace {

// The purchases whose contents the game rolls itself, sent by the game's own code at the first, a middle and the top
// level of the tables: each is taken, and the server keeps exactly what the device counts.
class RolledPurchases : public testing::TestWithParam<int> {
protected:
    // The level comes from the test parameter, so each level gets its own session and account. The
    // 5000 gems have to pay for all four products of a test, as nothing refills them in between.
    RolledPurchases() {
        // The server lets in the slot bag of one won match.
        harness::given(session, Json::object({{"wins", 8},
                                              {"level", GetParam()},
                                              {"gem", 5000},
                                              {"coin", 0},
                                              {"secrets", Json::object({{"slotBagsOwed", 1}})}}));
    }

    // This is the device's copy of the account. Comparing it is enough only after settle(), which
    // has checked it against the server's.
    static profile& user() { return Authorization::INS->user; }
    static ShopMenu& shop() { return *Connector::ins->shopMenu; }
    int callsOf(std::string_view function) { return session.wire().callsOf(function); }
    /// Waits until the device and the server hold the same account.
    void settle() {
        // Gives the purchase and its reply time to pass before the two accounts are compared.
        session.wait(3);
        harness::agree(session);
    }

    harness::Session session;
};

TEST_P(RolledPurchases, EachCoinPackPaysItsCountForItsPrice) {
    for (const std::string_view sku : {"Coin1", "Coin2", "Coin3", "Coin4"}) {
        SCOPED_TRACE(sku);
        const ShopData pack = serverdata::GetSKUData(std::string(sku));
        const int coins = user().coin, gems = user().gem, calls = callsOf("ApplayCoin");
        shop().ApplayCoin(pack, "");
        settle();
        // One more call than before means that the purchase went out and was not sent twice. It is
        // checked before the balances, which would say little otherwise.
        ASSERT_EQ(callsOf("ApplayCoin"), calls + 1);
        EXPECT_EQ(user().coin - coins, pack.Count);
        EXPECT_EQ(user().gem - gems, -pack.Price);
    }
}

TEST_P(RolledPurchases, EachShopBagPaysItsTableAndItsNewCard) {
    for (const std::string_view sku : {"Bag1", "Bag2", "Bag3", "Bag4"}) {
        SCOPED_TRACE(sku);
        const ShopData bag = serverdata::GetSKUData(std::string(sku));
        // Looked up before buying, for the level at that moment. A bag without a table for the
        // level ends the test here, as value() throws on an empty optional.
        const bag_prize_Node table =
            Bag_IN::FindBagAndLvl(ShopMenu::GetBagTypeByShopData(bag), UlmoraBackEnd::Ins->CurrentUser.level).value();
        const int coins = user().coin, gems = user().gem, cash = user().eCash, calls = callsOf("ApplayBag");
        const std::size_t cards = user().MyTeam.players.size();
        shop().ApplayBag(bag, "buyWithGem");
        settle();
        ASSERT_EQ(callsOf("ApplayBag"), calls + 1);
        EXPECT_EQ(user().coin - coins, table.rW_Coin_UP);
        // A bag can hold gems as well as cost them: one priced 100 with 5 gems inside would change
        // the balance by -95.
        EXPECT_EQ(user().gem - gems, table.rW_Gem_UP - bag.Price);
        EXPECT_EQ(user().eCash - cash, table.rW_eCash_UP);
        const Json sent = session.wire().lastBody("ApplayBag");
        // The new cards are rolled, so their number cannot come from the table. It is taken from
        // what the game told the server and compared with what the account gained.
        EXPECT_EQ(user().MyTeam.players.size() - cards, sent["new_players"].size());
    }
}

// The steps build on each other: the bag is taken into slot 0, its clock is started, the time
// passes, and only then is it opened.
TEST_P(RolledPurchases, AWonSlotBagPaysItsTableWhenItsTimeHasCome) {
    Bag_Reward_System& bags = *Connector::ins->bag_Reward_System;
    bags.Take_ONE_BAG(0, true);
    session.wait(1);
    bags.StartBag_CallBack(0);
    session.wait(1);
    // 10801 seconds are three hours and one second, after which opening costs nothing; the body
    // sent is checked for a cost of 0.
    session.skip(10801);
    session.wait(1);
    // Slot bag tables are looked up at level 21 at most: the parameter 25 reads the table of 21,
    // while 1 and 6 read their own.
    const int level = std::min(GetParam(), 21);
    const bag_prize_Node table = Bag_IN::FindBagAndLvl(BagType::clock, level).value();
    const int coins = user().coin, gems = user().gem;
    bags.OpenBag(0, BagType::clock, 0);
    settle();
    // Compared with 1 and not with an earlier count, as the session is new and opens this one bag.
    ASSERT_EQ(callsOf("openBag"), 1);
    EXPECT_EQ(session.wire().lastBody("openBag")["cost"].asInt(), 0);
    EXPECT_EQ(user().coin - coins, table.rW_Coin_UP);
    EXPECT_EQ(user().gem - gems, table.rW_Gem_UP);
}

// 25 lies above the limit of 21 used for slot bags, so that limit is exercised too.
INSTANTIATE_TEST_SUITE_P(AtTheTablesLevels, RolledPurchases, testing::Values(1, 6, 25));

}  // namespace
}  // namespace pertasa
