#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/rewards/bag_records.h"

namespace pertasa {

class Image;
class Label;
struct ShopData;

/// Tells what a bag holds, and offers to unlock, open or buy it.
class BagInf : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;

    /// A bag in a slot. `ForStart` offers to start its timer; otherwise it offers to open it now.
    void Draw(const Bag_RW& RW, bool ForStart);
    /// One of the shop's four bags. The buy button closes the popup and calls `buy`.
    void DrawForBuy(const ShopData& sku, std::function<void()> buy);
    /// The contents alone, under the kind's own name unless another is given.
    void DrawJustInf(BagType t, int lvl, std::string_view _bagname = {});
    void Close() override { destroyNode(); }

private:
    void update() override;
    void DrawCenter(BagType type, int level, std::string_view name = {});
    void SetPercents(const bag_prize_Node& prize);
    void showPrice(int gems);
    void BtnClick();
    void UnlockClick();
    void OpenBagAds();

    Bag_RW My_RW;
    std::function<void()> buy_;
    bool CanTick = false;

    Ref<Image> Ico;
    Ref<Label> BagTypetxt, Timer, OpenCost;
    Ref<Label> CoinUp, GemUp, eCashUp, ActionUp, CardUp, CardUpProfessional, CardUpSuperStar;
    /// By card type.
    std::vector<Ref<Label>> newPlayerChances_;
    Ref<Node> NewPlayerRedAlert, TimerRoot, Btn, BtnUnlock, Btnads;
};

}  // namespace pertasa
