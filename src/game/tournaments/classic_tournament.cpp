/*
 * Runs a ladder of matches that is over at the top step or the third loss, from the hub's entry to
 * the closing prize bag. The entry owns the ladder's state, and the window reads and changes that
 * same state through its reference to the entry, so Init must come before anything else the window
 * does. A profile or an accepted start fills the state; a result is booked on the entry first and
 * then shown by the window. Purchases, gifts, the extra match and the closing change the state
 * when the server has replied.
 */
#include "game/tournaments/classic_tournament.h"

#include <numeric>

#include "engine/animation/animator.h"
#include "engine/core/prize_tables.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/pre_match.h"
#include "game/rewards/bag_contents.h"
#include "game/rewards/bag_system.h"
#include "game/squad/arrange.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_widgets.h"

namespace pertasa {

using namespace tournaments;

PERTASA_SCRIPT(classicTournament);
PERTASA_SCRIPT(ClassicTorMatchWin);

namespace {

constexpr int kRematchSeconds = 8;
/// The colour of each ladder's win count: turquoise for the classic cup, saffron for the grand one.
constexpr std::array kLogoColor{Color::rgb(0x4ff0e0), Color::rgb(0xffe066)};

std::string logoOf(int type, std::string_view size) {
    return fmt::format("tournaments/classic{}-{}", type, size);
}

// The stored mark that this ladder has made its offer of one more match. HHH sets it and a newly
// started ladder erases it, so the offer comes once in each ladder.
std::string rematchKey(int type) {
    return fmt::format("ReMatchOffer_{}", type);
}

/// Saturates, as the amounts come from the remote configuration.
int total(const std::vector<int>& list) {
    // The start value 0.0 makes the sum run in double: two prizes of 2000000000 add up to
    // 4000000000 there, where an int sum would overflow before it could be cut down.
    return truncateToInt(std::accumulate(list.begin(), list.end(), 0.0));
}

// A count of zero or less hides every mark, and one above the number of marks shows them all, so
// callers may pass Step - 1 unchecked.
void showFirst(const std::vector<Ref<Node>>& marks, int count) {
    for (int i = 0; i < std::ssize(marks); ++i) show(marks.at(i), i < count);
}

}  // namespace

// Both keys must be there, or the ladder counts as not entered and its numbers go to 0. Values out
// of range are pulled in: a Step of 0 becomes 1, a Loss of 5 becomes 3. Type, price and prize
// lists stay as they are, so an empty object closes the ladder without losing its setup.
void ClassicTrnment::read(const Json& J) {
    inTor = J.has("Step") && J.has("Loss");
    Step = inTor ? std::clamp(J["Step"].asInt(), 1, kTopStep) : 0;
    Loss = inTor ? std::clamp(J["Loss"].asInt(), 0, kLosses) : 0;
    TakedGift.clear();
    for (const Json& step : J["TakedGift"]) TakedGift.push_back(step.asInt());
}

// The bool counts as 0 or 1: from Step 4 and Loss 1, a win gives 5 and 1, a loss 4 and 2. A win at
// step 13 or a fourth loss changes nothing.
void ClassicTrnment::book(bool won) {
    Step = std::clamp(Step + won, 1, kTopStep);
    Loss = std::min(Loss + !won, kLosses);
}

int ClassicTrnment::giftAt(int step) const {
    return prizes::classicStepUses(Type, step);
}

bool ClassicTrnment::ThisStepHasGift() const {
    return giftAt(Step) > 0 && std::ranges::count(TakedGift, Step) == 0;
}

// Adds up the first Step entries, or the whole list if it is shorter: at Step 3, {100, 200, 300,
// 400} gives 600. The first entry counts even at Step 0, and an empty list gives 0.
int ClassicTrnment::collected(const std::vector<int>& list) const {
    return std::reduce(list.begin(), list.begin() + std::min<std::ptrdiff_t>(std::max(Step, 1), std::ssize(list)));
}

void classicTournament::bind(Binder& b) {
    // The layout decides which ladder this entry is. The profile key, the configuration keys and
    // the server calls are all built from this number.
    b.value("ladder", MyTor.Type);
    b.field("EnterBtn", EnterBtn);
    b.field("MinLevelBtn", MinLevelBtn);
    b.field("Continu", Continu);
    b.field("price", price);
    b.field("Minlevel_txt", Minlevel_txt);
    b.field("prize", prize);
    b.field("Tik", Tik);
    b.action("GoTorWin", &classicTournament::GoTorWin);
    b.action("CreateTor",
             [this] { showMessage("CreateTor", " آیا مایل به شروع تورنومنت هستید؟ ", MsgBoxType::question, this); });
}

void classicTournament::onProfileLoaded(const Json& profile) {
    Minlevel = config().FindConfigInt("Classic_Openlevel", 4);
    Minlevel_txt->setText(fmt::format("سطح {}", Minlevel));
    MyTor.read(profile[fmt::format("ClassicTrnmentType{}", MyTor.Type)]);
    const std::string prefix = fmt::format("ClassicTour{}_", MyTor.Type);
    MyTor.Enter = config().FindConfigInt(prefix + "EnterCost");
    MyTor.CoinPrize = config().FindConfig_intList(prefix + "Coin");
    MyTor.CardPrize = config().FindConfig_intList(prefix + "Card");
    MyTor.CardProfessionalPrize = config().FindConfig_intList(prefix + "Professional_Card");
    MyTor.CardSuperStarPrize = config().FindConfig_intList(prefix + "SuperStar_Card");
    refresh();
}

// Shows exactly one of the three buttons. A ladder under way can be continued whatever the level;
// otherwise the level decides, so with a Minlevel of 4 a user of level 3 gets MinLevelBtn and one
// of level 4 gets EnterBtn.
void classicTournament::refresh() {
    price->setNumber(MyTor.Enter);
    show(Continu, MyTor.inTor);
    show(EnterBtn, !MyTor.inTor && userLevel() >= Minlevel);
    show(MinLevelBtn, !MyTor.inTor && userLevel() < Minlevel);
    showFirst(Tik, MyTor.Loss);
    prize->draw({total(MyTor.CoinPrize), total(MyTor.CardPrize), total(MyTor.CardProfessionalPrize)});
}

void classicTournament::MsgCallback(const MsgResult& RES) {
    if (RES.Key == "CreateTor" && RES.Result) start();
    if (RES.Key == "upgem" && RES.Result) goShopping(CurrencyType::Gem);
}

// Nothing changes locally until the server has accepted. A failed call and a lack of gems both
// leave the ladder unentered and the shown gems untouched.
void classicTournament::start() {
    call("CreateClassicTrnment", Json::object({{"type", MyTor.Type}, {"version", 2}}), *this,
         [this](const Reply& reply) {
             if (!reply.ok()) {
                 return showMessage("upgem", "اتصال با سرور برقرار نشد\n از یاقوت شما کم نشده است ", MsgBoxType::info,
                                    this);
             }
             if (reply.content == "gemNeed") return squad::offerToBuy("upgem", "جم شما کم است", *this);
             serverEvent(fmt::format("Classic{}:Start", MyTor.Type));
             analytics::resourceEvent(analytics::Flow::Sink, "Gem", static_cast<float>(MyTor.Enter), "ClassicTour",
                                      "Reward");
             // Without a "TakedGift" key this also empties the list of taken gifts, so each gift
             // of the new ladder can be taken again.
             MyTor.read(Json::object({{"Step", 1}, {"Loss", 0}}));
             refresh();
             GoTorWin();
             topBar().addTimingGem(-MyTor.Enter);
             store().erase(rematchKey(MyTor.Type));
         });
}

void classicTournament::GoTorWin() {
    hub().implant_classicTorMatchWin(MyTor.Type).Init(*this);
}

// Any `P` other than 1 is a loss. The result is booked before the window is told, because HHH
// finds the newest mark from the new counts. The window may be closed or show another ladder, and
// then just the entry is updated.
void classicTournament::UpdateTor(int, int P) {
    MyTor.book(P == 1);
    refresh();
    if (const auto& window = hub().classicTorMatchWin; window && window->shows(*this)) window->HHH(P == 1);
}

void ClassicTorMatchWin::bind(Binder& b) {
    b.field("LogoBig", LogoBig);
    b.field("LogoSmall", LogoSmall);
    b.field("WinCount", WinCount);
    b.field("WinCountSmall", WinCountSmall);
    b.field("ladder", ladder);
    b.field("ArrangeRoot", ArrangeRoot);
    b.field("editor", editor);
    b.field("PlayMatchTxt", PlayMatchTxt);
    b.field("num", num);
    b.field("Play", Play);
    b.field("GetGift", GetGift);
    b.field("ReSet", ReSet);
    b.field("collectedPrize", collectedPrize);
    b.field("nextPrize", nextPrize);
    b.field("Loss", Loss);
    b.field("Match", Match);
    b.field("giftUses", giftUses);
    b.action("requet", &ClassicTorMatchWin::requet);
    b.action("CloseTor", &ClassicTorMatchWin::CloseTor);
    b.action("GoArrange", [this] { showArrange(true); });
    b.action("CloseArrange", [this] { showArrange(false); });
    b.action("MoreMatch",
             [this] { ADSCtrl::ins->ShowAds(ADSCtrl::adstype::ReMatchClassicTor, *this, [this] { MoreMatch(); }); });
}

void ClassicTorMatchWin::Init(classicTournament& entry) {
    designEvent("Win:ClassicTor:Init");
    // myTor() goes through this reference, so it has to be set before the ladder is read below.
    entry_ = &entry;
    hide(ArrangeRoot);
    setBack(BackType::TourRoot);
    const int type = myTor().Type;
    for (int mark = 0; mark < std::ssize(giftUses); ++mark) {
        // The first mark stands for step 2, the step that the first win reaches: mark 0 asks for
        // step 2, mark 1 for step 3. Where a step brings no uses, the mark's whole parent is
        // hidden.
        const int uses = myTor().giftAt(mark + 2);
        giftUses.at(mark)->setNumber(uses);
        giftUses.at(mark)->node().parent()->setActive(uses > 0);
    }
    LogoBig->setPicture(logoOf(type, "big"));
    LogoSmall->setPicture(logoOf(type, "small"));
    WinCount->color = WinCountSmall->color = kLogoColor.at(type == 1 ? 0 : 1);
    Refrsh();
    // Erasing the key afterwards keeps the same ending from being sent again the next time the
    // window opens.
    if (const std::string unfinished = fmt::format("SetLast_Classic_{}", type); store().has(unfinished)) {
        Authorization::INS->endClassicTrnment(type, 0, {});
        store().erase(unfinished);
    }
}

void ClassicTorMatchWin::Refrsh() {
    const ClassicTrnment& tor = myTor();
    setActive(true);
    hide(ReSet);
    WinCount->setNumber(tor.Step - 1);
    WinCountSmall->setNumber(tor.Step - 1);
    showFirst(Loss, tor.Loss);
    showFirst(Match, tor.Step - 1);
    // One button takes the place of the other: at step 13 or with three losses there is no match
    // left to play, and closing for the prize is offered instead.
    show(Play, tor.canPlay());
    show(GetGift, !tor.canPlay());
    const std::vector<int>& cards = tor.CardSuperStarPrize.empty() ? tor.CardPrize : tor.CardSuperStarPrize;
    // The professional cards must stay last, as the loop below hides the last list by its
    // position.
    const std::array lists{&tor.CoinPrize, &cards, &tor.CardProfessionalPrize};
    // Once hidden, the professional cards stay out of both boxes for as long as the window is open.
    professionalHidden_ = professionalHidden_ || tor.collected(tor.CardProfessionalPrize) <= 0;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const bool shown = i != lists.size() - 1 || !professionalHidden_;
        // Indexes start at 0, so index Step is the first entry that collected() leaves out: at
        // Step 3 it has added up indexes 0 to 2, and index 3 comes next.
        const int next = ExtensionMethods::ZeroPick(*lists.at(i), tor.Step);
        collectedPrize->write(i, fmt::format("{} + ", tor.collected(*lists.at(i))), shown);
        nextPrize->write(i, tor.Step < ClassicTrnment::kTopStep ? fmt::format("{} + ", next) : "0", shown);
    }
    WriteBtnTxt();
}

