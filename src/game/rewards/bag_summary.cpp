// The summary of an opened bag, its cards, and the way back to the menu.

#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/back_button.h"
#include "game/frame/badges.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/frame/loading.h"
#include "game/frame/node_helpers.h"
#include "game/frame/sounds.h"
#include "game/menu/main_menu.h"
#include "game/menu/top_menu.h"
#include "game/menu/train_msg.h"
#include "game/modes/friendly_mode.h"
#include "game/modes/story.h"
#include "game/progress/season_ctrl.h"
#include "game/records/ab_tests.h"
#include "game/rewards/adverts.h"
#include "game/rewards/bag_opening.h"
#include "game/rewards/prize_windows.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/shop/shop_menu.h"
#include "game/squad/card_details.h"
#include "game/squad/card_player.h"
#include "game/squad/my_player_menu.h"

namespace pertasa {
namespace {

// Below this many won matches summaryRows returns nothing, and EndOpen goes straight back to the
// menu.
constexpr int kWinsForSummary = 2;
constexpr int kFewestExtraCards = 2, kMostExtraCards = 10;
constexpr float kScrollSeconds = 0.5f;
/// Of the scroll range, what counts as having reached the bottom.
constexpr float kAtTheEnd = 0.02f;

profile& user() {
    return Authorization::INS->user;
}

MainMenu& menu() {
    return *Connector::ins->mainMenu;
}

int userLevel() {
    return UlmoraBackEnd::Ins->CurrentUser.level;
}

// A new player counts too: its row is drawn as a player card, and its click levels the player up.
bool givesDuplicates(const Bag_Gift_View_Node& row) {
    return row.Type == BagGiftType::Card || row.Type == BagGiftType::NewPlayer;
}

/// Each player's duplicates come once, and not at all at the top level.
PrizeRows summaryRows(const PrizeRows& revealed) {
    if (user().userMetaData.WinMatchCount < kWinsForSummary) return {};
    // The key is type and ID together, so a player with both a Card row and a NewPlayer row is
    // listed once for each. The level is read from the team, so each of these rows must name a
    // player who has already been added to it.
    std::set<std::pair<BagGiftType, std::string>> listed;
    return filtered(revealed, [&](const Bag_Gift_View_Node& row) {
        if (!givesDuplicates(row)) return true;
        return listed.emplace(row.Type, row.ID).second && user().MyTeam.findPlayer(row.ID)->level < maxCardLevelUp();
    });
}

}  // namespace

PERTASA_SCRIPT(Bag_EndCard);

void OpenBagWin::EndOpen() {
    // The phase is switched first, so a second call while the summary shows does nothing. Routines
    // and pending calls of the reveal are stopped before the stage is hidden, so that none of them
    // goes on behind the summary.
    if (std::exchange(phase_, Phase::Summary) == Phase::Summary) return;
    stopRoutines();
    cancelCalls();
    const PrizeRows rows = summaryRows(reveals_);
    if (rows.empty()) return Back();

    stage_->setActive(false);
    EndObj->setActive(true);
    for (int i = 0; const Bag_Gift_View_Node& row : rows) {
        const Ref<Bag_EndCard> card = instantiate<Bag_EndCard>("rewards/EndCard", list_->content());
        card->node().setName("Prize (" + std::to_string(i++) + ")");
        // The full prize list goes along because a technique card works out its uses from all the
        // prizes, not just from its own row.
        card->draw(row, AllGift);
    }
    // Position 1 is the top, so the list runs from its last card up to its first.
    tweenNumber(*EndObj, 0, 1, kScrollSeconds, [this](float position) { list_->setPosition(position); });
}

void OpenBagWin::listMoved() {
    // The extra 1 keeps content that is only a rounding step taller than the view from counting as
    // overflow.
    const bool overflows = list_->content().get<Box>()->size().y > list_->box().size().y + 1;
    // Vertically 0 is the bottom.
    moreBelow_->setActive(overflows && list_->position() > kAtTheEnd);
}

void OpenBagWin::scrollDown() {
    tweenScroll(*list_, 0, kScrollSeconds);
}

void OpenBagWin::MoreClick() {
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::BagMorePize, *this, [this] {
        ADSCtrl::ins->open_giftserver("tp", 0);
        giveExtraCards();
    });
}

