/*
 * Plays a real game session through the harness and checks which pack is advertised, for how long,
 * and what its icon, pop-up and shop tiles show. The tests write account, configuration and stored
 * keys first, then call DrawOfferIco, SetOffer or Init, let session time pass, and read the node
 * tree. The user, the store and the configuration are reached through global accessors, so a row
 * of a table starts from what the row before it left unless it sets the value again. Pop-ups are
 * closed between steps. The last tests leave the scene aside and ask playerSelectorForOffer
 * directly which cards a pack may offer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "engine/core/key_value_store.h"
#include "engine/scene/layout.h"
#include "engine/ui/box.h"
#include "engine/ui/label.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/object_pooling.h"
#include "game/menu/menu_access.h"
#include "game/records/card_table.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/records/server_data.h"
#include "game/shop/card_offer.h"
#include "game/shop/local_offers.h"
#include "game/shop/offer_popup.h"
#include "game/shop/offer_system.h"
#include "game/shop/offer_tiles.h"
#include "game/shop/pack_icon.h"
#include "game/shop/packs.h"
#include "game/shop/shop_menu.h"

namespace pertasa {
namespace {

using namespace menus;

// The home view's pack offer: which pack, for how long, and what its pop-up says.
class PackOffers : public testing::Test {
protected:
    // Every test starts with pack offers switched on: activeStartPack is 1 and no stored
    // BlockOfferUnix holds them back. The account has to be given first, as the tests read the
    // user it sets up.
    PackOffers() {
        harness::given(session, Json::parse(R"({"wins": 30, "level": 5, "coin": 5000, "gem": 500})"));
        store().erase("BlockOfferUnix");
        config().Configs.set("activeStartPack", 1);
    }
    // Reads the five icons themselves and lists them in the order of the array, not in the order
    // they were drawn. Two icons active at once give two names, so comparing with a one-name list
    // also proves that the other four are hidden.
    std::vector<std::string> shownPacks() {
        std::vector<std::string> shown;
        const std::pair<const char*, Ref<StarterPackIco>> icons[] = {{"StarterBag", home().starterPack_Ico},
                                                                     {"MegaBag", home().megaPack_Ico},
                                                                     {"GoldBag", home().goldPack_Ico},
                                                                     {"ChampionBag", home().championPack_Ico},
                                                                     {"KingBag", home().kingPack_Ico}};
        for (const auto& [name, icon] : icons) {
            if (icon->node().isActive()) shown.push_back(name);
        }
        return shown;
    }
    // Searches depth first, the node itself before its children, and returns the first match or
    // null. It does not look at whether a node is active, so it reaches hidden ones too. The tree
    // keeps owning the result.
    static const Node* named(const Node& node, std::string_view name) {
        if (node.name() == name) return &node;
        for (const Ref<Node>& child : node.children()) {
            if (const Node* found = named(*child, name)) return found;
        }
        return nullptr;
    }
    // Collects what a player could read: a node that is inactive, itself or through a parent, ends
    // the descent, so its labels do not count. Empty labels are left out. The texts come parent
    // first, then children in order.
    static std::vector<std::string> textsUnder(const Node& node) {
        std::vector<std::string> texts;
        if (!node.isActiveInTree()) return texts;
        if (const auto label = node.get<Label>(); label && !label->text().empty()) texts.push_back(label->text());
        for (const Ref<Node>& child : node.children()) {
            for (std::string& text : textsUnder(*child)) texts.push_back(std::move(text));
        }
        return texts;
    }
    // Replaces the whole list of bought goods rather than adding to it, so a row of a table is
    // independent of the packs owned in the row before. An empty list means that nothing was
    // bought.
    static void own(const std::vector<std::string>& packs) {
        user().buy_goods.clear();
        for (const std::string& pack : packs) user().buy_goods.push_back({pack, 1, 0, 0});
    }
    // Tries at most three times, with a second for each window to go, and does nothing when no
    // pop-up is open. A failed assertion here leaves only this helper, while the calling test goes
    // on with a failure recorded.
    void closePopups() {
        for (int tries = 0; tries < 3 && session.find("Offer_Popup"); ++tries) {
            session.tap("Offer_Popup/Offer/Window/close");
            session.wait(1);
        }
        ASSERT_FALSE(session.find("Offer_Popup"));
    }

    harness::Session session;
};

// Owning a later pack does not move the offer on: with only MegaBag owned, StarterBag is still the
// one shown. With all five owned no icon is left, and the stored keys are then not checked.
TEST_F(PackOffers, TheFirstPackNotOwnedIsAdvertisedForThreeDays) {
    struct Row {
        std::vector<std::string> owned;
        std::vector<std::string> shown;
    };
    const Row rows[] = {
        {{}, {"StarterBag"}},
        {{"StarterBag"}, {"MegaBag"}},
        {{"StarterBag", "MegaBag"}, {"GoldBag"}},
        {{"MegaBag"}, {"StarterBag"}},
        {{"StarterBag", "MegaBag", "GoldBag", "ChampionBag"}, {"KingBag"}},
        {{"StarterBag", "MegaBag", "GoldBag", "ChampionBag", "KingBag"}, {}},
    };
    for (const Row& row : rows) {
        own(row.owned);
        Connector::ins->DrawOfferIco();
        session.wait(1);
        EXPECT_EQ(shownPacks(), row.shown) << testing::PrintToString(row.owned);
        if (!row.shown.empty()) {
            EXPECT_EQ(store().getString("LastStarterPackType"), row.shown.front());
            // 259200 seconds are 3 days of 86400. The end was set when the icon was drawn and a
            // second of session time has passed since, hence the tolerance of 2.
            EXPECT_NEAR(store().getInt("EndTimeUnix"), serverNow() + 259200, 2);
        }
        // Drawing an icon can bring up the pop-up by itself, so it is cleared before the next row
        // draws again.
        closePopups();
    }
}

// A block is a moment in server time, not a flag: one 60 seconds ahead hides the offer, one 60
// seconds past no longer does. The switch has to be exactly 1, since 0, -1 and an absent value all
// hide it.
TEST_F(PackOffers, NoPackIsAdvertisedWhileBlockedOrSwitchedOff) {
    // Stands for an absent setting in the table. It lies outside the values that are really
    // written (1, 0 and -1) and is turned into a null entry below.
    constexpr int kMissing = 2;
    own({});
    for (const auto& [active, block, shown] :
         {std::tuple(1, 60, false), {1, -60, true}, {0, 0, false}, {-1, 0, false}, {kMissing, 0, false}}) {
        if (active == kMissing) {
            config().Configs.set("activeStartPack", Json());
        } else {
            config().Configs.set("activeStartPack", active);
        }
        store().setInt("BlockOfferUnix", serverNow() + block);
        Connector::ins->DrawOfferIco();
        session.wait(1);
        // Only the number of icons matters here. With nothing owned it is one or none, and the
        // message names the switch and the block of the failing case.
        EXPECT_EQ(shownPacks().size(), shown ? 1u : 0u) << active << " " << block;
        closePopups();
    }
}

// The former price follows from the 80% discount: 10,000 is a fifth of 50,000. The "%90" is a
// different text, the badge of the starter pack, and does not enter into the price.
TEST_F(PackOffers, ThePopupNamesThePackItsPriceFiveTimesOverAndItsDiscount) {
    own({});
    struct Row {
        int price;
        std::string now, before;
    };
    // Whole labels are compared, so the spaces count. A price of 0 is written as no digits at all,
    // which leaves the spaces on both sides of it standing next to each other.
    for (const Row& row : {Row{10000, "  فقط  10,000 تومان", "50,000 تومان"}, Row{0, "  فقط   تومان", " تومان"}}) {
        config().Configs.set("StarterBag",
                             Json::parse(fmt::format(R"({{"SKU": "StarterBag", "Price": {}}})", row.price)));
        Connector::ins->DrawOfferIco();
        session.wait(1);
        // The pop-up may already be open from the drawing; the icon is clicked only when it is
        // not.
        if (!session.find("Offer_Popup")) home().starterPack_Ico->Click();
        session.until("Offer_Popup");
        session.wait(0.5f);
        const auto texts = session.textsOf("Offer_Popup");
        for (const std::string& text : {row.now, row.before, std::string("بسته آغازین"), std::string("فرصت خرید:"),
                                        std::string("80% تخفیف"), std::string("%90")}) {
            EXPECT_THAT(texts, testing::Contains(text)) << row.price;
        }
        // The expected time is read from the icon right after the labels, with no session time
        // between them, so both speak of the same second.
        EXPECT_THAT(texts, testing::Contains(ExtensionMethods::IntToShortTime(home().starterPack_Ico->Toend())));
        // One offered player per rarity row of the bag: the window is as wide as their number asks.
        const std::size_t players = home().starterPack_Ico->newPlayers.size();
        // Indexed by the number of offered players, 0 to 3: two players ask for 922. From four
        // players on the window goes back to 730, and the check on the index below keeps the
        // lookup inside the array.
        const float widths[] = {730, 810, 922, 1095};
        const Node* window = named(*session.find("Offer_Popup")->node, "Window");
        ASSERT_TRUE(window);
        EXPECT_EQ(window->get<Box>()->size().x, players < 4 ? widths[players] : 730) << players;
        closePopups();
        // Takes away the end time of this row's offer, so that the next row does not begin with an
        // offer still running.
        store().erase("EndTimeUnix");
    }
}

// Plays the return to an offer begun earlier: its pack, end time and players come from the store
// instead of being chosen anew. An id without a card is passed over and the known one after it is
// still offered.
TEST_F(PackOffers, ThePopupSkipsStoredPlayersWithNoCardAndHidesAnEmptyPrizeRow) {
    own({});
    const std::string known = cardTable().BacePlayerList.at(0)->id;
    store().setString("LastStarterPackType", "StarterBag");
    // The end has to lie ahead for the stored offer to count as running; 1000 seconds outlast the
    // waits of this test.
    store().setInt("EndTimeUnix", serverNow() + 1000);
    // Both lists are ids with a comma after each, the last included. The unknown id stands first,
    // so a reader that stopped at it would offer nobody.
    store().setString("AllOfferPlayer", "NoSuchCard," + known + ",");
    store().setString("LastOfferPlayer", "NoSuchCard," + known + ",");
    // Starts from the bag's present document so that its other entries stay as they are, and puts
    // it back under the same key before the icon is drawn. The gem row is emptied while the eCash
    // row keeps numbers, which gives one hidden and one visible row.
    Json prizes = config().Configs["StarterBagV2_In"];
    prizes.set("rW_Gem_UP", Json::array());
    prizes.set("rW_eCash_UP", Json::array({7, 9}));
    config().Configs.set("StarterBagV2_In", prizes);
    Connector::ins->DrawOfferIco();
    session.wait(1);
    if (!session.find("Offer_Popup")) home().starterPack_Ico->Click();
    session.until("Offer_Popup");
    session.wait(0.5f);
    std::vector<std::string> offered;
    for (const PlayerPtr& card : home().starterPack_Ico->newPlayers) offered.push_back(card->id);
    EXPECT_THAT(offered, testing::ElementsAre(known));
    EXPECT_FALSE(session.find("TxtGem"));
    EXPECT_THAT(session.textsOf("TxtEcash"), testing::Contains("7"));
    closePopups();
}

// The name depends on the kind of offer, while the badge depends on the discount alone: 20 is
// shown, and both a discount of 0 and an absent one give no badge.
TEST_F(PackOffers, AnOfferTileIsNamedByItsKindAndShowsItsDiscountOnlyAboveZero) {
    const auto tile = home().NormalPack_Ico.front()->get<NormalPackOffer>();
    // Within this test the name hides the fixture's function own(), which therefore cannot be
    // called here by its short name.
    const std::string own = user().MyTeam.players.front()->id;
    using enum LocalOfferType;
    struct Row {
        LocalOfferType type;
        const char* data;
        const char* name;
        const char* discount;  // nullptr: no badge
    };
    const Row rows[] = {
        {BuyPlayer, R"({"Discount": 20, "Id": "FRA4"})", "پیشنهاد بازیکن", "20"},
        {BuyMultiPlayer, R"({"Discount": 0, "player": [{"id": "FRA4"}]})", "پیشنهاد ویژه", nullptr},
        {Card, R"({"Id": "FRA4"})", "پیشنهاد ویژه", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LocalOfferNode offer;
        offer.Type = row.type;
        offer.Endtime = serverNow() + 3600;
        offer.Data = Json::parse(row.data);
        tile->SetOffer(offer);
        closePopups();
        ASSERT_TRUE(tile->node().isActive());
        const auto texts = textsUnder(tile->node());
        EXPECT_THAT(texts, testing::Contains(row.name));
        EXPECT_THAT(texts, testing::Contains(ExtensionMethods::IntToShortTime(3600)));
        if (row.discount) {
            EXPECT_THAT(texts, testing::Contains(row.discount));
        } else {
            // Contains compares complete labels, so this looks for a badge reading just "0" and is
            // not misled by a zero inside the remaining time.
            EXPECT_THAT(texts, testing::Not(testing::Contains("0")));
        }
    }
    // Free techniques for the user's own card: named, unless the card has them free already.
    LocalOfferNode offer;
    // This kind needs a card that the user holds, whose id is known only at run time, so the data
    // is built here instead of standing in the table as text.
    offer.Type = infinitTec;
    offer.Endtime = serverNow() + 3600;
    offer.Data = Json::object({{"Discount", 10}, {"player", Json::array({Json::object({{"id", own}})})}});
    tile->SetOffer(offer);
    closePopups();
    EXPECT_THAT(textsUnder(tile->node()), testing::Contains("نا محدود کننده"));
}

// The tile takes its state from the home view's icon, so the icons are drawn first. With nothing
// owned the starter icon is active and its tile shows; the gold icon is not, and the same tile
// hides when given that pack.
TEST_F(PackOffers, TheShopsPackTileNamesThePriceAndThePacksTimeOrHidesWithItsIcon) {
    own({});
    config().Configs.set("StarterBag", Json::parse(R"({"SKU": "StarterBag", "Price": 1234567})"));
    Connector::ins->DrawOfferIco();
    session.wait(1);
    closePopups();
    const auto tile = instantiate<OfferStarterPackShop>("OfferStarterPackShop", home().node());
    for (const auto& [pack, shown] : {std::pair(ShopSKU::StarterBag, true), {ShopSKU::GoldBag, false}}) {
        SCOPED_TRACE(nameOf(pack));
        // The pack has to be set before Init, which reads it to decide between showing and hiding.
        // Calling Init again on the same tile is enough to switch it to another pack.
        tile->sku = pack;
        tile->Init();
        EXPECT_EQ(tile->node().isActive(), shown);
        if (shown) {
            const auto texts = textsUnder(tile->node());
            EXPECT_THAT(texts, testing::Contains("  فقط  1,234,567 تومان"));
            EXPECT_THAT(texts, testing::Contains(ExtensionMethods::IntToShortTime(home().starterPack_Ico->Toend())));
        }
    }
}

// Two kinds with opposite rules: a player offer is pointless for a card already held, free
// techniques are pointless for a card not held. An offer with no time left is not shown whatever
// it sells.
TEST_F(PackOffers, AnOfferTileShowsOnlyWhatCanStillBeBoughtAndOnlyUntilItEnds) {
    const auto tile = home().NormalPack_Ico.front()->get<NormalPackOffer>();
    const std::string own = user().MyTeam.players.front()->id;
    // The end is counted from the moment the offer is made, and the whole table is built before
    // the first row runs. The 3600 seconds easily outlast the closing of pop-ups, while 0 has
    // ended at once.
    const auto offer = [](LocalOfferType type, int secondsLeft, const char* data) {
        LocalOfferNode made;
        made.Type = type;
        made.Sku = OfferSku::Rial;
        made.Endtime = serverNow() + secondsLeft;
        made.Data = Json::parse(data);
        return made;
    };
    const std::string ownPlayer = R"({"player": [{"id": ")" + own + R"("}]})";
    using enum LocalOfferType;
    struct Row {
        LocalOfferNode offer;
        bool shown;
    };
    const Row rows[] = {
        {offer(BuyMultiPlayer, 3600, ownPlayer.c_str()), false},
        {offer(BuyMultiPlayer, 3600, R"({"player": [{"id": "FRA4"}]})"), true},
        {offer(infinitTec, 3600, R"({"player": [{"id": "FRA4"}]})"), false},
        {offer(BuyPlayer, 0, R"({"Id": "FRA4"})"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << nameOf(row.offer.Type) << " " << row.offer.Data.dump());
        // Hides the tile first, so that a visible tile can only be the work of this SetOffer and
        // not a leftover of the row before.
        tile->node().setActive(false);
        tile->SetOffer(row.offer);
        closePopups();
        EXPECT_EQ(tile->node().isActive(), row.shown);
    }

    // One that ends while shown hides itself at the next second.
    tile->SetOffer(offer(BuyPlayer, 2, R"({"Id": "FRA4"})"));
    closePopups();
    // Three seconds carry the session past the two that the offer had left, without any further
    // call to the tile.
    session.wait(3);
    EXPECT_FALSE(tile->node().isActive());

    // The main tile is the first offer of free techniques priced in money.
    LocalOfferNode gems = offer(infinitTec, 3600, ownPlayer.c_str());
    gems.Sku = OfferSku::Gem;
    // Neither offer qualifies for the main tile: the first has the wrong kind, the second the
    // right kind but is priced in gems.
    offerSystem().AllOfer = {offer(BuyPlayer, 3600, R"({"Id": "FRA4"})"), gems};
    tile->Init();
    EXPECT_FALSE(tile->node().isActive());
    // The offer that qualifies is put last and given 1800 seconds instead of 3600, so the time on
    // the tile tells which of the three was taken.
    offerSystem().AllOfer.push_back(offer(infinitTec, 1800, ownPlayer.c_str()));
    tile->Init();
    EXPECT_TRUE(tile->node().isActive());
    EXPECT_THAT(textsUnder(tile->node()), testing::Contains(ExtensionMethods::IntToShortTime(1800)));
    closePopups();
}

TEST_F(PackOffers, TheShopsPackTileHidesAnEmptyPrizeRow) {
    own({});
    Connector::ins->DrawOfferIco();
    session.wait(1);
    closePopups();
    // The prizes change after the icon has been drawn, so the tile shows them only if Init reads
    // the configuration itself.
    Json prizes = config().Configs["StarterBagV2_In"];
    prizes.set("rW_Gem_UP", Json::array());
    prizes.set("rW_eCash_UP", Json::array({7, 9}));
    config().Configs.set("StarterBagV2_In", prizes);
    const auto tile = instantiate<OfferStarterPackShop>("OfferStarterPackShop", home().node());
    tile->sku = ShopSKU::StarterBag;
    tile->Init();
    ASSERT_TRUE(tile->node().isActive());
    // The row, which is the label's parent, is what gets hidden. The search therefore has to find
    // labels in hidden rows as well, which textsUnder would skip.
    const auto rowOf = [&](std::string_view text) { return tile->node().findNearest(text)->parent(); };
    EXPECT_FALSE(rowOf("TxtGem")->isActive());
    EXPECT_TRUE(rowOf("TxtEcash")->isActive());
    EXPECT_THAT(textsUnder(tile->node()), testing::Contains("7"));
}

// The shop has its own order, gold before legendary, while the home icons go the other way round.
// A bag offer appears only when the shop's next pack is also the one whose icon is showing.
TEST_F(PackOffers, TheShopsBagOfferIsTheFirstUnboughtPackInItsOwnOrderWhileItsIconShows) {
    const std::vector<std::string> titles = {"بسته آغازین", "بسته طلایی", "بسته افسانه ای", "بسته قهرمانی",
                                             "بسته پادشاهی"};
    struct Row {
        std::vector<std::string> owned;
        const char* shown;  // nullptr: no bag offer
    };
    const Row rows[] = {
        {{}, "بسته آغازین"},
        {{"StarterBag", "MegaBag"}, "بسته طلایی"},
        // The shop asks for the gold pack next, whose icon does not show while the legendary pack's does.
        {{"StarterBag"}, nullptr},
        {{"StarterBag", "MegaBag", "GoldBag", "ChampionBag", "KingBag"}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.owned));
        own(row.owned);
        Connector::ins->DrawOfferIco();
        session.wait(1);
        closePopups();
        home().GoStore();
        session.wait(1);
        // Only the part of the shop named Bags is read, so the same title elsewhere in the scene
        // does not count.
        const auto texts = textsUnder(*session.require("Bags").node);
        for (const std::string& title : titles) {
            // Each of the five titles is checked in both directions: the expected one is there,
            // the others are not. The null test comes first because a title cannot be compared
            // with a null pointer.
            EXPECT_EQ(std::ranges::count(texts, title) > 0, row.shown && title == row.shown) << title;
        }
        // Goes back to the main view so that the next row opens the shop anew with its own set of
        // owned packs.
        home().GoMain();
        session.wait(1);
    }
}

// Two local player offers are the base count of this account. A usable server offer adds one to
// make 3; one for a card the user holds adds none.
TEST_F(PackOffers, TheShopMakesOneTileForEachPlayerOfferItMayShow) {
    const auto tiles = [] {
        int count = 0;
        for (const auto& child : Connector::ins->shopMenu->node().findNearest("RootOffer")->children()) {
            // The offer row also holds other sections, so tiles are recognised by their component
            // and not by the number of children.
            if (child->get<OfferBuyPlayer>()) ++count;
        }
        return count;
    };
    ShopMenu& shop = *Connector::ins->shopMenu;
    const std::string own = user().MyTeam.players.front()->id;
    struct Row {
        const char* serverOffers;
        int expected;
    };
    const Row rows[] = {
        {"null", 2},
        {"[]", 2},
        // A server player offer for a card the user lacks, and one for a card he has.
        {R"([{"Type": 1, "Sku": "Gem", "Data": {"Id": "FRA4"}}, {"Type": 1, "Sku": "Gem", "Data": {"Id": "OWN"}}])", 3},
        // Server offers of an unknown currency or kind are left out.
        {R"([{"Type": 1, "Sku": "Shell", "Data": {"Id": "FRA4"}}, {"Type": 7, "Sku": "Gem", "Data": {"Id": "FRA4"}}])",
         2},
        // "sss" holds back every local player offer.
        {R"([{"Type": 0, "Sku": "Gem", "Data": {"id": "sss", "Id": "OWN"}}])", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.serverOffers);
        std::string offers = row.serverOffers;
        // Puts the id of a card the user really holds wherever the table says OWN, before the text
        // is parsed.
        for (std::size_t at; (at = offers.find("OWN")) != std::string::npos;) offers.replace(at, 3, own);
        shop.OfferJson = Json::parse(offers);
        // Opens the shop twice in a row without leaving it: the second opening has to replace the
        // tiles of the first, not add to them.
        for (int opening = 0; opening < 2; ++opening) {
            home().GoStore();
            session.wait(1);
            EXPECT_EQ(tiles(), row.expected) << opening;
        }
        home().GoMain();
        session.wait(1);
    }
    shop.OfferJson = Json();
}

}  // namespace
}  // namespace pertasa

namespace pertasa {
namespace {

using namespace menus;

// Adds card pickers to the same prepared account. Expected ids are chosen from the card table at
// run time, so these tests do not depend on particular ids being in it.
class OfferPlayers : public PackOffers {
protected:
    /// Built-in cards of this type (and post) that the user does not own, as many as asked.
    static std::vector<std::string> notOwned(CardType type, std::size_t count, PlayerPost post = PlayerPost::none) {
        std::vector<std::string> ids;
        for (const PlayerPtr& card : cardTable().BacePlayerList) {
            // Stops before looking at the next card, so a count of 0 gives an empty list. When the
            // table runs out the list is shorter than asked, which is why callers check its size
            // before indexing.
            if (ids.size() == count) break;
            if (card->Type != type || (post != PlayerPost::none && card->post != post)) continue;
            if (!user().MyTeam.PlayerInMyTeam(card->id)) ids.push_back(card->id);
        }
        return ids;
    }
    static std::vector<std::string> idsOf(const PlayerList& cards) {
        std::vector<std::string> ids;
        for (const PlayerPtr& card : cards) ids.push_back(card->id);
        return ids;
    }
};

// The same list is put into all five packs, and the same nine questions are asked of each.
TEST_F(OfferPlayers, AreTakenInTheListsOrderByTypeLeavingOutWhatIsOwnedIgnoredOrUnknown) {
    const auto regular = notOwned(CardType::Regular, 2);
    const auto professional = notOwned(CardType::Professional, 1);
    ASSERT_EQ(regular.size(), 2u);
    ASSERT_EQ(professional.size(), 1u);
    std::string owned;
    for (const PlayerPtr& card : user().MyTeam.players) {
        // Any regular card that the user holds will do; the loop ends with the last one.
        if (card->Type == CardType::Regular) owned = card->id;
    }
    ASSERT_FALSE(owned.empty());
    // The second regular card stands behind another type, an unknown id and an owned card, so it
    // is found only if those three are passed over and do not end the search.
    const Json list = Json::array({regular[0], professional[0], "nobody", owned, regular[1]});
    // Each pack reads its own document.
    for (const auto& [bag, key] : {std::pair(BagType::StarterBag, "StarterBagV2_In"),
                                   {BagType::MegaBag, "MegaBagV2_In"},
                                   {BagType::GoldBag, "GoldBag_In"},
                                   {BagType::ChampionBag, "ChampionBag_In"},
                                   {BagType::KingBag, "KingBag_In"}}) {
        SCOPED_TRACE(key);
        Json document = config().Configs[key];
        document.set("offerPlayer", list);
        config().Configs.set(key, document);
        // Made after the document is written, because a selector keeps the lists that it found
        // when it was made.
        const playerSelectorForOffer selector;
        using Ids = std::vector<std::string>;
        struct Row {
            CardType type;
            int count;
            Ids ignore, chosen;
        };
        const Row rows[] = {
            {CardType::Regular, 2, {}, {regular[0], regular[1]}},
            {CardType::Regular, 1, {}, {regular[0]}},
            {CardType::Regular, 5, {}, {regular[0], regular[1]}},
            {CardType::Regular, 0, {}, {}},
            {CardType::Regular, -1, {}, {}},
            {CardType::Regular, 2, {regular[0]}, {regular[1]}},
            {CardType::Regular, 2, {regular[0], regular[1]}, {}},
            {CardType::Professional, 2, {}, {professional[0]}},
            {CardType::SuperStar, 2, {}, {}},
        };
        // The count is an upper limit: 5 gives the two that exist, 0 and -1 give none. Ignored
        // cards do not use it up: with a count of 2 and the first card ignored, the second is
        // still returned.
        for (const Row& row : rows) {
            EXPECT_EQ(idsOf(selector.GetPlayersByBagtypeAndRarity(bag, row.type, row.count, row.ignore)), row.chosen)
                << nameOf(row.type) << " " << row.count;
        }
    }
}

// With a post in place of a count the answer is at most one card, though two stars of post OH are
// listed. Ignoring the first brings up the second, and a post that nobody in the list has gives an
// empty answer.
TEST_F(OfferPlayers, ByPostGiveTheFirstMatchOnly) {
    const auto stars = notOwned(CardType::SuperStar, 2, PlayerPost::OH);
    ASSERT_EQ(stars.size(), 2u);
    const auto other = notOwned(CardType::SuperStar, 1, PlayerPost::L);
    ASSERT_EQ(other.size(), 1u);
    Json document = config().Configs["KingBag_In"];
    document.set("offerPlayer", Json::array({other[0], stars[0], stars[1]}));
    config().Configs.set("KingBag_In", document);
    const playerSelectorForOffer selector;
    using Ids = std::vector<std::string>;
    for (const auto& [post, ignore, chosen] : {std::tuple(PlayerPost::OH, Ids{}, Ids{stars[0]}),
                                               {PlayerPost::OH, Ids{stars[0]}, Ids{stars[1]}},
                                               {PlayerPost::L, Ids{}, Ids{other[0]}},
                                               {PlayerPost::WH, Ids{}, Ids{}}}) {
        EXPECT_EQ(idsOf(selector.GetPlayersByBagtypeAndRarity(BagType::KingBag, CardType::SuperStar, post, ignore)),
                  chosen)
            << nameOf(post);
    }
}

// Three selectors are made at three states of one document: with a list, with the list set to
// null, and with the whole document null. The first still answers from its list after that list
// has gone from the configuration.
TEST_F(OfferPlayers, KeepTheListsTheyWereMadeWithAndAMissingListIsEmpty) {
    const auto regular = notOwned(CardType::Regular, 1);
    ASSERT_EQ(regular.size(), 1u);
    Json document = config().Configs["GoldBag_In"];
    document.set("offerPlayer", Json::array({regular[0]}));
    config().Configs.set("GoldBag_In", document);
    const playerSelectorForOffer made;
    document.set("offerPlayer", Json());
    config().Configs.set("GoldBag_In", document);
    EXPECT_EQ(idsOf(made.GetPlayersByBagtypeAndRarity(BagType::GoldBag, CardType::Regular, 1, {})), regular);
    const playerSelectorForOffer withoutKey;
    EXPECT_TRUE(withoutKey.GetPlayersByBagtypeAndRarity(BagType::GoldBag, CardType::Regular, 1, {}).empty());
    config().Configs.set("GoldBag_In", Json());
    const playerSelectorForOffer withoutDocument;
    EXPECT_TRUE(withoutDocument.GetPlayersByBagtypeAndRarity(BagType::GoldBag, CardType::Regular, 1, {}).empty());
}

}  // namespace
}  // namespace pertasa
