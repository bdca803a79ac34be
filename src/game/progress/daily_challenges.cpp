/*
 * Runs the daily challenges: two at a time, one about matches and one about points, renewed when
 * their period ends. Init loads the stored record, renews it if needed and draws the window, while
 * update keeps the timer running and renews an expired period. AddCount raises progress and queues
 * lines in TargetCompleteList, in the form that TargetComplete plays as an animation. A click on a
 * finished row claims its gift from the server, then endChallange removes it. The store holds the
 * lasting state and Init reads it back, so changes must be saved before Init runs again.
 */
#include "game/progress/daily_challenges.h"

#include "engine/core/key_value_store.h"
#include "engine/core/prize_tables.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/frame/back_button.h"
#include "game/frame/extension_methods.h"
#include "game/frame/language.h"
#include "game/frame/message_box.h"
#include "game/frame/notifications.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/records/lists.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(DailyChalange);
PERTASA_SCRIPT(DailyChalangeNode);
PERTASA_SCRIPT(DailyChalangeComplet);
PERTASA_SCRIPT(TargetComplete);

namespace {

constexpr std::string_view kStoreKey = "DailyChallange";
constexpr int kOpeningLevel = prizes::kChallengeLevel;

// The tag's number is the index, so the table must keep the order of the enum.
const prizes::ChallengeKind& kindOf(ChallangeTags tag) {
    return prizes::challengeKinds().at(static_cast<std::size_t>(tag));
}

// Used for both reading and writing, so the odd ending of ContinuousSrvPoint stays consistent
// between them.
std::string levelKey(ChallangeTags tag) {
    return "Level_" + nameOf(tag) + (tag == ChallangeTags::ContinuousSrvPoint ? "n" : "");
}

// A template so that it serves the const record in Sava as well as the writable one in Init.
template <class Record>
auto& levelOf(Record& record, ChallangeTags tag) {
    return record.levels.at(static_cast<std::size_t>(tag));
}

// The field names must match those in writeChallenge, or stored progress would be lost on loading.
ChallangeNode readChallenge(const Json& json) {
    return {json["tag"].asEnum<ChallangeTags>(), json["target"].asInt(), json["count"].asInt(),
            json["giftType"].asString(), json["gift"].asInt()};
}

Json writeChallenge(const ChallangeNode& c) {
    return Json::object(
        {{"tag", c.tag}, {"target", c.target}, {"count", c.count}, {"giftType", c.giftType}, {"gift", c.gift}});
}

std::string taskText(const ChallangeNode& challenge) {
    using enum ChallangeTags;
    if (challenge.tag == PlayMatch) return fmt::format("{} مسابقه انجام بده ", challenge.target);
    const bool toPlay = challenge.tag == PlayMatchStage2 || challenge.tag == PlayMatchStage3;
    return fmt::format("{} {}{}", challenge.target, localized(nameOf(challenge.tag)),
                       toPlay ? " انجام بده  " : " بدست بیارید ");
}

/// The server takes the amount as "type". The gift panel pays only coins.
void claim(Json body, int amount, bool withGems, const Component& owner, std::function<void()> onPaid) {
    body.set("id", user().id).set("type", amount);
    requestWithOverlay("ChallangeComplete", body, owner, [withGems, onPaid = std::move(onPaid)](const Reply& reply) {
        // On failure nothing is credited and onPaid does not run, so the gift can be claimed
        // again.
        if (!reply.ok()) return showNetworkProblem("notapplay");
        const Json paid = Json::parse(reply.content);
        topBar().addTimingCoin(paid["coin_gift"].asInt());
        if (withGems) topBar().addTimingGem(paid["gem_gift"].asInt());
        onPaid();
    });
}

}  // namespace

void Challange::Init() {
    const Json stored = Json::parse(store().getString(kStoreKey, "null"));
    // Without a stored record the parsed value is null, IsFull becomes false and the other fields
    // stay untouched. Sava writes "nextTime" each time, so a saved record counts as full.
    IsFull = stored.has("nextTime");
    if (!IsFull) return;
    nextTime = stored["nextTime"].asInt();
    level = stored["level"].asInt();
    LastCat = stored["LastCat"].asInt();
    allChallange = readList(stored["allChallange"], readChallenge);
    for (const auto tag : enumValues<ChallangeTags>()) levelOf(*this, tag) = stored[levelKey(tag)].asInt();
}

void Challange::Sava() const {
    Json stored = Json::object(
        {{"level", level}, {"nextTime", nextTime}, {"allChallange", Json::arrayOf(allChallange, writeChallenge)}});
    for (const auto tag : enumValues<ChallangeTags>()) stored.set(levelKey(tag), levelOf(*this, tag));
    store().setString(kStoreKey, stored.set("LastCat", LastCat).dump());
}

