/*
 * Runs a chain of prizes that must be taken in order before a countdown ends. LegendryRoad reads
 * the header and the steps from the configuration, settles the start time and then fills the
 * pop-up. The pop-up, its nodes and the icon hold no copy of that state: they read the header and
 * the steps through road(), and the step reached through user(). A tap on the current free step
 * opens a bag, whose callback calls Buy(), and that counts the step and redraws everything.
 */
#include "game/progress/legendary_road.h"

#include "engine/core/key_value_store.h"
#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/frame/extension_methods.h"
#include "game/menu/menu_access.h"
#include "game/records/lists.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_system.h"

namespace pertasa {

using namespace menus;
using ExtensionMethods::IntToShortTime;

PERTASA_SCRIPT(LegendryRoad);
PERTASA_SCRIPT(LegendryRoadPopupNode);
PERTASA_SCRIPT(LegendryRoadPopup);
PERTASA_SCRIPT(LegendryRoadIcon);

namespace {

constexpr std::string_view kStartKey = "LegendaryRoadStartUnix", kIdKey = "LegendaryRoadId";
constexpr std::string_view kFreeStep = "-";

LegendryRoad& road() {
    return *Connector::ins->LegendryRoad;
}

// Hides the label's parent rather than the label alone, so what sits beside the number goes with
// it when the prize has none of that kind.
void showAmount(Label& label, int amount) {
    label.setNumber(amount);
    label.node().parent()->setActive(amount > 0);
}

// Gives at most one card, whatever the two counts are, and a super star goes before a professional
// if the prize names both. The result is null when the prize has no new player or the table finds
// none, so callers must accept that. The level is set before ReCalc(), so the card is recalculated
// at level 1.
PlayerPtr drawNewPlayer(const bag_prize_Node& prize) {
    if (prize.rW_newSuperStar <= 0 && prize.rW_newProffesional <= 0) return nullptr;
    const CardType type = prize.rW_newSuperStar > 0 ? CardType::SuperStar : CardType::Professional;
    PlayerPtr card = cardTable().GetOnePlayerWithCardType(user().MyTeam.playerIds(), PlayerPost::none, type);
    if (!card) return nullptr;
    card->level = 1;
    card->ReCalc();
    return card;
}

}  // namespace

// Falls below zero once the time is over, so callers test for <= 0. With a Len of 3600 and a start
// 600 seconds ago it gives 3000.
int LegendaryRoadSystem::secondsLeft() const {
    return Len - (serverNow() - StartUnix);
}

void LegendryRoad::prepareData() {
    // The header is filled by position, so these values must keep the order of the struct's
    // fields. StartUnix is not among them and falls back to 0, which is why HandleStartUnix() has
    // to run before secondsLeft() means anything.
    const Json& header = config().FindConfigJson("LegendryRoadSystem");
    LegendaryRoadSystem = {header["id"].asInt(),  header["title"].asString(),     header["active"].asBool(),
                           header["len"].asInt(), header["openWinCount"].asInt(), stringList(header["skus"])};
    allStep = readList(config().FindConfigJson("LegendryRoad"), [](const Json& table) { return bag_prize_In(table); });
}

void LegendryRoad::init() {
    prepareData();
    // The icon is hidden before the conditions are tested, so that each early return leaves the
    // road out of sight.
    home().LegendryRoad_Ico->setActive(false);
    LegendryRoadUser& progress = user().LegendryRoadUser;
    if (wins() < LegendaryRoadSystem.OpenWinCount || !LegendaryRoadSystem.Active || progress.step >= kSteps) return;
    // This must come before the progress is reset below. It compares the user's old road id with
    // the current one, and after the reset the two would always match.
    HandleStartUnix();
    if (progress.id != LegendaryRoadSystem.id) progress = {0, LegendaryRoadSystem.id};
    showRoad();
}

// Either keeps the stored start or begins the countdown now. With road 4 configured, a stored id
// of 3 and progress on road 3 restart it, while a stored id of 3 with progress already on road 4
// keeps the old start.
void LegendryRoad::HandleStartUnix() {
    const int id = LegendaryRoadSystem.id, userId = user().LegendryRoadUser.id;
    const int storedStart = store().getInt(kStartKey), storedId = store().getInt(kIdKey, -1);
    // The clock restarts only when both the stored start and the user's progress belong to other roads.
    const bool restarts = storedStart == 0 || storedId == -1 || (storedId != id && userId != id && userId != -1);
    LegendaryRoadSystem.StartUnix = restarts ? serverNow() : storedStart;
    store().setInt(kStartKey, LegendaryRoadSystem.StartUnix);
    // The id is stored even if the start was kept, so the next launch finds both under the current
    // road.
    store().setInt(kIdKey, id);
}

// Trusts its caller and checks nothing: it belongs in the callback of a granted gift.
void LegendryRoad::Buy() {
    ++user().LegendryRoadUser.step;
    showRoad();
}

// After the last step the pop-up is still filled, so that this step is drawn as taken, but it is
// not opened again.
void LegendryRoad::showRoad() const {
    const bool open = user().LegendryRoadUser.step < kSteps && LegendaryRoadSystem.secondsLeft() > 0;
    home().LegendryRoad_Ico->setActive(open);
    home().LegendryRoadPopup->init();
    if (open) home().LegendryRoadPopup->show();
}

void LegendryRoadPopupNode::bind(Binder& b) {
    b.field("title", title);
    b.field("caption", caption_);
    b.field("techniq", techniq);
    b.field("coin", coin);
    b.field("gem", gem);
    b.field("newSuperStar", newSuperStar);
    b.field("newProf", newProf);
    b.field("SuperStarCard", SuperStarCard);
    b.field("other", other);
    b.field("button", button);
    b.field("Lock", lock_);
    b.field("taken", taken_);
    b.field("nextIco", nextIco);
    b.field("glow", glow_);
    b.action("Click", &LegendryRoadPopupNode::Click);
}

// Both indexes count from 0, and curIndex equals the number of steps taken. With a curIndex of 2,
// nodes 0 and 1 are taken, node 2 glows and pulses, and nodes 3 and 4 are locked.
void LegendryRoadPopupNode::init(const bag_prize_In& prize, std::string_view sku, int curIndex, int index) {
    const bool isNext = index == curIndex;
    CanBuy = isNext && sku == kFreeStep;
    title->setText(fmt::format("بسته {0}", index + 1));
    caption_->setText(sku == kFreeStep ? "رایگان" : "");
    lock_->setActive(!isNext);
    glow_->setActive(isNext);
    taken_->setActive(index < curIndex);
    button->setActive(index >= curIndex);
    nextIco->setActive(index + 1 < LegendryRoad::kSteps);
    // A node is filled again after each step taken. The endless pulse of the last fill is stopped
    // first, and the scale reset, since the tween may have been cut off halfway.
    killTweens(*button);
    button->localScale = Vec3(1);
    if (isNext) {
        // One round lasts 2.5 seconds: half a second up, half a second held, half a second down
        // and one second of rest.
        sequence(*button)
            .append(tweenScale(*button, 1.1f, 0.5f))
            .appendWait(0.5f)
            .append(tweenScale(*button, 1.0f, 0.5f))
            .appendWait(1)
            .loops(Tween::kForever);
    }

    // The pick is kept in the node, so that AddGift() hands over the same prize that is shown
    // here.
    pr = prize.Pick(userLevel());
    showAmount(*techniq, pr.rW_maxAction_UP);
    showAmount(*coin, pr.rW_Coin_UP);
    showAmount(*other.at(0), pr.rW_Coin_UP);
    showAmount(*gem, pr.rW_Gem_UP);
    showAmount(*newSuperStar, pr.rW_newSuperStar);
    showAmount(*newProf, pr.rW_newProffesional);
    showAmount(*SuperStarCard, pr.rW_maxCard_superStar_UP);
    showAmount(*other.at(1), pr.rW_maxCard_UP);
    showAmount(*other.at(2), pr.rW_maxCard_professional_UP);
    showAmount(*other.at(3), pr.rW_maxCard_superStar_UP);
    // This has to follow the showAmount() calls, which would otherwise switch the coin and star
    // card rows on again.
    if (pr.rW_maxCard_superStar_UP > 0 && pr.rW_maxCard_professional_UP > 0) {
        other.at(0)->node().parent()->parent()->setActive(true);
        SuperStarCard->node().parent()->setActive(false);
        coin->node().parent()->setActive(false);
    }
    node().setActive(true);
}

void LegendryRoadPopupNode::Click() {
    if (CanBuy) AddGift();
}

// The step is counted in the callback and not here, so opening the bag does not move the road by
// itself.
void LegendryRoadPopupNode::AddGift() {
    bags().OpenDirectBag_WithGift(pr, drawNewPlayer(pr), DirectBagType::LegendryRoad, road().LegendaryRoadSystem.id,
                                  [](const Json&) { road().Buy(); });
}

void LegendryRoadPopup::bind(Binder& b) {
    b.field("title", title);
    b.field("timer", timer);
    b.field("nodes", nodes);
    b.action("show", &LegendryRoadPopup::show);
    b.action("close", [this] { setActive(false); });
}

void LegendryRoadPopup::init() {
    const LegendaryRoadSystem& header = road().LegendaryRoadSystem;
    title->setText(fmt::format("جایزه پلکانی ({}) ", header.Title));
    for (int i = 0; i < std::ssize(nodes); ++i) {
        nodes.at(i)->setActive(i < std::ssize(road().allStep));
        // Nodes without a step end here, which keeps allStep.at(i) in range when the layout has
        // more nodes than the configuration has steps.
        if (!nodes.at(i)->node().isActive()) continue;
        // The list of skus may be shorter than the list of steps, so it is not read past its end.
        const std::string sku = i < std::ssize(header.Skus) ? header.Skus.at(i) : "";
        nodes.at(i)->init(road().allStep.at(i), sku, user().LegendryRoadUser.step, i);
    }
}

void LegendryRoadPopup::show() {
    setActive(true);
    // Checked at once rather than at the next update, so the panel never opens with an old
    // countdown, and an expired road closes it again in the same call.
    CheckTime();
}

void LegendryRoadPopup::update() {
    if (world().frameCount() % 5 == 0) CheckTime();
}

void LegendryRoadPopup::CheckTime() {
    const int left = road().LegendaryRoadSystem.secondsLeft();
    timer->setText(IntToShortTime(left));
    if (left <= 0) setActive(false);
}

void LegendryRoadIcon::bind(Binder& b) {
    b.field("title", title_);
    b.field("timer", timer_);
}

void LegendryRoadIcon::update() {
    const LegendaryRoadSystem& header = road().LegendaryRoadSystem;
    title_->setText(header.Title);
    timer_->setText(IntToShortTime(header.secondsLeft()));
    // The icon switches itself off when the time runs out, so the road closes on the home view
    // without a call to showRoad().
    if (header.secondsLeft() <= 0) setActive(false);
}

}  // namespace pertasa
