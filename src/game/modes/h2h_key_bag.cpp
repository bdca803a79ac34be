/*
 * Shows the user's keys against the number that opens the bag, counts changes one key at a time,
 * and opens the bag through the server. Adding() sets a target that step() approaches on a
 * repeating call, while take() drops such a count and accepts the server's figures at once. Both
 * end in Init(), which works out the bag's price and redraws everything. A separate popup lists
 * the gifts of each level.
 */
#include "game/modes/h2h_key_bag.h"

#include <fmt/core.h>

#include "engine/core/files.h"
#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/frame/extension_methods.h"
#include "game/frame/message_box.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/records/ab_tests.h"
#include "game/records/lists.h"
#include "game/records/local_data.h"
#include "game/records/remote_config.h"
#include "game/rewards/bag_contents.h"

namespace pertasa {
namespace {

using namespace menus;

// Twenty keys a second, so a change of 25 keys takes about a second and a quarter.
constexpr float kSecondsPerKey = 0.05f;

/// What the key bag of one level takes and gives.
struct GiftInBag {
    int key, gem, coin;
};

std::vector<GiftInBag> giftsByLevel() {
    return readList(readJsonFile(contentPath("data/key_bags.json")), [](const Json& row) {
        return GiftInBag{row["key"].asInt(), row["gem"].asInt(), row["coin"].asInt()};
    });
}

// A configured list takes precedence, and the content file's prices serve only when that list is
// empty. Levels count from 0 here.
int keysToOpen(int bagLevel) {
    const std::vector<int> configured = config().FindConfig_intList("h2hOpenKey");
    if (configured.empty()) return ExtensionMethods::ZeroPick(giftsByLevel(), bagLevel).key;
    return ExtensionMethods::ZeroPick(configured, bagLevel);
}

void warnOfTooFewKeys() {
    showWarning("کلید شما برای باز کردن بسته کم است");
}

/// One row of the list of key bags.
class H2hInfObj : public Component {
public:
    void bind(Binder& b) override {
        b.field("level", title);
        b.field("Gem", Gem);
        b.field("Coin", Coin);
    }
    void init(int level, const GiftInBag& Gift) {
        title->setText(fmt::format("جایزه سطح {}", level));
        Gem->setNumber(Gift.gem);
        Coin->setNumber(Gift.coin);
    }

private:
    Ref<Label> title, Gem, Coin;
};

/// The popup that lists what the key bags hold.
class H2hInf : public Component {
public:
    void bind(Binder& b) override {
        b.field("gifts", Root);
        b.action("init", &H2hInf::init);
    }
    void init() {
        // The rows are built on the first opening only; later ones just show them again.
        if (Root->childCount() == 0) {
            for (int level = 1; const GiftInBag& gift : giftsByLevel()) {
                const Ref<H2hInfObj> row = instantiate<H2hInfObj>("modes/KeyBagRow", *Root);
                // The name counts from 0 and the title from 1, so the first row is "Gift (0)" with
                // level 1. The name must be set before `level++` below.
                row->node().setName(fmt::format("Gift ({})", level - 1));
                row->init(level++, gift);
            }
        }
        setActive(true);
    }

private:
    Ref<Node> Root;
};

}  // namespace

PERTASA_SCRIPT(H2HBag);
PERTASA_SCRIPT(H2hInf);
PERTASA_SCRIPT(H2hInfObj);

void H2HBag::bind(Binder& b) {
    b.field("keyBar", fill);
    b.field("keyCount", fillvalue);
    b.field("bagTitle", title);
    b.field("locked", locked_);
    b.field("ready", ready_);
    b.action("Click", &H2HBag::Click);
}

void H2HBag::Init() {
    // Comes first, because the lock, the label and the bar below are all measured against it.
    MaxBagInLevel = keysToOpen(user().h2hBagLevel);
    // The stored level counts from 0. It is widened before the addition so that the largest int
    // cannot overflow.
    title->setText(fmt::format("بسته سطح {}", std::int64_t{user().h2hBagLevel} + 1));
    locked_->setActive(user().h2hKey < MaxBagInLevel);
    ready_->setActive(!locked_->isActive());
    fillvalue->setText(fmt::format("{}/{}", user().h2hKey, MaxBagInLevel));
    showKeys(user().h2hKey);
}

void H2HBag::showKeys(int keys) {
    topBar().setTopKey(keys);
    // The lower bound of 1 prevents a division by zero if the configured price is 0.
    fill->setValue(static_cast<float>(keys) / static_cast<float>(std::max(MaxBagInLevel, 1)));
}

// Delayed calls, unlike a routine, reach the total also when the user leaves the screen.
void H2HBag::Adding(int target) {
    target_ = target;
    // Without this, the calls of an earlier count would go on beside the new ones and speed it up.
    cancelCalls();
    callEvery({}, kSecondsPerKey, kSecondsPerKey, [this] { step(); });
}

void H2HBag::step() {
    const int keys = user().h2hKey;
    // Works in both directions: from 40 to 37 it shows 39, 38 and 37, and the next call ends the
    // count. The profile is read afresh each time, so the count relies on setTopKey() to change
    // it.
    if (keys != *target_) return showKeys(keys < *target_ ? keys + 1 : keys - 1);
    // The calls must stop before the target is reset, since step() reads the target unchecked.
    cancelCalls();
    target_.reset();
    Init();
}

int H2HBag::keysAfterCount() const {
    return target_.value_or(user().h2hKey);
}

void H2HBag::take(const Json& reply) {
    // A count left running would pull the keys away from the reply's total, back towards its old
    // target.
    cancelCalls();
    target_.reset();
    user().h2hKey = reply["h2hKey"].asInt();
    user().h2hBagLevel = reply["h2hBagLevel"].asInt();
    Init();
}

void H2HBag::Click() {
    // Judged by the total that a running count is heading for, not by the number on show: at 10
    // keys on the way to 35, a bag for 30 may be opened.
    if (keysAfterCount() < MaxBagInLevel) return warnOfTooFewKeys();
    BagContents contents;
    if (const Game_ItemCost* item = LocalDataCtrl::ins->ItemCostCtrl.GetFoBag(BagType::H2H))
        contents.items.push_back(*item);
    const Json body = Json::object({{"items", Json::arrayOf(contents.items, &Game_ItemCost::ToJson)},
                                    {"myTestGroup", ABTestHndlr::ins->GetActiveTestGroup()}});
    requestWithOverlay("H2h_OpenBag", body, *this, [this, contents](const Reply& reply) mutable {
        // The server has the last word on the keys. Its refusal is this bare word, so it is
        // checked before the reply is read as JSON.
        if (reply.ok() && reply.content == "keyneeed") return warnOfTooFewKeys();
        const Json opened = reply.json();
        if (!reply.ok() || !opened.has("h2hKey")) return showNetworkProblem();
        take(opened);
        contents.prize = {.rW_Gem_UP = opened["gem"].asInt(), .rW_Coin_UP = opened["coin"].asInt()};
        PrizeRows rows = contents.credit();
        // The key bag's prizes always begin with its coins, also when it brings none.
        if (contents.prize.rW_Coin_UP <= 0)
            rows.insert(rows.begin(), {BagGiftType::Coin, "", std::to_string(contents.prize.rW_Coin_UP)});
        showOpenedBag(std::move(rows), BagType::H2H);
    });
}

}  // namespace pertasa