void Challange::ResetNode(ChallangeTags tag) {
    for (ChallangeNode& challenge : allChallange) {
        // A complete challenge keeps its count, so its gift can still be claimed.
        if (challenge.tag == tag && !challenge.IsComplete()) challenge.count = 0;
    }
    Sava();
}

void DailyChalange::bind(Binder& b) {
    b.field("Timer", Timer);
    b.field("Alarm", Alarm);
    b.field("Root", Root);
    b.field("rootWin", rootWin);
    b.field("Empity", empty_);
    b.value("challengeResetTime", challengeResetTime);
    b.value("Active", Active);
    b.action("Init", &DailyChalange::Init);
    b.action("Show", &DailyChalange::Show);
    b.action("Close", [this] { rootWin->setActive(false); });
}

int DailyChalange::GetValue(ChallangeTags Type, int lev) {
    return ExtensionMethods::ZeroPick(kindOf(Type).targets, lev);
}

int DailyChalange::GetGiftValue(ChallangeTags Type, int lev) {
    return ExtensionMethods::ZeroPick(kindOf(Type).gifts, lev);
}

// inTime also gates update(), so below the opening level, or when not Active, the timer stands
// still. A first period starts quietly, while one that ran out since the last visit also opens the
// window.
void DailyChalange::Init() {
    InWork = userLevel() >= kOpeningLevel;
    inTime = InWork && Active;
    if (!inTime) return;
    MyChallange.Init();
    if (!MyChallange.IsFull) {
        reset();
    } else if (MyChallange.nextTime <= serverNow()) {
        NewChallane();
        Show();
    }
    ShowWin();
    // Comes after the branches above because Show switches the alarm off.
    if (std::ranges::any_of(MyChallange.allChallange, &ChallangeNode::IsComplete)) Alarm->setActive(true);
}

void DailyChalange::NewChallane() {
    using enum ChallangeTags;
    Alarm->setActive(true);
    // A late renewal stays on the grid of the earlier periods.
    const int late = MyChallange.nextTime == 0 ? 0 : (serverNow() - MyChallange.nextTime) % challengeResetTime;
    // With a period of 100, an end at 1000 and the time now 1230, the renewal is 30 late, so the
    // next end is 1230 + 70 = 1300. A nextTime of 0 starts a full period now. The clamp stops an
    // early renewal from lasting longer than one period.
    MyChallange.nextTime = serverNow() + std::clamp(challengeResetTime - late, 0, challengeResetTime);
    const auto forMatches =
        drawOne(std::vector{PlayMatch, PlayMatchStage2, PlayMatchStage3, Win, ContinuousWin, WinStage2, WinStage3});
    const auto forPoints = drawOne(std::vector{Point, SpkPoin, SrvPoint, BlkPoint, ContinuousSrvPoint});
    // Challenges left from the old period are dropped, even if complete and unclaimed.
    MyChallange.allChallange.clear();
    for (const ChallangeTags tag : {forMatches, forPoints}) {
        // The level of each kind picks its target and gift. AddCount raises it on completion, so
        // it carries over to later periods.
        const int level = levelOf(MyChallange, tag);
        MyChallange.allChallange.push_back(
            {tag, GetValue(tag, level), 0, kindOf(tag).currency, GetGiftValue(tag, level)});
    }
    MyChallange.Sava();
    inTime = true;
    NotificationHndlr::InitLunchNotification();
    ShowWin();
}

void DailyChalange::update() {
    if (!inTime) return;
    Timer->setText(ExtensionMethods::IntToShortTime(MyChallange.nextTime - serverNow()));
    // A period that ends while the game runs is renewed without opening the window, unlike in
    // Init.
    if (MyChallange.nextTime <= serverNow()) NewChallane();
}

void DailyChalange::Show() {
    Alarm->setActive(false);
    topBar().backBtn->ChegeStatus(BackBtn::BackType::Home);
    ShowWin();
    rootWin->setActive(true);
}

void DailyChalange::ShowWin() {
    // Rows hold copies of their challenge, so they are rebuilt rather than updated.
    Root->destroyChildren();
    for (const ChallangeNode& challenge : MyChallange.allChallange) {
        instantiate<DailyChalangeNode>("progress/ChallengeRow", *Root)->Draw(challenge);
    }
    empty_->setActive(MyChallange.allChallange.empty());
}

void DailyChalange::reset() {
    // Marks that there is no earlier period to align with, so the new one runs its full length.
    MyChallange.nextTime = 0;
    NewChallane();
}

void DailyChalange::endChallange(ChallangeTags t) {
    std::erase_if(MyChallange.allChallange, [t](const ChallangeNode& challenge) { return challenge.tag == t; });
    // Init reads the record back from the store, so without saving first the claimed challenge
    // would return.
    MyChallange.Sava();
    Init();
}

