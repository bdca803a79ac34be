/*
 * Keeps the user's bags in their slots and carries out taking them, starting their timers and
 * opening them, and also opens bags that are given directly without a slot. Prizes are rolled on
 * the device, sent along in the request, and credited only in the handler of an accepted reply.
 * AllMyReward is the shared state: the handlers change it and then call Draw, so that the slots
 * follow. When adding or opening fails without a clear refusal, a repeat is stored in repeats_,
 * and MsgCallback runs it once the user agrees.
 */
#include "game/rewards/bag_system.h"

#include "engine/core/prize_tables.h"
#include "engine/core/strings.h"
#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "engine/ui/input.h"
#include "game/frame/connector.h"
#include "game/frame/language.h"
#include "game/frame/loading.h"
#include "game/frame/notifications.h"
#include "game/frame/object_pooling.h"
#include "game/menu/main_menu.h"
#include "game/menu/train_msg.h"
#include "game/records/ab_tests.h"
#include "game/records/draws.h"
#include "game/records/lists.h"
#include "game/records/local_data.h"
#include "game/rewards/bag_information.h"
#include "game/rewards/bag_slots.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"
#include "game/shop/shop_menu.h"

namespace pertasa {
namespace {

constexpr int kStandardSeconds = prizes::kSlotBagSeconds;
/// Slot bags hold technique uses from this many wins on.
constexpr int kWinsForTechniques = 3;

profile& user() {
    return Authorization::INS->user;
}

int userLevel() {
    return UlmoraBackEnd::Ins->CurrentUser.level;
}

// Does nothing outside the bag topic, so callers need not check for it.
void reportInBagLesson(std::string_view step) {
    if (Connector::ins->trainMsg->ActiveTraingType == OnBoardingType::Bag)
        ABTestHndlr::ins->SendAllTest_OnboardingEvent(step);
}

// A clock bag pays by the level stored in it: taken at level 4 and opened at user level 6, it
// still reads level 4. The kinds bag1 to bag3 follow the user's present level, and the rest read
// level 1. The range test needs bag1 to bag3 to stay next to each other in BagType.
int prizeLevelOf(const Bag_RW& bag) {
    if (bag.Type == BagType::clock) return bag.baglevel;
    return bag.Type >= BagType::bag1 && bag.Type <= BagType::bag3 ? userLevel() : 1;
}

BagContents rollSlotBag(const bag_prize_Node& prize, BagType type) {
    BagContents contents = rollContents(prize);
    // Dropped before the request body is built, so the server is sent the same contents that are
    // later credited and shown.
    if (user().userMetaData.WinMatchCount < kWinsForTechniques) contents.actions.clear();
    if (type != BagType::clock) return contents;
    if (const Game_ItemCost* item = LocalDataCtrl::ins->ItemCostCtrl.GetFoBag(type)) contents.items.push_back(*item);
    return contents;
}

/// Superstar duplicates are of no use without a superstar, so the first such bag brings one.
PlayerPtr firstSuperStar(const bag_prize_Node& prize) {
    if (prize.rW_maxCard_superStar_UP <= 0 || user().MyTeam.FindRarityCount(CardType::SuperStar) > 0) return nullptr;
    const std::vector<std::string_view> stars(prizes::kFirstSuperStars.begin(), prizes::kFirstSuperStars.end());
    // The type is changed on a copy, so the shared card table keeps its own entry. ReCalc comes
    // after the change because it has to work with the new type.
    PlayerPtr star = cardTable().FindPlayer(drawOne(stars))->copy();
    star->Type = CardType::SuperStar;
    star->ReCalc();
    return star;
}

Json openingBody(const BagContents& contents, int place, BagType type, int cost) {
    return contents.toJson().set("place", place).set("bag_type", type).set("cost", cost);
}

}  // namespace

PERTASA_SCRIPT(Bag_Reward_System);

Bag_Reward_System& bags() {
    return *Connector::ins->bag_Reward_System;
}

// Replaces the whole list with the given one. An element of an unknown kind is left out, so its
// place counts as free.
void Bag_Reward_System::Init(const Json& J) {
    AllMyReward.clear();
    for (const Json& element : J) {
        if (Bag_RW bag; bag.FromJson(element)) AllMyReward.push_back(bag);
    }
    anim = Connector::ins->MenuRoot->getInTree<BagGiveAnim>(Search::All);
    Draw();
}

void Bag_Reward_System::Draw() const {
    for (const Ref<Bag_Ico>& slot : Connector::ins->MenuRoot->getAllInTree<Bag_Ico>(Search::All))
        slot->Draw(bagAt(slot->Num));
}

// Null for an empty place, which Bag_Ico::Draw shows as the empty slot. The pointer leads into
// AllMyReward, so it must not be kept across a change of that list.
const Bag_RW* Bag_Reward_System::bagAt(int place) const {
    const auto bag = std::ranges::find(AllMyReward, place, &Bag_RW::Place);
    return bag == AllMyReward.end() ? nullptr : &*bag;
}

// The lowest empty place, or kNoPlace when all the slots are taken.
int Bag_Reward_System::FindFreePlace() const {
    for (int place = 0; place < kSlots; ++place) {
        if (!bagAt(place)) return place;
    }
    return Bag_RW::kNoPlace;
}

std::vector<int> Bag_Reward_System::runningTimers() const {
    std::vector<int> ends;
    for (const Bag_RW& bag : filtered(AllMyReward, &Bag_RW::isStarted)) ends.push_back(bag.EndUnix);
    return ends;
}

// Returns a bag at kNoPlace when there is no clock table or no free slot. Otherwise the bag is
// returned before the server has answered; it joins AllMyReward only when the request is accepted.
Bag_RW Bag_Reward_System::Take_ONE_BAG(int Time, bool ShowFirst) {
    const auto table = Bag_IN::FindBag(BagType::clock);
    if (!table || FindFreePlace() == Bag_RW::kNoPlace) return {};
    // A Time of 0 or less means the standard length. The level is capped at the length of the coin
    // list: with 10 entries, a user at level 14 gets a level 10 bag.
    const Bag_RW bag{.Len = Time > 0 ? Time : kStandardSeconds,
                     .Place = FindFreePlace(),
                     .baglevel = std::clamp(userLevel(), 0, static_cast<int>(table->rW_Coin_UP.size()))};
    AddBag(bag, ShowFirst);
    return bag;
}

void Bag_Reward_System::AddBag(const Bag_RW& MyR, bool ShowFirst) {
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "addBag", Json::object({{"bag", MyR.ToJson()}}), this, [=, this](const Reply& reply) {
            endLoading();
            if (!reply.ok()) return offerRepeat("retry", [=, this] { AddBag(MyR, ShowFirst); });
            // Keeps a place from holding two bags, for example if the list was loaded again while
            // the request ran.
            if (!bagAt(MyR.Place)) AllMyReward.push_back(MyR);
            Draw();
            // Without ShowFirst the bag waits in rr until playPendingFlyIn is called. There is
            // room for one, so a later bag replaces one that has not flown yet.
            if (anim) anim->rr = MyR;
            if (ShowFirst) playPendingFlyIn();
        });
}