void ClassicTorMatchWin::WriteBtnTxt() {
    const bool gift = myTor().ThisStepHasGift();
    PlayMatchTxt->setText(gift ? "دریافت جازه" : "رقابت");
    PlayMatchTxt->style.size = gift ? 40 : 53;
    PlayMatchTxt->box().changed();
}

// Tests the same condition as WriteBtnTxt, so the button does what it says. An untaken gift comes
// before the match: the button seeks an opponent once the step is in TakedGift.
void ClassicTorMatchWin::requet() {
    myTor().ThisStepHasGift() ? TakeGift() : RealtimeGameCtrl::ins->FindTeamWith_MMR(MatchType::Classic);
}

void ClassicTorMatchWin::TakeGift() {
    // Copied, so that the reply marks the step that was asked for even if the ladder has moved on
    // meanwhile.
    const int step = myTor().Step;
    BagContents gift;
    // The uses are shared out before the request, so that the server is sent the very gift that is
    // credited on its reply.
    gift.actions = user().MyTeam.distributionAction(myTor().giftAt(step));
    const Json body = Json::object({{"coin", 0},
                                    {"actions", gift.toJson()["actions"]},
                                    {"card", Json::array({})},
                                    {"Type", fmt::format("Classic{}", myTor().Type)},
                                    {"num", step}});
    request("stepAchievementGift", body, *this, [this, step, gift](const std::string&) {
        designEvent("Win:ClassicTor:TakeGift");
        myTor().TakedGift.push_back(step);
        Refrsh();
        if (PrizeRows rows = gift.credit(); !rows.empty()) showPrizes(std::move(rows));
    });
}

