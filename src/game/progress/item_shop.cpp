/*
 * Runs the shop panel for one kind of item at a time. Init builds a tile for each item of the
 * kind, and a tap on a tile lands in Select, which remembers the item in LastItem. A change of
 * selection, side, ownership or worn item ends in redraw, which derives the tiles, preview and
 * buttons afresh from LastItem, LastKit and the user's data. Click and SelClick ask the server
 * first and change the user's data only on a good reply.
 */
#include "game/progress/item_shop.h"

#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/frame/badges.h"
#include "game/frame/language.h"
#include "game/frame/message_box.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/menu_access.h"
#include "game/menu/top_menu.h"
#include "game/records/local_data.h"

namespace pertasa {

using namespace menus;

PERTASA_SCRIPT(DirectBuyItemsObj);
PERTASA_SCRIPT(DirectBuyItems);

namespace {

constexpr std::string_view kTooFewGems = "یاقوت شما کم است";
constexpr float kOtherKitScale = 0.7f;

const Picture* pictureOf(const Game_Item& item) {
    if (item.sku == ShopSKU::Ball) return ResourceCtrl::GetBallIcon(item.id);
    return findPicture((item.sku == ShopSKU::Logo ? "logos/" : "kits/") + item.id);
}

std::string titleOf(const Game_Item& item) {
    return localized(nameOf(item.sku) + item.id);
}

bool owns(const Game_ItemCost& row) {
    return user().IsBuy_On_Item(row.item);
}

}  // namespace

std::vector<int> ownedFirst(std::vector<int> order, const std::vector<bool>& owned) {
    // Slots are taken in ascending order and each owned one goes to the front, so the highest
    // owned slot ends up first: order 0 1 2 3 with slots 1 and 3 owned becomes 1 0 2 3, then 3 1 0
    // 2.
    for (int slot = 0; slot < std::ssize(owned); ++slot) {
        if (!owned.at(slot)) continue;
        std::erase(order, slot);
        order.insert(order.begin(), slot);
    }
    return order;
}

void DirectBuyItemsObj::bind(Binder& b) {
    b.field("icon", icon_);
    b.field("title", title);
    b.field("Locktxt", Locktxt);
    b.field("Buytxt", Buytxt);
    b.field("Now", Now);
    b.field("Open", Open);
    b.field("source", source_);
    b.field("price", price_);
    b.field("highlight", highlight_);
}

// Exactly one of Now, Open, source_ and price_ is shown. An item of the three unpriced types shows
// a source text instead of its cost.
void DirectBuyItemsObj::Draw(bool worn, bool selected) {
    const bool owned = owns(Item);
    const bool unpriced = Item.type == BagType::H2H || Item.type == BagType::inpack || Item.type == BagType::clock;
    icon_->setPicture(pictureOf(Item.item));
    title->setText(titleOf(Item.item));
    highlight_->setActive(selected);
    Now->setActive(owned && worn);
    Open->setActive(owned && !worn);
    source_->setActive(!owned && unpriced);
    price_->setActive(!owned && !unpriced);
    Locktxt->setText(Item.type == BagType::H2H ? "سرشاخ" : Item.type == BagType::inpack ? "پک تیم" : "بسته");
    Buytxt->setNumber(Item.cost);
}

void DirectBuyItems::bind(Binder& b) {
    b.field("Root", Root);
    b.field("preview", preview_);
    b.field("itemName", name_);
    b.field("kits", kits_);
    b.field("Ico_KitH", Ico_KitH);
    b.field("Ico_KitA", Ico_KitA);
    b.field("Btn_KitH", Btn_KitH);
    b.field("Btn_KitA", Btn_KitA);
    b.field("LockObj", LockObj);
    b.field("GrayBtn", GrayBtn);
    b.field("BuyCost", BuyCost);
    b.field("inBag", inBag_);
    b.field("selBtn", selBtn);
    b.field("GoPack", GoPack);
    b.field("tik", tik);
    b.action("Click", &DirectBuyItems::Click);
    b.action("SelClick", &DirectBuyItems::SelClick);
    b.action("SetKitH", [this] { chooseKitSide("H"); });
    b.action("SetKitA", [this] { chooseKitSide("A"); });
}

// Returns a reference into the user's team, so SelClick can wear an item by assigning to it. side
// matters only for KitClub; a kind other than kit or logo is taken as the ball.
std::string& DirectBuyItems::wornId(ShopSKU kind, std::string_view side) {
    teamdata& team = user().MyTeam;
    if (kind == ShopSKU::KitClub) return side == "H" ? team.homeshirt : team.awayshirt;
    return kind == ShopSKU::Logo ? team.logoid : team.ballid;
}

void DirectBuyItems::Init(ShopSKU t) {
    sku = t;
    LastItem.reset();
    Root->content().destroyChildren();
    AllDraw.clear();
    // Each place of the list takes the kind's items by cost; the places keep the order that earlier tabs left them in.
    const std::vector<Game_ItemCost> items = LocalDataCtrl::ins->ItemCostCtrl.GetSkuItem(sku);
    // rowOrder_ only grows: after a kind with 5 items, one with 3 keeps slots 3 and 4 in the
    // order, and the loop below skips them.
    for (int slot = std::ssize(rowOrder_); slot < std::ssize(items); ++slot) rowOrder_.push_back(slot);
    std::vector<bool> owned;
    for (const Game_ItemCost& item : items) owned.push_back(owns(item));
    rowOrder_ = ownedFirst(std::move(rowOrder_), owned);
    for (const int slot : rowOrder_) {
        if (slot >= std::ssize(items)) continue;
        const Game_ItemCost& item = items.at(slot);
        const auto& row = AllDraw.emplace_back(instantiate<DirectBuyItemsObj>("progress/ItemTile", Root->content()));
        row->Item = item;
        row->node().setName(item.item.id);
        // The handler keeps its own copy of the item, because items ends with this call.
        row->node().get<Button>()->tapped.add([this, item] { Select(item); });
    }
    Root->setPosition(1);
    chooseKitSide("H");
}

void DirectBuyItems::chooseKitSide(std::string side) {
    LastKit = std::move(side);
    // The side's preview starts again from the kit it wears, until a kit is tapped for it.
    previewTapped_ = false;
    // LastItem is kept here, so the highlight and the buttons still follow the kit tapped before,
    // while the preview shows what the new side wears.
    redraw();
}

void DirectBuyItems::Select(const Game_ItemCost& Item) {
    LastItem = Item;
    previewTapped_ = true;
    redraw();
}

void DirectBuyItems::redraw() {
    const std::string& worn = wornId(sku, LastKit);
    const std::string& chosen = LastItem ? LastItem->item.id : worn;
    for (const auto& row : AllDraw) row->Draw(row->Item.item.id == worn, row->Item.item.id == chosen);
    DrawIcon();
    HandleButton();
}

void DirectBuyItems::DrawIcon() {
    const Game_Item shown = LastItem && previewTapped_ ? LastItem->item : Game_Item{sku, wornId(sku, LastKit)};
    name_->setText(titleOf(shown));
    preview_->setPicture(pictureOf(shown));
    preview_->setActive(sku != ShopSKU::KitClub);
    kits_->setActive(sku == ShopSKU::KitClub);
    if (sku != ShopSKU::KitClub) return;
    // The chosen side shows the previewed kit at full size; the other shows what it wears, at 0.7.
    const auto drawSide = [&](std::string_view side, Image& kit, TowStatusBtn& button) {
        const bool chosen = side == LastKit;
        kit.setPicture(pictureOf(chosen ? shown : Game_Item{sku, wornId(sku, side)}));
        kit.node().localScale = Vec3(chosen ? 1 : kOtherKitScale);
        button.setSelected(chosen);
    };
    drawSide("H", *Ico_KitH, *Btn_KitH);
    drawSide("A", *Ico_KitA, *Btn_KitA);
}

void DirectBuyItems::HandleButton() {
    const bool locked = LastItem && !owns(*LastItem);
    // A tapped kit is always offered, for either side; the side's rule is checked when it is worn.
    const bool worn = !LastItem || (sku != ShopSKU::KitClub && LastItem->item.id == wornId(sku, LastKit));
    // Exactly one of LockObj, tik and selBtn is shown: for an item not owned, for one worn or
    // nothing tapped, and for one that can be worn.
    LockObj->setActive(locked);
    tik->setActive(!locked && worn);
    selBtn->setActive(!locked && !worn);
    GoPack->setActive(locked && LastItem->type == BagType::inpack);
    inBag_->setActive(locked && LastItem->type == BagType::clock);
    // Reads the two flags set just above, so it must come after them.
    GrayBtn->setActive(locked && !GoPack->isActive() && !inBag_->isActive());
    if (locked) BuyCost->setNumber(LastItem->cost);
}

Json DirectBuyItems::request() const {
    return Json::object({{"item", LastItem->ToJson()}, {"LastKit", LastKit}});
}

void DirectBuyItems::Click() {
    if (!LastItem || LastItem->type == BagType::clock) return;
    if (user().gem < LastItem->cost) return showMessage("", kTooFewGems, MsgBoxType::warning, nullptr, false);
    // bought is a copy, since LastItem may change before the reply comes; the item recorded and
    // the gems taken must belong to the one requested.
    requestWithOverlay("BuyItem", request(), *this, [this, bought = *LastItem](const Reply& reply) {
        if (!reply.ok()) return showNetworkProblem();
        // The server has the last word on the gems: a good reply can still refuse the purchase,
        // and then nothing is recorded or taken.
        if (reply.content == "gemneed") return showMessage("", kTooFewGems, MsgBoxType::warning, nullptr, false);
        user().Buyed_One_Item.push_back(bought.item);
        topBar().addTimingGem(-bought.cost);
        redraw();
    });
}

void DirectBuyItems::SelClick() {
    if (!LastItem) return;
    // One kit cannot serve both sides: with H chosen, tapping the kit worn as awayshirt ends in
    // the warning and sends nothing.
    if (sku == ShopSKU::KitClub && LastItem->item.id == wornId(sku, LastKit == "H" ? "A" : "H")) {
        return showWarning("این لباس قبلا انتخاب شده است");
    }
    requestWithOverlay("ChengeItem", request(), *this,
                       [this, item = LastItem->item, side = LastKit](const Reply& reply) {
                           if (!reply.ok()) return showNetworkProblem();
                           // Uses the kind and side of the request, not the present ones, and
                           // comes before redraw, which reads the worn id again.
                           wornId(item.sku, side) = item.id;
                           topBar().UpdateLogo();
                           redraw();
                       });
}

}  // namespace pertasa