void Bag_Reward_System::playPendingFlyIn() const {
    if (anim) anim->StartAnim();
}

void Bag_Reward_System::SelectPlace(int ID) {
    const Bag_RW* bag = bagAt(ID);
    if (!bag) return;
    // A started bag goes to OpenBag at no cost, and OpenBag decides whether its time has run out.
    if (bag->isStarted()) {
        reportInBagLesson("49-Bag1_Open");
        return OpenBag(ID, bag->Type, 0);
    }
    reportInBagLesson("47-Bag1_Start");
    const auto isTicking = [](const Bag_RW& other) { return other.isStarted() && other.secondsLeft() > 0; };
    // The popup is told that the bag may start only if no other timer is running. A bag that is
    // ready but unopened has 0 seconds left and does not count.
    showInformation(ID, std::ranges::none_of(AllMyReward, isTicking));
}

void Bag_Reward_System::showInformation(int place, bool forStart) const {
    // The popup is handed a copy of the bag, so it does not depend on the list staying as it is.
    ObjectPooling::ins->implant_Bag_inf([bag = *bagAt(place), forStart](BagInf& popup) { popup.Draw(bag, forStart); });
}

void Bag_Reward_System::StartBag_CallBack(int ID) {
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "startBag", Json::object({{"place", ID}}), this, [this, ID](const Reply& reply) {
            endLoading();
            if (!reply.ok()) return showMessage("", localized("MSG_networkproblem"), MsgBoxType::info, this);
            // Searched for again here, since the list may have changed while the request ran. Both
            // times are set from the server's clock: a start at 5000 with a Len of 10800 ends at
            // 15800.
            const auto bag = std::ranges::find(AllMyReward, ID, &Bag_RW::Place);
            if (bag == AllMyReward.end()) return;
            bag->StartUnix = serverNow();
            bag->EndUnix = bag->StartUnix + bag->Len;
            Draw();
            NotificationHndlr::InitLunchNotification();
        });
}