void OpenBagWin::giveExtraCards() {
    // SumCard / CountCard is a whole-number division, and its result is held between 2 and 10: 45
    // over 3 gives 15 and so 10, while 7 over 5 gives 1 and so 2.
    const BagReward_Card extra{drawOne(user().MyTeam.players)->id,
                               std::clamp(SumCard / CountCard, kFewestExtraCards, kMostExtraCards)};
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("addCard", extra.ToJson().set("cost", 0), this,
                                                   [this, extra](const Reply& reply) {
                                                       endLoading();
                                                       if (!reply.ok()) return showNetworkProblem();
                                                       // The team changes only after the server has
                                                       // accepted, and by the same ID and count that were
                                                       // sent. Hiding the offer then keeps the video from
                                                       // being asked for again from this summary.
                                                       user().MyTeam.ApplayPlayer(extra.id, extra.count);
                                                       videoOffer_->setActive(false);
                                                       extraCards_->drawCard(extra.To_BagGiftViewNode());
                                                   });
}

// Closes the window, shows the screen that directBagType stands for, and then refreshes the parts
// of the menu that the prizes can have changed. EndOpen also comes here directly when there is
// nothing to sum up.
void OpenBagWin::Back() {
    Connector& hub = *Connector::ins;
    destroyNode();
    hub.BackMusic->Play();
    if (hub.trainMsg->ActiveTraingType == OnBoardingType::Bag) hub.trainMsg->endBagTr();
    if (LastBagType != BagType::clock && LastBagType != BagType::action) hub.DrawOfferIco();

    // The order below matters: ActiveUpdatePlayer may show this screen first, and the LevelUp
    // check after it then finds the screen visible and rebuilds it.
    const Ref<UpdatePlayer> myPlayers = menu().myPlayerMenu->UpdateRoot;
    if (directBagType == DirectBagType::Ostani) show(menu().storymode);
    if (ActiveUpdatePlayer) show(myPlayers);
    // Rebuilt only where it is seen: a rebuild also starts the coach's level-up topic, which names this screen.
    if (directBagType == DirectBagType::LevelUp && isShown(myPlayers)) myPlayers->Init();
    if (directBagType == DirectBagType::tour) menu().GoTour();
    if (directBagType == DirectBagType::seasion) show(menu().seasonCtrl);

    menu().friendlyMode->WriteBtnTxt();
    menu().topMenu->UpdateXP();
    menu().CheckMyPlayerNeedAlarm();
    // A shop that is still open is entered anew through GoStore, not left as it stood before the
    // opening.
    if (isShown(hub.shopMenu)) menu().GoStore();
}

void Bag_EndCard::bind(Binder& b) {
    b.field("cardp", cardp);
    b.field("ActionPrizeNode", ActionPrizeNode);
    b.field("SilverCard", SilverCard);
    b.field("picture", picture_);
    b.field("caption", caption_);
    b.field("txtCount", txtCount);
    b.field("price", price_);
    b.field("priceTag", priceTag_);
    b.field("useCaption", useCaption_);
    b.field("Use", Use);
    b.field("UseFree", UseFree);
    b.field("NewPlayerAlarm", NewPlayerAlarm);
    b.action("Click", &Bag_EndCard::Click);
}

// Both draw and drawCard start here, so a card that is drawn again shows none of these parts from
// its last row. The final line turns on the card itself, which matters for one that was hidden
// until now.
void Bag_EndCard::DisbleAll() {
    for (Node* part : {nodeOf(cardp), nodeOf(ActionPrizeNode), nodeOf(SilverCard), nodeOf(txtCount), nodeOf(Use),
                       nodeOf(UseFree), nodeOf(NewPlayerAlarm)})
        part->setActive(false);
    setActive(true);
}

