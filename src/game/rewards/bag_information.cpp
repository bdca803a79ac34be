/*
 * Fills a popup with what a bag holds and connects its buttons. Draw, DrawForBuy and DrawJustInf
 * all go through DrawCenter, which looks up the prize table of the bag's kind and reduces it to
 * one level. Draw also keeps the slot's record in My_RW, which the buttons and the ticking
 * update() work from. DrawForBuy keeps a callback in buy_ instead, and its presence decides what
 * BtnClick does.
 */
#include "game/rewards/bag_information.h"

#include "engine/core/strings.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "game/frame/connector.h"
#include "game/frame/extension_methods.h"
#include "game/frame/resource_ctrl.h"
#include "game/menu/train_msg.h"
#include "game/records/ab_tests.h"
#include "game/rewards/adverts.h"
#include "game/rewards/bag_system.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

/// A video opens a bag only with more than the first and less than the second of these seconds left.
constexpr int kVideoAbove = 60, kVideoBelow = 3600;

std::string_view bagName(BagType type) {
    switch (type) {
        case BagType::bag1: return "بسته معمولی";
        case BagType::bag2: return "بسته حرفه ای";
        case BagType::bag3: return "بسته ویژه";
        case BagType::bag4:
        case BagType::StarterBag: return "بسته افسانه ای";
        case BagType::passBagFree1: return "بسته برنزی";
        case BagType::passBagFree2: return "بسته نقره ای";
        case BagType::passBagFree3: return "بسته طلایی";
        case BagType::passBagPrem1: return "بسته برنزی ویژه";
        case BagType::passBagPrem2: return "بسته نقره ای ویژه";
        case BagType::passBagPrem3: return "بسته طلایی ویژه ";
        // Every kind without a case of its own ends here, BagType::clock among them.
        default: return "بسته ساعتی";
    }
}

/// The label's parent is the amount's whole tile.
void showAmount(Label& label, int amount) {
    label.setNumber(amount);
    label.node().parent()->setActive(amount != 0);
}

}  // namespace

PERTASA_SCRIPT(BagInf);

void BagInf::bind(Binder& b) {
    b.field("Ico", Ico);
    b.field("title", BagTypetxt);
    b.field("Timer", Timer);
    b.field("OpenCost", OpenCost);
    b.field("CoinUp", CoinUp);
    b.field("GemUp", GemUp);
    b.field("eCashUp", eCashUp);
    b.field("ActionUp", ActionUp);
    b.field("CardUp", CardUp);
    b.field("CardUpProfessional", CardUpProfessional);
    b.field("CardUpSuperStar", CardUpSuperStar);
    b.field("chance", newPlayerChances_);
    b.field("NewPlayerRedAlert", NewPlayerRedAlert);
    b.field("TimerRoot", TimerRoot);
    b.field("Btn", Btn);
    b.field("BtnUnlock", BtnUnlock);
    b.field("Btnads", Btnads);
    b.action("BtnClick", &BagInf::BtnClick);
    b.action("UnlockClick", &BagInf::UnlockClick);
    b.action("OpenBagAds", &BagInf::OpenBagAds);
}

void BagInf::Draw(const Bag_RW& RW, bool ForStart) {
    My_RW = RW;
    DrawCenter(RW.Type, RW.baglevel);
    BtnUnlock->setActive(ForStart);
    Btn->setActive(!ForStart);
    // A bag that has not been started reports its whole length as the seconds left, so this is the
    // price of skipping all of it.
    showPrice(ExtensionMethods::finishNowCost(RW.secondsLeft()));
    CanTick = RW.isStarted() && !ForStart;
    TimerRoot->setActive(CanTick);
    // Called at once so that the timer, the price and the video button are right before the first
    // tick. With CanTick false it returns without touching them.
    update();

    TrainMsg& coach = *Connector::ins->trainMsg;
    if (ForStart && coach.ActiveTraingType == OnBoardingType::Bag)
        ABTestHndlr::ins->SendAllTest_OnboardingEvent("48-Bag1_Inf");
    if (Authorization::INS->user.userMetaData.WinMatchCount <= 1) coach.HandForBaginfBtn(*BtnUnlock);
}

