/*
 * Checks the shop from its price rules up to whole purchases. The first tests call plain functions
 * on prices, wheel, packs and stored offers; the rest use a fixture with a running session, where
 * a test sets configuration or stored keys, acts through the shop, its windows or direct server
 * calls, and reads account, offers or scene. Local offers live both in offerSystem() and in the
 * store under AllLocalOffer, and Init brings the two together. Session time has to pass before a
 * reply or a redraw can be seen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "apps/harness/session.h"
#include "backend/accounts.h"
#include "backend/server.h"
#include "engine/core/key_value_store.h"
#include "engine/scene/layout.h"
#include "engine/ui/box.h"
#include "game/frame/object_pooling.h"
#include "game/menu/menu_access.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/shop/buy_player.h"
#include "game/shop/card_offer.h"
#include "game/shop/offer_popup.h"
#include "game/shop/offer_system.h"
#include "game/shop/offer_tiles.h"
#include "game/shop/pack_icon.h"
#include "game/shop/packs.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_menu.h"
#include "game/shop/shop_texts.h"
#include "game/shop/time_gift.h"
#include "game/shop/wheel.h"

namespace pertasa {
namespace {

using namespace menus;
using testing::ElementsAre;

TEST(ShopPrices, FollowTheirRules) {
    EXPECT_EQ(cardBundlePrice(100, 10, 0, 9), 939);
    EXPECT_EQ(cardBundlePrice(100, 10, 7, 3), 333);
    EXPECT_EQ(gradeDiscount(1000, 3), 60);
    EXPECT_EQ(formerPrice(10000, 50), 20000);
}

// The angles are multiples of 24 and do not follow the size of the draw: 10 stops at 168, 2 at 144
// and 0.6 at 288. Each case therefore pairs one draw with its own angle.
TEST(Wheel, WeightsAreThresholds) {
    const std::pair<float, int> cases[] = {{25.031f, 216}, {23, 312}, {10, 168}, {2, 144}, {0.6f, 288}, {0.002f, 48}};
    for (const auto& [draw, angle] : cases) EXPECT_EQ(Spin::prizeFor(draw).Angel, angle) << draw;
}

// The title, bag and badge of a pack are tied together here, so changing one of them in the pack
// table has to be matched in this list.
TEST(ShopPacks, EachPackHasItsBagTitleAndBadgeAndEachBagProductItsBag) {
    using enum ShopSKU;
    struct Row {
        ShopSKU sku;
        BagType bag;
        std::string_view title;
        int percent;
    };
    for (const auto& [sku, bag, title, percent] : {Row{StarterBag, BagType::StarterBag, "بسته آغازین", 90},
                                                   {MegaBag, BagType::MegaBag, "بسته افسانه ای", 70},
                                                   {GoldBag, BagType::GoldBag, "بسته طلایی", 80},
                                                   {ChampionBag, BagType::ChampionBag, "بسته قهرمانی", 60},
                                                   {KingBag, BagType::KingBag, "بسته پادشاهی", 50}}) {
        // Returns null for a product that is no pack, as the check with Gem1 shows, so the pointer
        // is tested before it is read.
        const Pack* pack = findPack(sku);
        ASSERT_TRUE(pack) << nameOf(sku);
        EXPECT_EQ(std::tuple(pack->bag, pack->title, pack->percentOff), std::tuple(bag, title, percent)) << nameOf(sku);
        EXPECT_EQ(ShopMenu::GetBagTypeByShopData({nameOf(sku)}), bag) << nameOf(sku);
    }
    EXPECT_FALSE(findPack(Gem1));
    for (const auto& [sku, bag] : {std::pair("Bag1", BagType::bag1),
                                   {"Bag2", BagType::bag2},
                                   {"Bag3", BagType::bag3},
                                   {"Bag4", BagType::bag4},
                                   {"Coin1", BagType::bag1},
                                   {"", BagType::bag1}}) {
        // Products that name no bag, such as Coin1 or an empty name, come out as bag1 and not as
        // an error.
        EXPECT_EQ(ShopMenu::GetBagTypeByShopData({sku}), bag) << sku;
    }
    // A discount of d shows the price it was cut from, to the nearest whole number.
    for (const auto& [price, discount, former] : {std::tuple(10000, 50, 20000), {9900, 20, 12375}, {7900, 10, 8778}}) {
        // The price is divided by the share that is left: 9900 at 20% gives 9900 / 0.8 = 12375,
        // and 7900 at 10% gives 8777.8, rounded to 8778.
        EXPECT_EQ(formerPrice(price, discount), former) << price << " " << discount;
    }
}

TEST(LocalOffers, AreStoredWithTheirKeysInOrderAndTheirContentsAsText) {
    const LocalOfferNode card{.StartTime = 100,
                              .Endtime = 200,
                              .Cost = 45,
                              .Sku = OfferSku::Coin,
                              .UseAds = false,
                              .Buyed = true,
                              .Type = LocalOfferType::Card,
                              .Data = Json::parse(R"({"Amount": 5, "Id": "p7", "Other": 1})")};
    // Only the contents that belong to the kind are written, in a fixed order: Id moves before
    // Amount, Other is dropped, and the number 5 becomes the text "5". The comparison is with the
    // exact text, so a change in key order fails too.
    EXPECT_EQ(card.ToJson().dump(),
              R"({"StartTime":100,"Endtime":200,"Type":0,"Cost":45,"Sku":"Coin","UseAds":false,"Buyed":true,)"
              R"("Data":{"Id":"p7","Amount":"5"}})");
    const LocalOfferNode player{.Type = LocalOfferType::BuyPlayer,
                                .Data = Json::parse(R"({"Index": 2, "Level": 7, "Id": "s1", "Technic": 5})")};
    // A player offer writes all five of its keys; the discount that was not given is stored as an
    // empty text.
    EXPECT_EQ(player.ToJson()["Data"].dump(), R"({"Id":"s1","Discount":"","Level":"7","Technic":"5","Index":"2"})");

    // Reading is more lenient than writing: kind and currency may be a name or a number, and the
    // cost may be text. What is left out takes a default: UseAds true, Buyed false, Cost 0.
    for (const auto& [stored, type, useAds, buyed, cost] :
         {std::tuple(R"({"Type": 1, "Sku": "Gem", "Cost": "30"})", LocalOfferType::BuyPlayer, true, false, 30),
          {R"({"Type": "BuyPlayer", "Sku": "Gem", "UseAds": false, "Buyed": true})", LocalOfferType::BuyPlayer, false,
           true, 0},
          {R"({"Type": 0, "Sku": 2})", LocalOfferType::Card, true, false, 0}}) {
        const auto offer = LocalOfferNode::Get(Json::parse(stored));
        ASSERT_TRUE(offer) << stored;
        EXPECT_EQ(std::tuple(offer->Type, offer->UseAds, offer->Buyed, offer->Cost),
                  std::tuple(type, useAds, buyed, cost))
            << stored;
    }
}

class Shop : public testing::Test {
protected:
    // The numbers are relied on further down: 500 gems and 5000 coins are the balances from which
    // the purchases and gifts are counted.
    Shop() { harness::given(session, Json::parse(R"({"wins": 6, "level": 2, "coin": 5000, "gem": 500})")); }

    static void configure(std::string_view key, std::string_view json) { config().Configs.set(key, Json::parse(json)); }
    static ShopMenu& shop() { return *Connector::ins->shopMenu; }
    // Gives the kinds in list order, which matters because renewed offers change places.
    static std::vector<LocalOfferType> kinds() {
        std::vector<LocalOfferType> types;
        for (const auto& offer : offerSystem().AllOfer) types.push_back(offer.Type);
        return types;
    }
    // Init keeps stored offers that are still running, so the stored list has to go first for new
    // ones to be made.
    static void makeOffersAnew() {
        store().erase("AllLocalOffer");
        offerSystem().Init();
    }
    // Speaks to the server without the shop in between, so a test can send what the game itself
    // would not. The callback writes into a local variable, so the reply has to arrive within the
    // second waited here.
    Reply call(std::string_view function, std::string_view body) {
        Reply answer;
        UlmoraBackEnd::Ins->RunPublicFunctinBackground(function, Json::parse(body), nullptr,
                                                       [&](const Reply& reply) { answer = reply; });
        session.wait(1);
        return answer;
    }
    void settleAndAgree() {
        session.wait(3);
        harness::agree(session);
    }

    harness::Session session;
};

using enum LocalOfferType;

// The discounts are a list in the order of the gem packs: Gem1 has 0, which advertises nothing,
// Gem2 has 12, and Gem3 lies beyond the end of the list.
TEST_F(Shop, CardsAdvertiseWhatTheConfigurationHas) {
    configure("shopGemDiscountPercentV2", "[0, 12]");
    EXPECT_EQ(advertisedDiscount(ShopSKU::Gem2), 12);
    EXPECT_FALSE(advertisedDiscount(ShopSKU::Gem1));
    EXPECT_FALSE(advertisedDiscount(ShopSKU::Gem3));

    configure("Gem1", R"({"SKU": "Gem1", "Count": 50, "Price": 1000})");
    configure("Gem2", R"({"SKU": "Gem2", "Count": 130, "Price": 2000})");
    // At the rate of the first pack, 2000 would buy 50 * 2000 / 1000 = 100 gems; the pack gives
    // 130, so 30 are extra. With a first pack of 0 gems there is no rate to compare with, and so
    // no bonus.
    EXPECT_EQ(bonusAmount(ShopSKU::Gem2), 30);
    configure("Gem1", R"({"SKU": "Gem1", "Count": 0, "Price": 1000})");
    EXPECT_FALSE(bonusAmount(ShopSKU::Gem2));
}

TEST_F(Shop, AFailedPurchaseIsRepeatedByItsBoxAndPausesThePackOffers) {
    store().erase("BlockOfferUnix");
    // With the connection down the purchase ends in a message box. The gems stay at 500 and pack
    // offers are not paused, as only a purchase that went through pauses them.
    session.wire().state = harness::NetState::down;
    shop().ApplayBag(serverdata::GetSKUData(ShopSKU::Bag1), "buyWithGem");
    session.until("Okbtn");
    session.wait(1);
    EXPECT_EQ(user().gem, 500);
    EXPECT_FALSE(arePackOffersPaused());

    session.wire().state = harness::NetState::ok;
    // The button of the box sends the same bag again, without a new call to the shop.
    session.tap("Okbtn");
    settleAndAgree();
    EXPECT_LT(user().gem, 500);
    EXPECT_TRUE(arePackOffersPaused());
}

// Three kinds of refusal are told apart: 400 for a request that makes no sense, 409 for a price
// other than the one on show, and a plain word when the request is sound but cannot be met now.
TEST_F(Shop, TheServerKeepsItsOwnPricesAndTimes) {
    const std::pair<const char*, const char*> malformed[] = {
        {"ApplayCoin", R"({"sku": "Gem7"})"},    {"ApplayCoin", R"({"sku": "Coin1", "price": "-20"})"},
        {"ApplayBag", R"({"sku": "KingBag"})"},  {"ApplayBag", R"({"sku": "Bag1", "rW_Coin_UP": -5})"},
        {"open_time_gift", R"({"type": "xp"})"}, {"openSpin", R"({"id": 1})"}};
    for (const auto& [function, body] : malformed) EXPECT_EQ(call(function, body).status, 400) << body;
    EXPECT_EQ(call("ApplayCoin", R"({"sku": "Coin4", "price": "1"})").status, 409) << "not the price that it shows";
    // The price is right this time, but 600 is more than the 500 gems of the account.
    EXPECT_EQ(call("ApplayCoin", R"({"sku": "Coin4", "price": "600"})").content, "gemNeed");
    EXPECT_EQ(call("openSpin", R"({"id": 336})").content, "early");
    // Comes after the refusals and before the gift: none of the refused requests may have changed
    // the server's account.
    harness::agree(session);

    EXPECT_EQ(call("open_time_gift", R"({"type": "gem", "isdouble": true})").json()["coin_gift"].asInt(), 4);
    // The doubled gift just taken used up the waiting time, so asking again, doubled or not, is
    // early.
    EXPECT_EQ(call("open_time_gift", R"({"type": "gem"})").content, "early");
}

TEST_F(Shop, TheWheelsEnergyIsPaidOnceHoweverOftenItIsReported) {
    // Changes the server's account directly: with the last spin at 0 the wheel is due at once.
    session.server().withAccount(UlmoraBackEnd::Ins->CurrentUser.UserId,
                                 [](backend::Account& account) { account.profile.set("timeSpainlast", 0); });
    for (int report = 0; report < 2; ++report) {
        // The same prize reported again gets the same answer, so a repeated report does no harm. A
        // different prize afterwards is a new spin and comes too early.
        EXPECT_EQ(call("openSpin", R"({"id": 144})").json()["energy"]["lastGift"].asInt(), 20);
    }
    EXPECT_EQ(call("openSpin", R"({"id": 168})").content, "early");
}

TEST_F(Shop, TheBackButtonClosesTheEventCashWindow) {
    // The argument says where the back button leads; coming from home, it closes the shop window
    // altogether.
    shop().GoEcash(BackBtn::BackType::Home);
    session.wait(1);
    session.shot("event_cash");
    EXPECT_THAT(session.textsOf("Tp2"), testing::Contains("بسته تمرین اضافه"));
    session.tap("BackBtn");
    EXPECT_FALSE(home()._ShopMenuWin->node().isActive());
}

// The item outside the scroll view is there to be left out. Both items exist before the list is
// added, and a short wait lets the list gather what it finds.
TEST_F(Shop, AProductListHoldsOnlyTheCardsOfItsScrollView) {
    Node& window = home().node().addChild("Products");
    window.addChild("Outside").add<ShopItem>();
    window.addChild("Scroll View").addChild("Inside").add<ShopItem>();
    const ShopWin& list = window.add<ShopWin>();
    session.wait(0.1f);
    EXPECT_EQ(list.AllItem.size(), 1u);
}

TEST_F(Shop, TheCoinGiftPaysOnce) {
    TimeGift& gift = home().node().addChild("CoinGift").add<TimeGift>();
    // The first opening brings 5000 coins to 5050. The second comes before the next gift is due
    // and adds nothing, though device and server are compared after both.
    for (int tap = 0; tap < 2; ++tap) {
        gift.open_gift();
        settleAndAgree();
    }
    EXPECT_EQ(user().coin, 5050);
}

TEST_F(Shop, AnOpenedGemGiftHidesItsBadgeWhateverTheNextTime) {
    TimeGemGift& gift = *home().timeGemGift;
    // The next time that the server sets, from now: ahead, or already past.
    for (const int next : {3600, -60}) {
        // Setting the next gift to now makes it due, which puts up the badge that the opening then
        // has to take down.
        user().gemtimegiftlast = serverNow();
        gift.init_gift();
        ASSERT_TRUE(gift.Alarm->isActive()) << next;
        // Rewrites only the reply to the gem gift and lets other calls through untouched. The
        // offset is captured by value, as the wire keeps the function after this block.
        session.wire().tamper = [next](const harness::Wire::Call& call, int&, std::string& content) {
            if (call.function != "open_time_gift") return;
            Json reply = Json::parse(content);
            content = reply.set("gemtimegiftlast", serverNow() + next).dump();
        };
        gift.open_gift(false);
        session.wait(1);
        // The caption and the badges part ways here: with a next time already past the caption
        // invites opening again, yet both badges stay hidden.
        EXPECT_EQ(gift.caption() == "بازش کن", next < 0) << next;
        EXPECT_FALSE(gift.Alarm->isActive()) << next;
        EXPECT_FALSE(shop().alarm->isActive()) << next;
    }
}

TEST_F(Shop, OffersAreStoredAndRefilledByKindOnceTheyEnd) {
    ASSERT_THAT(kinds(), ElementsAre(Card, Card, BuyPlayer, BuyPlayer));
    const std::string stored = store().getString("AllLocalOffer");
    const LocalOfferNode card = offerSystem().AllOfer.front(), star = offerSystem().AllOfer.at(2);
    EXPECT_TRUE(Json::parse(stored)[0]["Data"]["Amount"].isString());
    // A second Init with nothing expired must leave the stored text exactly as it was, so offers
    // do not change each time the system starts.
    offerSystem().Init();
    EXPECT_EQ(store().getString("AllLocalOffer"), stored);

    // Skips to the end of the cards, which comes before that of the players. The expired cards are
    // removed and new ones go to the end of the list, so the surviving player moves from index 2
    // to the front.
    session.skip(card.Toend());
    session.step();
    offerSystem().Init();
    EXPECT_THAT(kinds(), ElementsAre(BuyPlayer, BuyPlayer, Card, Card));
    EXPECT_EQ(offerSystem().AllOfer.front().playerId(), star.playerId());
}

TEST_F(Shop, WhatCannotBeReadOrPricedMakesNoOffer) {
    // With 7 this account gets no new offers, so whatever appears must have come from the store.
    // Setting it to 6 further down lets offers be made again.
    configure("Promot_OfferShop", "7");
    // One text is not JSON at all; the other is a list holding an offer of an unknown kind and a
    // bare number. Both give an empty list.
    for (const char* stored : {"{broken", R"([{"Type": 9, "Sku": "Gem", "Endtime": 2000000000}, 4])"}) {
        store().setString("AllLocalOffer", stored);
        offerSystem().Init();
        EXPECT_THAT(kinds(), ElementsAre()) << stored;
    }
    configure("Promot_OfferShop", "6");
    // Without names to choose from no player offers are made, while the two card offers do not
    // need these lists. Those go as well once the level table, from which they are priced, is
    // emptied.
    configure("OfferPlayer_Bace_Other", "[]");
    configure("OfferPlayer_Bace_SuperStart", "[]");
    makeOffersAnew();
    EXPECT_THAT(kinds(), ElementsAre(Card, Card));
    LocalDataCtrl::ins->cardLevelUpCtrl.AllData.clear();
    makeOffersAnew();
    EXPECT_THAT(kinds(), ElementsAre());
}

TEST_F(Shop, AVideoClosedBeforeItsEndReplacesNoOffer) {
    const auto offers = [] {
        std::vector<std::string> all;
        for (const LocalOfferNode& offer : offerSystem().AllOfer) all.push_back(offer.ToJson().dump());
        return all;
    };
    // Offers are compared as JSON text, so a change in any stored field shows, not only a new
    // card.
    const auto before = offers();
    ASSERT_FALSE(before.empty());
    for (const bool cards : {true, false}) {
        SCOPED_TRACE(cards);
        if (cards) {
            shop().ResetDirectBag();
        } else {
            shop().RefrehBuyList(1);
        }
        session.until("AdvertPlacard/close");
        session.tap("AdvertPlacard/close");
        session.wait(2);
        EXPECT_EQ(offers(), before);
        // A message may follow the closed video; it is cleared so that the second round starts
        // with nothing in front of the shop.
        if (session.find("MessageBox/window/close")) session.tap("MessageBox/window/close");
        session.wait(1);
    }
}

TEST_F(Shop, AReRollKeepsTheEndTimeAndAnOfferThatItCannotReplace) {
    const auto before = offerSystem().AllOfer;
    // Two seconds pass before the re-roll, so an end time counted afresh from now would differ
    // from the one that has to be kept.
    session.wait(2);
    offerSystem().ChangeBuyOffer(1);
    const LocalOfferNode other = offerSystem().AllOfer.at(2);
    // The list is Card, Card, BuyPlayer, BuyPlayer at this point, so index 2 is the first player
    // offer both before and after.
    EXPECT_NE(other.playerId(), before.at(2).playerId());
    EXPECT_EQ(other.Endtime, before.at(2).Endtime);
    EXPECT_TRUE(other.UseAds);

    offerSystem().ChangeDirectCards();
    // Re-rolled cards go to the end of the list, which is why they are read from the back and the
    // player offer is found at the front afterwards.
    EXPECT_EQ(offerSystem().AllOfer.back().Endtime, before.at(1).Endtime);
    EXPECT_TRUE(offerSystem().AllOfer.back().UseAds);

    // With an empty card table there is nobody to offer instead, and the present offer stays
    // rather than disappearing.
    cardTable().BacePlayerList.clear();
    offerSystem().ChangeBuyOffer(1);
    EXPECT_EQ(offerSystem().AllOfer.front().playerId(), other.playerId());
}

TEST_F(Shop, EachCardShowsItsPriceDiscountRibbonAndBagLine) {
    configure("shopGemDiscountPercentV2", "[0, 15]");
    home().GoStore();
    shop().GoGem();
    session.wait(1);
    // Draws the cards again after the discounts were set and the gem page opened, before their
    // texts are read.
    drawShopItems(shop().node());
    const auto texts = [&](std::string_view card) { return session.textsOf(card); };
    const auto price = [](std::string_view sku) { return shopNumber(serverdata::GetSKUData(sku).Price); };
    using testing::Contains;
    using testing::Not;
    // Two discount entries: the second pack shows its percentage, the packs above it show no header.
    EXPECT_THAT(texts("Gem2"), Contains("15%"));
    EXPECT_THAT(texts("Gem2"), Contains("نخفیف"));
    for (const char* card : {"Gem1", "Gem3", "Gem7"}) EXPECT_THAT(texts(card), Not(Contains("نخفیف"))) << card;
    // Gems are bought with money, coins with gems.
    EXPECT_THAT(texts("Gem2"), Contains(price("Gem2") + " ت"));
    EXPECT_THAT(texts("Coin2"), Contains(price("Coin2")));
    // The coin pack shows the same kind of number without the currency mark, as it is paid in
    // gems.
    EXPECT_THAT(texts("Coin2"), Not(Contains(price("Coin2") + " ت")));
    for (const auto& [card, ribbon] :
         {std::pair("Gem3", "محبوب ترین"), {"Coin3", "محبوب ترین"}, {"Gem6", "باارزش ترین"}})
        EXPECT_THAT(texts(card), Contains(ribbon)) << card;
    for (const char* card : {"Gem1", "Gem2", "Coin1", "Gem7"}) {
        EXPECT_THAT(texts(card), Not(Contains("محبوب ترین"))) << card;
        EXPECT_THAT(texts(card), Not(Contains("باارزش ترین"))) << card;
    }
    // The bag lines are read only after their page has been opened and given a second to draw.
    shop().GoBag();
    session.wait(1);
    for (const auto& [card, line] : {std::pair("Bag1", "بدون بازیکن جدید"),
                                     {"Bag2", "احتمال وجود بازیکن جدید"},
                                     {"Bag3", "بازیکن افسانه ای جدید"},
                                     {"Bag4", "بازیکن ایرانی جدید"}})
        EXPECT_THAT(texts(card), Contains(line)) << card;
}

TEST_F(Shop, ACardOfferIsBoughtOnce) {
    home().GoStore();
    shop().node().find("DirectCard")->setActive(true);
    const LocalOfferNode offer = offerSystem().AllOfer.front();
    // The count held before is needed for the comparison, as the offer adds to a card the user
    // already has.
    const int held = user().MyTeam.findPlayer(offer.playerId())->Card;
    session.tap("CardOffer1/Buy");
    session.wait(1);
    session.shot("card_offer");
    session.tap("buy");
    settleAndAgree();
    EXPECT_EQ(user().gem, 500 - offer.Cost);
    // The amount is stored as text in the offer and turned into a number here: holding 3 with an
    // offer of 5 would give 8.
    EXPECT_EQ(user().MyTeam.findPlayer(offer.playerId())->Card, held + offer.Data["Amount"].asInt());
    EXPECT_TRUE(offerSystem().AllOfer.front().Buyed);

    // A click on the tile of a bought offer opens no window, so there is no buy button to find.
    shop().node().getInTree<OfferDirectCard>()->Click();
    session.wait(1);
    EXPECT_FALSE(session.find("buy"));
}

TEST_F(Shop, ThePlayerWindowSellsItsCard) {
    ObjectPooling::ins->implant_buyPlayerWin(
        [](BuyPlayerWin& window) { window.Init(*cardTable().FindPlayer("FRA4"), 400, true, false); });
    session.wait(1);
    session.tap("buyButton");
    settleAndAgree();
    session.shot("bought_player");
    EXPECT_TRUE(user().MyTeam.PlayerInMyTeam("FRA4"));
    EXPECT_EQ(user().gem, 100);
}

// From the list only FRA4 and POL1 qualify as the one star asked for. They are offered in turn,
// and when both have been used the third offer begins again with FRA4.
TEST_F(Shop, APackOffersEachPlayerOnceAndThenStartsAfresh) {
    configure("StarterBagV2_In", R"({"rW_New": {"superStar": 1}, "offerPlayer": ["nobody", "FRA4", "IRI1", "POL1"]})");
    store().erase("BlockOfferUnix");
    StarterPackIco& icon = *home().starterPack_Ico;
    const int builtInUses = cardTable().FindPlayer("FRA4")->SkillCount();
    for (const char* expected : {"FRA4", "POL1", "FRA4"}) {
        icon.InitV2();
        ASSERT_EQ(icon.newPlayers.size(), 1u);
        EXPECT_EQ(icon.newPlayers.front()->id, expected);
        // Changes the offered card on purpose. The check after the loop shows that the entry in
        // the card table kept its own number, so the offer works on a copy.
        icon.newPlayers.front()->AddSkilCount(1);
        // Each round has to run out before the next InitV2, which then starts a new offer instead
        // of going on with the old.
        session.skip(icon.Toend());
        session.wait(2);
        EXPECT_FALSE(icon.node().isActive());
    }
    EXPECT_EQ(cardTable().FindPlayer("FRA4")->SkillCount(), builtInUses);

    // A pack without its product document cannot be sold, so InitV2 hides the icon.
    configure("StarterBag", "null");
    icon.InitV2();
    EXPECT_FALSE(icon.node().isActive());
}

TEST_F(Shop, TheKingsPackHasAStarForEachOfThreePosts) {
    store().erase("BlockOfferUnix");
    home().kingPack_Ico->InitV2();
    session.wait(1);
    session.shot("king_pack");
    std::vector<PlayerPost> posts;
    for (const PlayerPtr& card : home().kingPack_Ico->newPlayers) posts.push_back(card->post);
    // The order is part of the check: WH, then OH, then L, one star each.
    EXPECT_THAT(posts, ElementsAre(PlayerPost::WH, PlayerPost::OH, PlayerPost::L));

    const auto tile = instantiate<OfferStarterPackShop>("OfferStarterPackShop", home().node());
    for (const ShopSKU pack : {ShopSKU::KingBag, ShopSKU::GoldBag}) {
        tile->sku = pack;
        tile->Init();
        // The tile shows just for the pack whose icon is active: only the king's icon was started,
        // so the gold tile hides.
        EXPECT_EQ(tile->node().isActive(), pack == ShopSKU::KingBag);
    }
}

TEST_F(Shop, AnOfferTileShowsOnlyWhatTheUserCanUse) {
    const auto tile = home().NormalPack_Ico.front()->get<NormalPackOffer>();
    const std::string own = user().MyTeam.players.front()->id;
    const std::tuple<LocalOfferType, std::string, bool> cases[] = {{BuyMultiPlayer, own, false},
                                                                   {infinitTec, "FRA4", false},
                                                                   {BuyMultiPlayer, "FRA4", true},
                                                                   {infinitTec, own, true}};
    for (const auto& [type, id, shown] : cases) {
        LocalOfferNode offer;
        offer.Type = type;
        // Three seconds are enough for the loop, which does not wait, and for the one second
        // before the price is read. The four seconds after that carry the tile past its end.
        offer.Endtime = serverNow() + 3;
        offer.Data = Json::object({{"Discount", 50}, {"player", Json::array({Json::object({{"id", id}})})}});
        tile->SetOffer(offer);
        EXPECT_EQ(tile->node().isActive(), shown) << nameOf(type) << id;
    }
    session.wait(1);
    session.shot("local_offer");
    // Belongs to the last case, the one left on the tile: at a discount of 50 the former price is
    // twice the present one, so 19,800 stands for 9,900.
    EXPECT_THAT(session.textsOf("formerPrice"), ElementsAre("19,800   تومان"));
    session.wait(4);
    EXPECT_FALSE(tile->node().isActive());
}

}  // namespace
}  // namespace pertasa

namespace pertasa {
namespace {

TEST_F(Shop, OpeningTheShopRemovesTheLastTilesButNotTheOfferRowsOwnSections) {
    Node& row = *shop().node().findNearest("RootOffer");
    // Three names that belong to the row itself and one that stands for a tile from an earlier
    // opening. All get the same component, so only the name can tell them apart.
    for (const char* name : {"Starter", "Offer_Popup_Windows", "BAG4", "tile"}) {
        row.addChild(name).add<Box>();
    }
    shop().Init();
    session.wait(1);
    std::vector<std::string> left;
    for (const auto& child : row.children()) left.push_back(child->name());
    // Opening the shop adds tiles of its own to the row, so the list is checked for containing
    // these names and not for being equal to them.
    EXPECT_THAT(left, testing::IsSupersetOf({"Starter", "Offer_Popup_Windows", "BAG4"}));
    EXPECT_THAT(left, testing::Not(testing::Contains("tile")));
}

}  // namespace
}  // namespace pertasa