void Bag_EndCard::draw(const Bag_Gift_View_Node& N, const PrizeRows& all) {
    // Kept for the click handlers, and for the redraw that follows a level-up.
    row_ = N;
    DisbleAll();
    if (givesDuplicates(N)) {
        drawPlayer(*user().MyTeam.findPlayer(N.ID));
    } else if (N.Type == BagGiftType::Action) {
        ActionPrizeNode->setActive(true);
        ActionPrizeNode->ShowTechnic(*user().MyTeam.findPlayer(N.ID), techniquesWon(all, N.ID));
    } else if (N.Type == BagGiftType::Item) {
        // The caption key joins ID and amount: an ID of "Logo" with the amount "7" looks up
        // "Logo7". Balls share one fixed caption.
        drawThing("cards/back-silver", pictureOf(N), N.ID == "Ball" ? "توپ" : localized(N.ID + N.Amount));
        // Both wear the item; only a player's level-up has a price.
        useCaption_->setText("استفاده");
        priceTag_->setActive(false);
        Use->setActive(true);
        UseFree->setActive(true);
    } else {
        drawThing("cards/back-gold", pictureOf(N), ExtensionMethods::plus(N.Amount));
    }
}

void Bag_EndCard::drawThing(std::string_view background, const Picture* picture, std::string_view caption) {
    SilverCard->setActive(true);
    SilverCard->setPicture(background);
    picture_->setPicture(picture);
    caption_->setText(caption);
}

// With enough duplicates the card shows the level-up button; without them a Card row shows how
// many were won instead. A NewPlayer row gets its alarm mark and not that count. At the first user
// level button and count both stay off, as DisbleAll left them.
void Bag_EndCard::drawPlayer(const player& card) {
    cardp->setActive(true);
    cardp->Init(card, Card_Player::PlayerCardType::None, false);
    NewPlayerAlarm->setActive(row_.Type == BagGiftType::NewPlayer);
    // At the first user level the coach has yet to explain level-ups.
    if (userLevel() <= 1) return;
    useCaption_->setText("ارتقا");
    priceTag_->setActive(true);
    Use->setActive(card.HaveNeedCard());
    price_->setText(ExtensionMethods::grouped(nextLevelOf(card).LevelUp_Cost));
    txtCount->setActive(!card.HaveNeedCard() && row_.Type == BagGiftType::Card);
    txtCount->setText(ExtensionMethods::times(row_.Amount));
}

void Bag_EndCard::drawCard(const Bag_Gift_View_Node& N) {
    DisbleAll();
    const PlayerPtr card = user().MyTeam.findPlayer(N.ID);
    card->Card = parseInt(N.Amount).value_or(0);
    cardp->setActive(true);
    cardp->Init(*card, Card_Player::PlayerCardType::BagShow, false);
    txtCount->setActive(true);
    txtCount->setText(ExtensionMethods::times(N.Amount));
}

void Bag_EndCard::Click() {
    givesDuplicates(row_) ? LevelUpclick() : wearItem();
}

void Bag_EndCard::wearItem() {
    // An ID that parses to no ShopSKU counts as a ball, and the reply handler likewise puts
    // whatever is neither a logo nor a club kit into ballid.
    const Game_ItemCost won{{parseEnum<ShopSKU>(row_.ID).value_or(ShopSKU::Ball), row_.Amount}, 0, BagType::coin};
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("ChengeItem",
                                                   Json::object({{"item", won.ToJson()}, {"LastKit", "H"}}), this,
                                                   [this, item = won.item](const Reply& reply) {
                                                       endLoading();
                                                       if (!reply.ok()) return showNetworkProblem();
                                                       teamdata& team = user().MyTeam;
                                                       (item.sku == ShopSKU::Logo      ? team.logoid
                                                        : item.sku == ShopSKU::KitClub ? team.homeshirt
                                                                                       : team.ballid) = item.id;
                                                       if (item.sku == ShopSKU::Logo) menu().topMenu->UpdateLogo();
                                                       // Both buttons go once the item is worn; after a
                                                       // failed call they stay, so the user can try again.
                                                       UseFree->setActive(false);
                                                       Use->setActive(false);
                                                   });
}

