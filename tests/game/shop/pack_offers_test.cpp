#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "engine/core/key_value_store.h"
#include "engine/ui/box.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/object_pooling.h"
#include "game/menu/menu_access.h"
#include "game/records/remote_config.h"
#include "game/records/server_data.h"
#include "game/shop/offer_popup.h"
#include "game/shop/pack_icon.h"

namespace pertasa {
namespace {

using namespace menus;

// The home view's pack offer: which pack, for how long, and what its pop-up says.
class PackOffers : public testing::Test {
protected:
    PackOffers() {
        harness::given(session, Json::parse(R"({"wins": 30, "level": 5, "coin": 5000, "gem": 500})"));
        store().erase("BlockOfferUnix");
        config().Configs.set("activeStartPack", 1);
    }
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
    static const Node* named(const Node& node, std::string_view name) {
        if (node.name() == name) return &node;
        for (const Ref<Node>& child : node.children()) {
            if (const Node* found = named(*child, name)) return found;
        }
        return nullptr;
    }
    static void own(const std::vector<std::string>& packs) {
        user().buy_goods.clear();
        for (const std::string& pack : packs) user().buy_goods.push_back({pack, 1, 0, 0});
    }
    void closePopups() {
        for (int tries = 0; tries < 3 && session.find("Offer_Popup"); ++tries) {
            session.tap("Offer_Popup/Offer/Window/close");
            session.wait(1);
        }
        ASSERT_FALSE(session.find("Offer_Popup"));
    }

    harness::Session session;
};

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
            EXPECT_NEAR(store().getInt("EndTimeUnix"), serverNow() + 259200, 2);
        }
        closePopups();
    }
}

TEST_F(PackOffers, NoPackIsAdvertisedWhileBlockedOrSwitchedOff) {
    own({});
    for (const auto& [active, block, shown] :
         {std::tuple(1, 60, false), {1, -60, true}, {0, 0, false}, {-1, 0, false}}) {
        config().Configs.set("activeStartPack", active);
        store().setInt("BlockOfferUnix", serverNow() + block);
        Connector::ins->DrawOfferIco();
        session.wait(1);
        EXPECT_EQ(shownPacks().size(), shown ? 1u : 0u) << active << " " << block;
        closePopups();
    }
}

TEST_F(PackOffers, ThePopupNamesThePackItsPriceFiveTimesOverAndItsDiscount) {
    own({});
    struct Row {
        int price;
        std::string now, before;
    };
    for (const Row& row : {Row{10000, "  فقط  10,000 تومان", "50,000 تومان"}, Row{0, "  فقط   تومان", " تومان"}}) {
        config().Configs.set("StarterBag",
                             Json::parse(fmt::format(R"({{"SKU": "StarterBag", "Price": {}}})", row.price)));
        Connector::ins->DrawOfferIco();
        session.wait(1);
        if (!session.find("Offer_Popup")) home().starterPack_Ico->Click();
        session.until("Offer_Popup");
        session.wait(0.5f);
        const auto texts = session.textsOf("Offer_Popup");
        for (const std::string& text : {row.now, row.before, std::string("بسته آغازین"), std::string("فرصت خرید:"),
                                        std::string("80% تخفیف"), std::string("%90")}) {
            EXPECT_THAT(texts, testing::Contains(text)) << row.price;
        }
        EXPECT_THAT(texts, testing::Contains(ExtensionMethods::IntToShortTime(home().starterPack_Ico->Toend())));
        // One offered player per rarity row of the bag: the window is as wide as their number asks.
        const std::size_t players = home().starterPack_Ico->newPlayers.size();
        const float widths[] = {730, 810, 922, 1095};
        const Node* window = named(*session.find("Offer_Popup")->node, "Window");
        ASSERT_TRUE(window);
        EXPECT_EQ(window->get<Box>()->size().x, players < 4 ? widths[players] : 730) << players;
        closePopups();
        store().erase("EndTimeUnix");
    }
}

}  // namespace
}  // namespace pertasa