void BagInf::DrawForBuy(const ShopData& sku, std::function<void()> buy) {
    buy_ = std::move(buy);
    // The SKU in lower case must be the name of a kind, as "Bag2" gives bag2; one that matches no
    // kind is shown as bag1. CanTick stays false on this path, so update() never replaces the
    // shop's price with one in gems.
    DrawCenter(parseEnum<BagType>(toLower(sku.SKU)).value_or(BagType::bag1), UlmoraBackEnd::Ins->CurrentUser.level);
    // A shop's price groups its thousands, and shows nothing for nothing.
    OpenCost->setText(ExtensionMethods::grouped(sku.Price));
    Btn->setActive(true);
}

void BagInf::DrawJustInf(BagType t, int lvl, std::string_view _bagname) {
    DrawCenter(t, lvl, _bagname);
}

void BagInf::DrawCenter(BagType type, int level, std::string_view name) {
    Ico->setPicture(ResourceCtrl::GetBag(type));
    BagTypetxt->setText(name.empty() ? bagName(type) : name);
    const auto table = Bag_IN::FindBag(type);
    // Without a table the prize is left at its defaults, and the popup still opens.
    const bag_prize_Node prize = table ? table->Pick(level) : bag_prize_Node{};
    // A table that lists event cash shows it in place of gems, at every level.
    const bool showsECash = table && !table->rW_eCash_UP.empty();
    // The choice rests on which lists the table has, not on the amount. A table with an event cash
    // list whose entry for this level is 0 therefore shows neither currency, even if it lists gems
    // too.
    const bool showsGems = table && !showsECash && !table->rW_Gem_UP.empty();
    showAmount(*CoinUp, prize.rW_Coin_UP);
    showAmount(*eCashUp, showsECash ? prize.rW_eCash_UP : 0);
    showAmount(*GemUp, showsGems ? prize.rW_Gem_UP : 0);
    showAmount(*ActionUp, prize.rW_maxAction_UP);
    CardUp->setNumber(prize.rW_maxCard_UP);
    CardUpProfessional->setNumber(prize.rW_maxCard_professional_UP);
    CardUpSuperStar->setNumber(prize.rW_maxCard_superStar_UP);
    SetPercents(prize);
}

void BagInf::SetPercents(const bag_prize_Node& prize) {
    // The order here must match newPlayerChances_, which the scene has to fill with at least three
    // labels, since at() throws on a missing one.
    const std::array promised{prize.rW_newRegular > 0, prize.rW_newProffesional > 0, prize.rW_newSuperStar > 0};
    for (std::size_t type = 0; type < promised.size(); ++type) {
        newPlayerChances_.at(type)->setText(promised[type] ? "100%" : "1%");
        newPlayerChances_.at(type)->color = themeColor(promised[type] ? "green" : "white");
    }
    // The alert shows as soon as one of the three kinds of new player is promised.
    NewPlayerRedAlert->setActive(holds(promised, true));
}

void BagInf::showPrice(int gems) {
    OpenCost->setNumber(gems);
}

void BagInf::update() {
    if (!CanTick) return;
    // Worked out afresh from the server's clock on each tick, so no count is kept here that could
    // drift. The price follows the same number and changes as the time runs down.
    const int left = My_RW.secondsLeft();
    if (left == 0) return Close();
    Timer->setText(ExtensionMethods::IntToShortTime(left));
    showPrice(ExtensionMethods::finishNowCost(left));
    // Both bounds are exclusive: the button shows from 61 to 3599 seconds left.
    Btnads->setActive(left > kVideoAbove && left < kVideoBelow);
}

void BagInf::BtnClick() {
    Close();
    // Only DrawForBuy sets buy_; without it this is a bag in a slot, opened at the price of this
    // moment and not the one last drawn. Both members are read after Close(), which relies on
    // destroyNode() leaving the component alive until this handler returns.
    buy_ ? buy_() : bags().OpenBag(My_RW.Place, My_RW.Type, ExtensionMethods::finishNowCost(My_RW.secondsLeft()));
}

void BagInf::UnlockClick() {
    Connector::ins->trainMsg->HideHand();
    bags().StartBag_CallBack(My_RW.Place);
    Close();
}

void BagInf::OpenBagAds() {
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::openBag, *this, [this] {
        // The constant stands where BtnClick passes a gem price. The popup stays open until this
        // callback runs, because My_RW is still needed here.
        bags().OpenBag(My_RW.Place, My_RW.Type, Bag_Reward_System::kPaidByVideo);
        Close();
    });
}

}  // namespace pertasa