void Bag_EndCard::LevelUpclick() {
    // A copy taken at the click: the reply handler works out the price, the duplicates and the
    // analytics from the state before the upgrade, even if the team changes meanwhile.
    const player card = *user().MyTeam.findPlayer(row_.ID);
    ABTestHndlr::ins->SendAllTest_DesignEvent("MyPlayer:levelUp-endBag:Click" + std::to_string(card.level));
    // Level, coins and duplicates are checked here in turn, so that a hopeless request is answered
    // without a server call. The server can still refuse, which is why its answers are handled
    // again below.
    if (card.level >= maxCardLevelUp())
        return showMessage("", "بازیکن شما به نهایت سطح خود رسیده است", MsgBoxType::info, this);
    // The key "upcoin" is the one that MsgCallback acts on, by leading to the shop. Messages with
    // an empty key only inform.
    if (user().coin < nextLevelOf(card).LevelUp_Cost)
        return showMessage("upcoin", "سکه شما کم است!", MsgBoxType::question, this);
    if (!card.HaveNeedCard()) return showMessage("", "  کارت شما کم است", MsgBoxType::info, this);

    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "LevelUp", Json::object({{"idplayer", card.id}, {"typePlayer", card.Type}}), this,
        [this, card](const Reply& reply) {
            endLoading();
            // The refusals are words of an accepted call; any other status is the network's.
            if (!reply.ok()) return showNetworkProblem();
            // A "level" in the reply is what marks success. An accepted reply that has neither a
            // level nor one of the known words ends in the network message.
            if (reply.json().has("level")) return onLevelUp(card, reply);
            if (reply.content == "upcoin") return showMessage("upcoin", "سکه شما کم است", MsgBoxType::question, this);
            if (reply.content == "cardneed") return showMessage("", "  کارت شما کم است", MsgBoxType::info, this);
            if (reply.content == "coinneed") return showMessage("", " سکه شما کم است", MsgBoxType::info, this);
            showNetworkProblem();
        });
}

void Bag_EndCard::onLevelUp(const player& before, const Reply& reply) {
    // Cost, duplicates and XP belong to the step that leaves the old level, so they are looked up
    // from `before`; looking them up from `after` would charge for the next step.
    const CardLevelUpData step = nextLevelOf(before);
    ABTestHndlr::ins->SendAllTest_DesignEvent("MyPlayer:levelUp-endBag:Successful" + std::to_string(before.level) +
                                              ":");
    ++user().userMetaData.LevelUpPlayerCount;
    player after = before;
    // The new level is the server's, while the duplicates are counted down here: 25 cards and a
    // step that needs 20 leave 5.
    after.level = reply.json()["level"].asInt();
    after.Card -= step.cardsFor(before.Type);
    user().MyTeam.ApplayPlayer(after);
    // The event is built after ApplayPlayer, so TeamOveral is worked out from the upgraded team,
    // while PlayerLevel is still the level before.
    UlmoraBackEnd::Ins->SendAnalyticEvent(Eventcategory::Evnet,
                                          Json::object({{"IdPlayer", before.id},
                                                        {"PlayerLevel", before.level},
                                                        {"UserLevel", userLevel()},
                                                        {"TeamOveral", user().MyTeam.AVGPlayerLevel()},
                                                        {"Coin", user().coin},
                                                        {"place", "EndBag"}}),
                                          "PlayerLevelup");
    menu().topMenu->addTimingCoin(-step.LevelUp_Cost);

    // The redraw can turn Use on again when the remaining duplicates cover one more level. Use is
    // therefore turned off after it, not before, so that the button goes away after one upgrade.
    draw(row_);
    Use->setActive(false);
    tweenScale(cardp->node(), 1.0f, 0.4f).from(1.25f).ease(Ease::OutBack);
    Connector::ins->PlaySound("level-up");
    menu().topMenu->SetXp(user().xp + step.xpFor(before.Type));
    // The alarm is cleared and then worked out afresh, since another player may still have enough
    // duplicates.
    AlarmHndlr::ins->OffAlarm(AlarmType::PlayerFullCard);
    menu().CheckMyPlayerNeedAlarm();
}

void Bag_EndCard::MsgCallback(const MsgResult& RES) {
    // Only a yes to the "upcoin" question goes on; the other messages need no answer.
    if (RES.Key != "upcoin" || !RES.Result) return;
    // This way out does not pass through OpenBagWin::Back, so the music is started here as well.
    // The shop is opened before its coin section is chosen.
    destroy(node().getAbove<OpenBagWin>());
    Connector::ins->BackMusic->Play();
    menu().GoStore();
    Connector::ins->shopMenu->GoCoin();
    menu().topMenu->backBtn->ChegeStatus(BackBtn::BackType::Home);
}

}  // namespace pertasa