void ClassicTorMatchWin::CloseTor() {
    call("CloseTrnment", Json::object({{"type", myTor().Type}, {"coin", 0}}), *this,
         [entry = entry_](const Reply& reply) {
             if (!reply.ok()) return;
             ClassicTrnment& tor = entry->MyTor;
             serverEvent(fmt::format("Classic{}:Close", tor.Type), Json::object({{"Step", tor.Step}}));
             // The bag and the event before it must come ahead of the reset below: they are worked
             // out from Step, and at Step 0 collected() would count no more than the first entry
             // of each list.
             bags().OpenDirectBag_WithGift({.rW_Coin_UP = tor.collected(tor.CoinPrize),
                                            .rW_maxCard_UP = tor.collected(tor.CardPrize),
                                            .rW_maxCard_professional_UP = tor.collected(tor.CardProfessionalPrize),
                                            .rW_maxCard_superStar_UP = tor.collected(tor.CardSuperStarPrize)},
                                           nullptr, DirectBagType::tour);
             tor.read({});
             // The hub comes back when the prize bag closes.
             hub().Init();
             hub().Hide();
         });
}

void ClassicTorMatchWin::HHH(bool won) {
    NewValue = won ? 1 : -1;
    HHH();
}

void ClassicTorMatchWin::HHH() {
    Refrsh();
    const std::vector<Ref<Node>>& marks = NewValue > 0 ? Match : Loss;
    // Finds the index of the mark just added. A win that leads to Step 5 makes four wins, so the
    // newest is index 3; a second loss is index 1.
    const int newest = NewValue > 0 ? myTor().Step - 2 : myTor().Loss - 1;
    // A ladder closed since the result was booked has no mark for it.
    if (NewValue != 0 && newest >= 0 && newest < std::ssize(marks))
        marks.at(newest)->get<Animator>()->play("classicmatchStep");
    const std::string offered = rematchKey(myTor().Type);
    // Goes on at the third loss if the offer has not been made. The mark is stored before the
    // countdown starts, so showing the result again does not bring the offer back.
    if (myTor().Loss != ClassicTrnment::kLosses || store().getInt(offered, 0) != 0) return;
    store().setInt(offered, 1);
    // Refrsh above hides ReSet, so the countdown that shows it has to start after it.
    startRoutine(Counter(kRematchSeconds));
}

void ClassicTorMatchWin::showArrange(bool shown) {
    show(ladder, !shown);
    show(ArrangeRoot, shown);
    if (shown) editor->Init(false);
}

// Shows x down to 1 for a real second each, then withdraws the offer: 8 gives eight seconds.
Routine ClassicTorMatchWin::Counter(int x) {
    show(ReSet);
    for (int i = x; i > 0; --i) {
        num->setNumber(i);
        co_await realSeconds(1);
    }
    hide(ReSet);
}

void ClassicTorMatchWin::MoreMatch() {
    call("MoreMatchTrnment", Json::object({{"type", myTor().Type}}), *this, [this](const Reply& reply) {
        if (!reply.ok()) return;
        designEvent("Win:ClassicTor:MoreMatch");
        // Going back to two losses makes canPlay() true again below the top step, and Refrsh then
        // brings back the play button and hides the offer.
        myTor().Loss = ClassicTrnment::kLosses - 1;
        Refrsh();
    });
}

}  // namespace pertasa