void DailyChalange::AddCount(ChallangeTags tag, int Count) {
    const auto challenge = std::ranges::find(MyChallange.allChallange, tag, &ChallangeNode::tag);
    // A complete challenge takes no more counts, which also keeps its level from rising twice.
    if (Count <= 0 || challenge == MyChallange.allChallange.end() || challenge->IsComplete()) return;
    // One line gathers the additions to a kind: `prev` keeps the count from before the first and
    // `now` runs on. At 2 of 5, adding 1 and then 2 leaves prev 2, now 5 and max 5.
    auto line = std::ranges::find(TargetCompleteList, nameOf(tag), &TargetComplateNode::txt);
    if (line == TargetCompleteList.end()) {
        line = TargetCompleteList.insert(line, {nameOf(tag), challenge->count, challenge->count, challenge->target});
    }
    line->now += Count;
    challenge->count += Count;
    if (challenge->IsComplete()) {
        Alarm->setActive(true);
        ++levelOf(MyChallange, tag);
    }
    MyChallange.Sava();
}

void DailyChalangeNode::bind(Binder& b) {
    b.field("txt", txt);
    b.field("txt2", txt2);
    b.field("count", count);
    b.field("Gift", Gift);
    b.field("GiftPic", GiftPic);
    b.field("Tik", Tik);
    b.field("Btn", Btn);
    b.field("Bar", Bar);
    b.action("Click", &DailyChalangeNode::Click);
}

void DailyChalangeNode::Draw(const ChallangeNode& Node) {
    Myn = Node;
    txt->setText(localized(nameOf(Myn.tag)));
    txt2->setText(taskText(Myn));
    count->setText(fmt::format("{}/{}", Myn.count, Myn.target));
    // A count of 2 of 5 fills the bar to 0.4. The lower bound of 1 avoids dividing by a target of
    // 0.
    Bar->setValue(static_cast<float>(Myn.count) / static_cast<float>(std::max(1, Myn.target)));
    Tik->setActive(Myn.IsComplete());
    Btn->setInteractable(Myn.IsComplete());
    Gift->setNumber(Myn.gift);
    GiftPic->setPicture(Myn.giftType == "Coin" ? "icons/coin" : "icons/gem");
}

void DailyChalangeNode::Click() {
    if (!Myn.IsComplete()) return;
    // The callback captures the window and a copy of the tag instead of the row, because
    // endChallange leads to ShowWin, which destroys the rows. The window may be absent, hence its
    // test.
    claim(Json::object({{"cont", Myn.giftType}}), Myn.gift, true, *this,
          [window = node().getAbove<DailyChalange>(), tag = Myn.tag] {
              if (window) window->endChallange(tag);
          });
}

void DailyChalangeComplet::bind(Binder& b) {
    b.field("Gift", Gift);
    b.action("GetGift", &DailyChalangeComplet::GetGift);
}

void DailyChalangeComplet::Draw(const ChallangeNode& Node) {
    // Remembered for GetGift, which claims this amount.
    Giftcount = Node.gift;
    Gift->setNumber(Giftcount);
    setActive(true);
}

void DailyChalangeComplet::GetGift() {
    // The panel closes only after payment, so a failed request leaves it open for another try.
    claim(Json::object(), Giftcount, false, *this, [this] { setActive(false); });
}

void TargetComplete::bind(Binder& b) {
    b.field("card", card_);
    b.field("Name", name_);
    b.field("Value", value_);
    b.field("Bar", bar_);
}

void TargetComplete::Show(std::vector<TargetComplateNode> A) {
    // Ends an earlier run first, or two routines would move the same card at once.
    stopRoutines();
    startRoutine(play(std::move(A)));
}

// Takes the list by value, as the routine goes on after Show has returned and needs its own copy.
// Each line pops up, counts and shrinks away before the next begins; an empty list just hides the
// card.
Routine TargetComplete::play(std::vector<TargetComplateNode> All) {
    card_->setActive(true);
    for (const TargetComplateNode& line : All) {
        const auto showValue = [&](int value) {
            bar_->setValue(static_cast<float>(value) / static_cast<float>(std::max(1, line.max)));
            value_->setText(fmt::format("{}/{}", value, line.max));
        };
        tweenScale(*card_, 1.0f, 0.3f).from(0.0f).ease(Ease::OutBack);
        name_->setText(localized(line.txt));
        showValue(line.prev);
        co_await seconds(0.7f);
        // Counts up by one each half second and stops at the target. With prev 2, now 6 and max 5
        // it shows 2, 3, 4 and 5. If now is not above prev, the value stands still.
        for (int value = line.prev; value < std::min(line.now, line.max);) {
            co_await seconds(0.5f);
            showValue(++value);
        }
        co_await seconds(1);
        tweenScale(*card_, 0.0f, 0.3f);
        co_await seconds(0.7f);
        co_await nextFrame();
    }
    card_->setActive(false);
}

}  // namespace pertasa