void Bag_Reward_System::OpenBag(int ID, BagType bag_type, int Cost) {
    const Bag_RW* bag = bagAt(ID);
    if (!bag) return;
    if (user().gem < Cost) {
        return showMessage("upgem", "یاقوت شما کم است\n" + localized("BuyingMonitization"), MsgBoxType::question, this,
                           false);
    }
    // A cost above 0 skips the wait. For a bag that was never started secondsLeft is its whole
    // length, so that one cannot be opened at no cost either.
    if (bag_type == BagType::clock && Cost == 0 && bag->secondsLeft() > 0) return showInformation(ID, false);
    const auto prize = Bag_IN::FindBagAndLvl(bag_type, prizeLevelOf(*bag));
    if (!prize) return;

    // A repeat sends the same roll, so that the device gets what the server paid if only the reply was lost.
    const BagContents contents = rollSlotBag(*prize, bag_type);
    sendOpening(openingBody(contents, ID, bag_type, Cost), "openbag", [=, this](const Json&) {
        // The handler finds the bag by its place and does not use the `bag` pointer, which may no
        // longer be valid by then.
        std::erase_if(AllMyReward, [&](const Bag_RW& other) { return other.Place == ID; });
        Draw();
        showOpenedBag(contents.credit(std::max(Cost, 0)), bag_type);
    });
}

void Bag_Reward_System::OpenDirectBag(BagType bag_type, int BagLvl, int Cost, DirectBagType type, int Alt_ID,
                                      OnOpened onOpened) {
    OpenDirectBag(bag_type, BagLvl, Cost, nullptr, type, Alt_ID, std::move(onOpened));
}

void Bag_Reward_System::OpenDirectBag(BagType bag_type, int BagLvl, int Cost, PlayerPtr newPlayer, DirectBagType type,
                                      int Alt_ID, OnOpened onOpened) {
    const auto prize = Bag_IN::FindBagAndLvl(bag_type, BagLvl);
    if (!prize) return endLoading();
    BagContents contents = rollContents(*prize);
    if (PlayerPtr star = firstSuperStar(*prize)) newPlayer = std::move(star);
    if (newPlayer) {
        contents.addNewPlayer(*newPlayer);
        contents.newPlayer->level = 1;
    }
    sendDirect(contents, {bag_type, type, Alt_ID, std::move(onOpened), Cost});
}

// The new player is the caller's if one is given, else the first superstar, else, with NewPlayer
// above 0, one promised by the direct bag's table. Without any of these the bag holds just its
// rolled contents.
void Bag_Reward_System::OpenDirectBag_WithGift(const bag_prize_Node& bag_prize, PlayerPtr newPlayer, DirectBagType type,
                                               int Alt_ID, OnOpened onOpened) {
    BagContents contents = rollContents(bag_prize);
    // The superstar duplicates of a club that has no superstar would reach nobody.
    if (!newPlayer) newPlayer = firstSuperStar(bag_prize);
    if (!newPlayer && bag_prize.NewPlayer > 0) newPlayer = GetPlayerForBag(BagType::direct);
    if (newPlayer) contents.addNewPlayer(*newPlayer);
    sendDirect(contents, {BagType::direct, type, Alt_ID, std::move(onOpened)});
}

// This form adds no new player, costs nothing and calls nobody back.
void Bag_Reward_System::OpenDirectBag_WithGift(BagType bag_type, const bag_prize_Node& bag_prize, DirectBagType type) {
    sendDirect(rollContents(bag_prize), {bag_type, type, 0, {}});
}

