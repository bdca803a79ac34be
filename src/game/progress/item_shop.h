#pragma once

#include "engine/scene/node.h"
#include "game/records/item_costs.h"

namespace pertasa {

class Image;
class Label;
class ScrollView;
class TowStatusBtn;

/// The places of the item list in the order shown, once every owned item's place has moved to the top in turn.
std::vector<int> ownedFirst(std::vector<int> order, const std::vector<bool>& owned);

/// One logo, kit or ball in the list.
class DirectBuyItemsObj : public Component {
public:
    Game_ItemCost Item;

    void bind(Binder& b) override;
    void Draw(bool worn, bool selected);

private:
    Ref<Image> icon_;
    Ref<Label> title, Locktxt, Buytxt;
    Ref<Node> Now, Open, source_, price_, highlight_;
};

/// The panel in which the user buys and wears logos, kits and balls.
class DirectBuyItems : public Component {
public:
    void bind(Binder& b) override;
    void Init(ShopSKU t);
    void Select(const Game_ItemCost& Item);
    /// Buys the selected item.
    void Click();
    /// Wears it.
    void SelClick();

private:
    void chooseKitSide(std::string side);
    /// The id that the team wears of this kind, on the chosen side.
    static std::string& wornId(ShopSKU kind, std::string_view side);
    Json request() const;
    void redraw();
    void DrawIcon();
    void HandleButton();

    ShopSKU sku = ShopSKU::Logo;
    /// "H" for the home kit and "A" for the away kit.
    std::string LastKit = "H";
    std::optional<Game_ItemCost> LastItem;
    /// A kit was tapped since the side was chosen.
    bool previewTapped_ = false;
    /// The list's places in the order shown; place i holds the kind's i-th item by cost.
    std::vector<int> rowOrder_;
    std::vector<Ref<DirectBuyItemsObj>> AllDraw;

    Ref<ScrollView> Root;
    Ref<Image> preview_, Ico_KitH, Ico_KitA;
    Ref<Label> name_, BuyCost;
    Ref<TowStatusBtn> Btn_KitH, Btn_KitA;
    Ref<Node> kits_, LockObj, GrayBtn, inBag_, selBtn, GoPack, tik;
};

}  // namespace pertasa
