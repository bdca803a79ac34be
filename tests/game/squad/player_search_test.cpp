// The market's search over every card: what it finds, how many rows it draws, and in what order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "game/records/local_data.h"
#include "game/squad/market.h"
#include "game/squad/squad_context.h"

namespace pertasa {
namespace {

using namespace squad;

// Opens the market's search over the card table and compares its results with a plain search made
// by the test. Filter puts the matches into AllRecord, and the screen then draws rows from them,
// at most a hundred. The tests therefore check the two separately: AllRecord must hold exactly the
// matching cards, and the drawn rows must be a part of them.
class PlayerSearch : public testing::Test {
protected:
    void SetUp() override {
        harness::given(session, Json::object({{"wins", 6}, {"cards", 8}}));
        session.wait(1);
        market().Init();
        session.wait(0.5f);
        session.tap("Allbtn");
        session.wait(3);
    }
    static BuyPlayerMenu& market() { return *world().root().getInTree<BuyPlayerMenu>(Search::All); }
    static SearchAllPlayer& search() { return *world().root().getInTree<SearchAllPlayer>(Search::All); }
    /// The rows drawn, in order, once the drawing has ended: a row a frame.
    std::vector<std::string> rows() {
        session.wait(5);
        std::vector<std::string> ids;
        // Search::All also reaches rows that are switched off, so only the active ones count as
        // drawn.
        for (const auto& offer : search().node().getAllInTree<BuyPlayerOffer>(Search::All)) {
            if (offer->node().isActive())
                ids.push_back(offer->node().getInTree<Card_Player>(Search::All)->MyPlayer->id);
        }
        return ids;
    }
    // The expected result, worked out without the screen: a card matches when either Persian name
    // contains the text. An empty text is found in every name, so it matches the whole table.
    static std::vector<std::string> matching(std::string_view text) {
        std::vector<std::string> ids;
        for (const PlayerPtr& card : cardTable().BacePlayerList) {
            if (card->fr_nikname.find(text) != std::string::npos || card->fr_name.find(text) != std::string::npos) {
                ids.push_back(card->id);
            }
        }
        return ids;
    }

    harness::Session session;
};

TEST_F(PlayerSearch, FindsTheTablesCardsByEitherPersianNameAndDrawsAtMostAHundred) {
    const std::string nickname = cardTable().BacePlayerList.at(3)->fr_nikname;
    // The first word of the nickname. Without a space, find gives npos and substr returns the
    // whole nickname.
    const std::string part = nickname.substr(0, nickname.find(' '));
    for (const std::string& text : {part, std::string(), std::string("چیزی که هیچ بازیکنی ندارد")}) {
        std::vector<std::string> wanted = matching(text);
        search().Filter(text);
        std::vector<std::string> found;
        for (const PlayerPtr& card : search().AllRecord) found.push_back(card->id);
        std::vector<std::string> shown = rows();
        // With 250 matches 100 rows are expected, with 7 matches 7, and with none an empty list.
        EXPECT_EQ(std::ssize(shown), std::min<std::ptrdiff_t>(100, std::ssize(wanted))) << text;
        // The order of a search varies, so both lists are sorted before they are compared;
        // binary_search below also needs the sorted one.
        std::ranges::sort(found);
        std::ranges::sort(wanted);
        EXPECT_EQ(found, wanted) << text;
        for (const std::string& id : shown) EXPECT_TRUE(std::ranges::binary_search(wanted, id)) << text << " " << id;
    }
}

// The empty text takes the whole table, which makes it very unlikely that two random orders come
// out alike. The sorted comparison at the end shows that only the order differs and no card was
// lost or doubled.
TEST_F(PlayerSearch, TwoSearchesForTheSameTextListTheSamePlayersInOtherOrders) {
    search().Filter("");
    std::vector<std::string> first;
    for (const PlayerPtr& card : search().AllRecord) first.push_back(card->id);
    search().Filter("");
    std::vector<std::string> second;
    for (const PlayerPtr& card : search().AllRecord) second.push_back(card->id);
    EXPECT_NE(first, second);
    std::ranges::sort(first);
    std::ranges::sort(second);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace pertasa
