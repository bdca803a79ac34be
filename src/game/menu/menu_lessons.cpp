// What the coach says in the menus, and in which order.

#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "game/frame/object_pooling.h"
#include "game/menu/down_menu.h"
#include "game/menu/menu_access.h"
#include "game/menu/train_msg.h"
#include "game/modes/friendly_mode.h"
#include "game/progress/team_name.h"
#include "game/records/ab_tests.h"
#include "game/squad/card_details.h"
#include "game/squad/card_player.h"
#include "game/squad/first_squad.h"
#include "game/squad/my_player_menu.h"

namespace pertasa {

using namespace menus;
using enum OnBoardingType;

namespace {

// In milliseconds, as BagPart1 takes them; the hand's delay below is in seconds, as callAfterReal
// takes them.
constexpr int kBagDelayAtLoginMs = 500;
constexpr float kBagHandDelay = 1;
constexpr float kPointingDown = 180;

void report(std::string_view step) {
    ABTestHndlr::ins->SendAllTest_OnboardingEvent(step);
}

// Looks the slot up by name on each call and dereferences the result, so a node called "Bag (0)"
// has to exist by the time the hand is sent there.
Node& firstBagSlot() {
    return *world().find("Bag (0)");
}

}  // namespace

// A squad that has players ends the check at once. For an empty one the lesson waits for the
// callback of InitForCompleteTeam, and wins() is read at that moment, not now. whileAlive ties the
// callback to the life of this object.
void TrainMsg::Check() {
    if (!user().MyTeam.players.empty()) return;
    FirstSelectPlayer::ins()->InitForCompleteTeam(whileAlive([this] { stepForWins(wins()); }));
}

// Picks the lesson by the number of wins: 0 starts the welcome, 3 the block lesson, 5 the bag.
// From 6 on nothing starts.
void TrainMsg::stepForWins(int wins) {
    switch (wins) {
        case 0: return HelloAndWelcome();
        case 1: return PassTutorial();
        case 2: return SpackTutorial();
        case 3: return BlockTutorial();
        case 4: return SetNamePart2();
        case 5: return BagPart1(kBagDelayAtLoginMs);
        default: return;
    }
}

// Builds the callback for the last message before a match. It keeps a string_view and not a copy
// of the text, so closingStep must outlive the message; the callers here pass literals.
TrainMsg::Callback TrainMsg::thenToMatch(std::string_view closingStep) {
    return [this, closingStep] {
        report(closingStep);
        HandForFrindlyBtn();
    };
}

// Builds the common end of a lesson: the sign goes, the topic is recorded as complete and
// ActiveTraingType is free again. The handlers pass it to their last message, while endBagTr runs
// it at once.
TrainMsg::Callback TrainMsg::thenFinish(OnBoardingType topic) {
    return [this, topic] {
        sign->setActive(false);
        SetComplate(topic);
        ActiveTraingType = none;
    };
}

// The main page comes first, since the hand's target lies there. The target is the parent of the
// label, so the hand marks the button and not just its text.
void TrainMsg::HandForFrindlyBtn() {
    home().GoMain();
    pointAt(*home().friendlyMode->txt->node().parent(), 0, "Mask-MatchBtn");
}

void TrainMsg::Invite_Win() {
    report("2-Invite_Show");
    HelloAndWelcome();
}

// The second message opens from the callback of the first, so "3-HiMsg_Close" is reported after
// both have been closed, not after the first.
void TrainMsg::HelloAndWelcome() {
    HideHand();
    report("2-HiMsg_Show");
    ShowMSGAction("سلام، من کیان هستم\nدستیار شما در پرتاسا", "خوش امدی", [this] {
        ShowMSGAction("قراره با هم بهترین تیم رو بسازیم \n آماده ای برای تمرین", "شروع ماجراجویی",
                      thenToMatch("3-HiMsg_Close"));
    });
}

void TrainMsg::PassTutorial() {
    HideHand();
    report("11-PassTutorialMsg_Show");
    ShowMSGAction("حرکت بعدی پاس\nآماده ای چندتا پاس عالی بدیم", "آموزش پاس", thenToMatch("12-PassTutorialMsg_Close"));
}

// Two messages share one pair of reports: step 21 goes out before the first and step 22 after the
// second.
void TrainMsg::SpackTutorial() {
    HideHand();
    report("21-SpackTutorialMsg_Show");
    ShowMSGAction("رسیدیم به هیجانی ترین بخش والیبال \n بریم چند تا اسپک قوی بزنیم", "آموزش اسپک", [this] {
        ShowMSGAction("بریم بهت بگم چجوری \n با یک حمله درست و اسپک دقیق امتیاز بگیری", "حمله و اسپک",
                      thenToMatch("22-SpackTutorialMsg_Close"));
    });
}

void TrainMsg::BlockTutorial() {
    HideHand();
    report("31-BlockTutorialMsg_Show");
    ShowMSGAction("آفرین. خیلی پیشرفت کردی \n بریم برای آخرین حرکت والیبال", "دفاع",
                  thenToMatch("32-BlockTutorialMsg_Close"));
}

// Leads to the naming window instead of a match. The coach's words about the chosen name are in
// SetNamePart2, which stepForWins starts at 4 wins.
void TrainMsg::SelectTeam_Part1() {
    HideHand();
    report("39-GoodTeamMsg_Show");
    ShowMSGAction("حالا وقتشه برای تیم یه اسم شگفت انگیز انتخاب کنی", "انتخاب اسم", CoachEmotion::Coach_Ok, [] {
        report("40-GoodTeamMsg_Close");
        ObjectPooling::ins->implant_SetTeamName([](SetTeamName& window) { window.Init(true); });
    });
}

void TrainMsg::SetNamePart2() {
    ShowMSGAction("آفرین اسم جالبی بود \n آماده ای بریم برای یک مسابقه چالشی؟", "نام تیم",
                  [this] { HandForFrindlyBtn(); });
}

void TrainMsg::SelectTeam_Part2() {
    HideHand();
    report("19-SelPlayerMsg_Show");
    ShowMSGAction(" استعداد یاب ها در هر پست 2 بازیکن پیشنهاد دادن \nبهترین ها رو برای تیمت انتخاب کن", [] {
        report("20-SelPlayerMsg_Close");
        ObjectPooling::ins->implant_ShowFirstPlayer([](FirstSelectPlayer& window) { window.Init(); });
    });
}

void TrainMsg::BagPart1(int delay) {
    HideHand();
    // The cast keeps the fraction: 500 gives 0.5 seconds, where an integer division would give 0.
    world().callAfterReal(static_cast<float>(delay) / 1000, whileAlive([this] {
                              // Asked after the delay, so a bag opened in the meantime counts.
                              // Such a user skips the bag lesson and goes on to levelling up.
                              if (user().userMetaData.OpenBagCount > 0) return Levelup_ShowHand();
                              ActiveTraingType = Bag;
                              report("46-Bag1Msg_Show");
                              ShowMSGAction("با این برد جایزه ساعتی دریافت کردی بریم بازش کنیم", "جایزه ساعتی", [this] {
                                  home().GoMain();
                                  BagPart11();
                              });
                          }));
}

void TrainMsg::BagPart11() {
    world().callAfterReal(kBagHandDelay, whileAlive([this] {
                              // Reported ahead of the test below, so the step is counted even when
                              // no hand appears.
                              report("50-Bag1Msg_Close");
                              // A quick user may be past the slot already, and a ready bag brings its own mask.
                              if (ActiveTraingType == Bag && !Hand->isActive()) pointAt(firstBagSlot(), 0, {});
                          }));
}

void TrainMsg::BagPart3() {
    ActiveSing(Bag);
    ActiveTraingType = Bag;
    pointAt(firstBagSlot(), 0, "Mask-Bag");
}

// The order matters: thenFinish sets ActiveTraingType to none, and Levelup_ShowHand may then set
// it to LevelUp. The other way round, the new lesson would lose its mark at once.
void TrainMsg::endBagTr() {
    report("50-Bag1_Close");
    HideHand();
    thenFinish(Bag)();
    Levelup_ShowHand();
}

void TrainMsg::Levelup_ShowHand() {
    // A user who has levelled up a player before gets no hand, and ActiveTraingType stays as the
    // caller left it.
    if (user().userMetaData.LevelUpPlayerCount > 0) return;
    ABTestHndlr::ins->SendAllTest_DesignEvent("Onboarding:StartLevelUp");
    ActiveTraingType = LevelUp;
    // The bar is activated before the hand is sent to one of its tabs.
    home().down_Menu->Active(true);
    pointAt(home().down_Menu->tab(MenuTab::MyPlayers), kPointingDown, "Mask-MyPlayerBtn");
}

void TrainMsg::Levelup_Part1() {
    ActiveSing(LevelUp);
    ActiveTraingType = LevelUp;
    report("52-AllPlayerMsg_Show");
    ShowMSGAction("همه بازیکنان تیمت در این بخش هستند\n حالا اولین بازیکنتو انتخاب کن ", "ارتقاء بازیکنان", [this] {
        report("53-AllplayerMsg_Close");
        HandForSelectPlayerBtn();
    });
}

// Prefers the first professional card that can be levelled up now, and falls back to the first
// card of the list. The list must not be empty, because at(0) throws then. ActiveOne and the hand
// get the same card, so the user is led to the one that the screen has picked.
void TrainMsg::HandForSelectPlayerBtn() {
    UpdatePlayer& screen = *home().myPlayerMenu->UpdateRoot;
    const auto ready = std::ranges::find_if(screen.AllPlayer, [](const auto& card) {
        return card->MyPlayer->Type == CardType::Professional && isReadyToLevelUp(*card->MyPlayer);
    });
    const auto& chosen = ready != screen.AllPlayer.end() ? *ready : screen.AllPlayer.at(0);
    screen.ActiveOne(chosen->MyPlayer->id);
    pointAt(chosen->node(), 0, "Mask-Myplayer");
}

// Runs as a chain: message, sign 1, the message of askForLevelUp, sign 2. The callbacks hold hints
// by reference, so that node has to live until the last sign has been answered.
void TrainMsg::Levelup_Part2() {
    Node& hints = ActiveSing(LevelUp);
    ActiveTraingType = LevelUp;
    home().myPlayerMenu->UpdateRoot->ActiveOne("");
    report("55-TecAreaMsg_Show");
    ShowMSGAction("   بازیکنان ستاره یک تکنیک خاصی داره \n که باهاش میتونی امتیاز مستقیم بگیری ", "تکنیک بازیکن",
                  [this, &hints] {
                      report("56-TecAreaMsg_Close");
                      ShowSign(hints, 1, [this, &hints] { askForLevelUp(hints); });
                  });
}

void TrainMsg::askForLevelUp(Node& hints) {
    report("57-TecArea_Click");
    report("58-UpdatePlayerMsg_Show");
    ShowMSGAction("حالا این بازیکن و انتخاب کن \n ارتقا بده تا قوی تر بشه", "ارتقاء بازیکنان", [this, &hints] {
        report("59-UpdatePlayerMsg_Close");
        // The lesson is complete once this message is closed, even if the user leaves before
        // answering sign 2. ActiveTraingType stays at LevelUp until that answer.
        SetComplate(LevelUp);
        ShowSign(hints, 2, [this] { ActiveTraingType = none; });
    });
}

// Each callback opens the next message and then its sign, so sign 0 stands beside the second
// message and sign 1 beside the third, while the first has none. thenFinish clears the sign at the
// end.
void TrainMsg::Handle_Subution_Tr() {
    Node& hints = ActiveSing(Subution);
    ActiveTraingType = Subution;
    ShowMSGAction(" در این قسمت میتونی ترکیب تیمت و بچینی ", [this, &hints] {
        ShowMSGAction("میتونی بازیکنای ذخیرتو با بازیکنای داخل زمین عوض کنی", [this, &hints] {
            ShowMSGAction(" این بازیکن به صورت خودکار با لیبرو تعویض میشه", thenFinish(Subution));
            ShowSign(hints, 1, {});
        });
        ShowSign(hints, 0, {});
    });
}

// The node moves to the front so that its siblings do not cover the message. The 24 hours are part
// of the text and do not follow a setting.
void TrainMsg::Handle_Spine_Tr() {
    ActiveTraingType = Spine;
    node().moveToFront();
    ShowMSGAction(" هر 24 ساعت گردونه رایگان هدیه بگیر ", thenFinish(Spine));
}

// The topic is completed after the second message; leaving at the first records nothing.
void TrainMsg::Handle_ostani_Tr() {
    ActiveTraingType = ostani;
    ShowMSGAction(" در این بخش به استان های مختلف ایران سفر میکنی \nو با تیم های برتر اون استان رقابت میکنی", [this] {
        ShowMSGAction(" هر مرحله چالش مخصوص خودش و داره\nآماده ای که همه تیم های ایران و شکست بدی؟",
                      thenFinish(ostani));
    });
}

void TrainMsg::Handle_freeGem_Tr() {
    ActiveTraingType = freeGem;
    ShowMSGAction(" میتونی هر 3 ساعت به اینجا سر بزنی و جم رایگان دریافت کنی ", thenFinish(freeGem));
}

}  // namespace pertasa