// A direct bag sits in no slot, so the body carries kNoPlace and AllMyReward is left alone. The
// caller's onOpened runs last, after the prizes are credited and the opening is shown.
void Bag_Reward_System::sendDirect(const BagContents& contents, const DirectOpening& opening) {
    Json body = openingBody(contents, Bag_RW::kNoPlace, opening.bagType, opening.cost);
    body.set("DirectBagType", opening.giver).set("Alt_ID", opening.altId);
    sendOpening(body, "OpenDirectBag", [contents, opening](const Json& reply) {
        const bool isReadyMade = opening.bagType == BagType::direct;
        PrizeRows rows = contents.credit(opening.cost);
        if (opening.cost > 0)
            analytics::resourceEvent(analytics::Flow::Sink, "Gem", static_cast<float>(opening.cost), "Bag", "Reward");
        if (isReadyMade && contents.newPlayer) Connector::ins->ShowNewPlayersVisual({contents.newPlayer});
        showOpenedBag(std::move(rows), isReadyMade ? BagType::MegaBag : opening.bagType, opening.giver);
        if (opening.onOpened) opening.onOpened(reply);
    });
}

void Bag_Reward_System::sendOpening(const Json& body, const std::string& retryKey, const OnOpened& onAccepted) {
    menuLoading().StartLoading();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("openBag", body, this, [=, this](const Reply& reply) {
        // Only a JSON object counts as acceptance. Refusals arrive as bare words with a good
        // status too, so the status alone does not decide. A reply that is neither offers to send
        // the same body again.
        if (reply.ok() && reply.json().isObject()) return onAccepted(reply.json());
        endLoading();
        if (reply.ok() && reply.content == "GemNeed") {
            showMessage("neddeGEM", localized("msg_gem_nedded"), MsgBoxType::question, this);
        } else if (reply.ok() && reply.content == "faild") {
            showMessage("", "تراکنش شما جعلی تشخیص داده شده است.در صورت بروز اشتباه با پشتیبانی تماس بگیرید",
                        MsgBoxType::info, this);
        } else {
            offerRepeat(retryKey, [=, this] { sendOpening(body, retryKey, onAccepted); });
        }
    });
}

void Bag_Reward_System::offerRepeat(const std::string& key, std::function<void()> repeat) {
    // One repeat is kept for each key, and a newer one replaces the older.
    repeats_[key] = std::move(repeat);
    showMessage(key, localized("MSG_networkproblem"), MsgBoxType::info, this);
}

void Bag_Reward_System::MsgCallback(const MsgResult& RES) {
    // The repeat is taken out before it runs, because one that fails again stores itself under the
    // same key. Declining the message drops it as well.
    const auto repeat = repeats_.extract(RES.Key);
    if (!RES.Result) return;
    if (repeat) return repeat.mapped()();
    if (RES.Key == "upgem" || RES.Key == "neddeGEM") {
        Connector::ins->mainMenu->GoStore();
        Connector::ins->shopMenu->GoGem();
    }
}

// Gives at most one player, of the first kind in the list whose count is above 0: counts of 0, 2
// and 1 give one Professional. Null for a clock bag, for a missing table and when no count is
// above 0.
PlayerPtr Bag_Reward_System::GetPlayerForBag(BagType bag_type) {
    const auto table = bag_type == BagType::clock ? std::nullopt : Bag_IN::FindBag(bag_type);
    if (!table) return nullptr;
    const std::pair<CardType, int> promised[] = {{CardType::Regular, table->rW_NewRegularCard},
                                                 {CardType::Professional, table->rW_NewProfessionalCard},
                                                 {CardType::SuperStar, table->rW_NewSuperStarCard}};
    for (const auto& [type, count] : promised) {
        if (count <= 0) continue;
        PlayerPtr card = cardTable().GetOnePlayerWithCardType(user().MyTeam.playerIds(), PlayerPost::none, type);
        // If the card table has nobody of the promised kind, the search ends with null and does
        // not move on to the next kind.
        if (!card) break;
        card->level = 1;
        card->ReCalc();
        return card;
    }
    return nullptr;
}

/// For developers: the key H plays an opening, and gives nothing.
void Bag_Reward_System::update() {
    if (!UlmoraBackEnd::Ins->TestMode || !input().wasReleased(Key('h'))) return;
    // Takes the rows straight from the roll, without the credit call and the server request that a
    // real opening goes through.
    showOpenedBag(rollContents({.rW_Gem_UP = 20, .rW_Coin_UP = 10, .rW_maxCard_UP = 20, .rW_maxAction_UP = 30}).rows(),
                  BagType::clock);
}

}  // namespace pertasa
