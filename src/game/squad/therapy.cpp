/*
 * Carries the treatment of injured cards from the table of therapies to the beds on the screen.
 * TherapyCTRL reads the table when it is created and must exist before the panel opens, since the
 * panel and the beds reach it through Instance. A tap on a listed card puts it into a free bed;
 * when the treatment row calls back, the card is healed, the bed emptied and the panel refreshed.
 * The injuries themselves live in the user's cards, and Refresh works out the count and the beds
 * from them anew.
 */
#include "game/squad/therapy.h"

#include <fmt/core.h>

#include "engine/core/files.h"
#include "game/squad/squad_context.h"
#include "game/tournaments/injury_row.h"

namespace pertasa {

using namespace squad;

PERTASA_SCRIPT(UIShowPrice);
PERTASA_SCRIPT(TherapyCTRL);
PERTASA_SCRIPT(TherapyCard);
PERTASA_SCRIPT(BtnAddInjuryPlayer);
PERTASA_SCRIPT(TherapyUI);

namespace {

/// Whole cards a row in the injured list.
constexpr int kInjuredListColumns = 4;

// The values fill Therapy by position, so they must keep the order of its fields.
Therapy readTherapy(const Json& json) {
    return {json["therapyType"].asEnum<TherapyType>(),
            json["therapySlotCount"].asInt(),
            {json["buyCost"]["currency"].asEnum<CurrencyType>(), json["buyCost"]["amount"].asInt()},
            json["serviceCurrency"].asEnum<CurrencyType>(),
            intList(json["therapyTime"])};
}

PlayerList injuredPlayers() {
    return filtered(user().MyTeam.players, [](const PlayerPtr& card) { return card->Injury.isInjuty(); });
}

}  // namespace

void UIShowPrice::bind(Binder& b) {
    b.field("imgCurrency", imgCurrency);
    b.field("priceText", priceText);
}

void UIShowPrice::Init(CurrencyToPay pay) {
    imgCurrency->setPicture(ResourceCtrl::GetSprCurrency(pay.Currency));
    priceText->setNumber(pay.Amount);
}

// The pointer leads into AllTherapy itself and lasts only until Init replaces the table.
// SwitchTherapy keeps a copy of the entry instead.
const Therapy* TherapyData::GetTherapyByType(TherapyType type) const {
    const auto found = std::ranges::find(AllTherapy, type, &Therapy::Type);
    return found != AllTherapy.end() ? &*found : nullptr;
}

void TherapyCTRL::onCreate() {
    Instance = this;
    Init(readJsonFile(contentPath("data/local_config.json"))["Therapy"]);
}

void TherapyCTRL::Init(const Json& js) {
    Data.AllTherapy = readList(js["AllTherapy"], readTherapy);
}

std::vector<TherapyType> TherapyCTRL::unlocked() {
    return user().unlockedTherapys.empty() ? std::vector{TherapyType::Nurse} : user().unlockedTherapys;
}

// The kind must be both in the table and unlocked. For a profile with no kinds the nurse passes
// the second test, because unlocked() supplies her.
bool TherapyCTRL::ValidCanService(TherapyType type) const {
    return Data.GetTherapyByType(type) && holds(unlocked(), type);
}

bool TherapyCTRL::HaveEnoughCurrencyToPayService(TherapyType type, const player&) const {
    const int threshold = rng().range(90, 100);
    const Therapy* kind = Data.GetTherapyByType(type);
    const CurrencyType currency = kind ? kind->ServiceCostCurrency : CurrencyType::None;
    // A kind missing from the table has the currency None and so a balance of 0, which cannot
    // reach a threshold of 90 or more.
    const int balance = currency == CurrencyType::Gem     ? user().gem
                        : currency == CurrencyType::eCash ? user().eCash
                        : currency == CurrencyType::Coin  ? user().coin
                                                          : 0;
    return balance >= threshold;
}

bool TherapyCTRL::MayService(TherapyType type, const player& card) const {
    return ValidCanService(type) && HaveEnoughCurrencyToPayService(type, card);
}

int TherapyCTRL::Price(TherapyType, InjureLevel) {
    return rng().range(90, 100);
}

std::vector<int> TherapyCTRL::TimeListByTherapy(TherapyType therapy) const {
    // The type's own value serves as the index, so the table must stand in the order of the enum.
    // GetTherapyByType searches instead and does not depend on that order.
    const auto place = static_cast<std::size_t>(therapy);
    return place < Data.AllTherapy.size() ? Data.AllTherapy.at(place).TimeByInjure : std::vector<int>{};
}

int TherapyCTRL::Time(TherapyType therapy, InjureLevel injure) const {
    const int column = injure == InjureLevel::High ? 2 : injure == InjureLevel::Medium ? 1 : 0;
    return ExtensionMethods::ZeroPick(TimeListByTherapy(therapy), column);
}

void TherapyCTRL::NeedService(const player& card, TherapyType therapyType) {
    // The card passed in may be a bed's copy, so the club's own card is looked up by id and that
    // one is healed.
    const PlayerPtr owned = user().MyTeam.findPlayer(card.id);
    if (!owned || !ValidCanService(therapyType)) return;
    owned->Injury = injury(0, 0, 0);
    user().MyTeam.ApplayPlayer(*owned);
    // The club's card is already healed at this point, without waiting for the reply; a failure
    // brings up the warning and leaves the card healed.
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("End_Injury", Json::object({{"pid", card.id}, {"cost", 0}}), nullptr,
                                                   [](const Reply& reply) {
                                                       if (!reply.ok()) showNetworkProblem();
                                                   });
}

void TherapyCTRL::RefreshTherapyUI() {
    // Nothing happens when the menu's tree holds no therapy panel.
    if (const auto panel = menu().node().getInTree<TherapyUI>()) panel->Refresh();
}

void TherapyCard::bind(Binder& b) {
    b.field("imgCard", imgCard);
    b.field("txtTitle", txtTitle);
    b.field("chosen", chosen_);
    b.action("Click", [this] { node().getAbove<TherapyUI>()->SwitchTherapy(therapyType); });
}

void TherapyCard::Init(TherapyType type, bool chosen) {
    therapyType = type;
    imgCard->setPicture(ResourceCtrl::Get_TherapyIco(type));
    txtTitle->setText(localized(fmt::format("Therapy{0}", nameOf(type))));
    chosen_->setActive(chosen);
    setActive(true);
}

void BtnAddInjuryPlayer::bind(Binder& b) {
    b.field("injury", injury);
    b.field("PlusIMG", PlusIMG);
}

// A bed has no flag of its own: it is busy while its treatment row is active, and Finish empties
// it by hiding that row.
bool BtnAddInjuryPlayer::IsBusy() const {
    return injury->node().isActive();
}

void BtnAddInjuryPlayer::Init(const player& p, const Therapy& therapy) {
    PlusIMG->setActive(false);
    // Price gives a new figure at each call, so it is drawn once and the row is handed that
    // figure.
    const int price = TherapyCTRL::Price(therapy.Type, p.Injury.GetCurrentInjuryLevel());
    // The treatment row heals the club's cards as the nurse does, whichever kind holds the bed. The nurse's tests
    // come before the payment, so that nothing paid for is refused.
    injury->init(
        p, {therapy.ServiceCostCurrency, price},
        [this, p] {
            // The healing comes before the refresh, which would otherwise still count this card as
            // injured.
            TherapyCTRL::Instance->NeedService(p, TherapyType::Nurse);
            Finish();
            TherapyCTRL::RefreshTherapyUI();
        },
        [p] { return TherapyCTRL::Instance->MayService(TherapyType::Nurse, p); });
}

bool BtnAddInjuryPlayer::treats(const player& p) const {
    // The row's patient is asked for only while the row is shown, so an empty bed treats nobody.
    return IsBusy() && injury->patient().id == p.id;
}

void BtnAddInjuryPlayer::Finish() {
    PlusIMG->setActive(true);
    injury->setActive(false);
}

void TherapyUI::bind(Binder& b) {
    b.field("AllCards", AllCards);
    b.field("btnInjuryPlayer", btnInjuryPlayer);
    b.field("rootInjuryList", rootInjuryList);
    b.field("PanelInjuryList", PanelInjuryList);
    b.field("nobodyInjured", nobodyInjured_);
    b.field("injuredCount", injuredCount_);
    b.action("OpenAddInjuryList", &TherapyUI::OpenAddInjuryList);
    b.action("CloseList", [this] { PanelInjuryList->setActive(false); });
}

void TherapyUI::Init() {
    setActive(true);
    PanelInjuryList->setActive(false);
    // The panel opens on the nurse whichever kind was chosen last, and this call also does the
    // first Refresh.
    SwitchTherapy(TherapyType::Nurse);
}

void TherapyUI::SwitchTherapy(TherapyType type) {
    // A kind that the table lacks leaves the current one in place.
    if (const Therapy* kind = TherapyCTRL::Instance->Data.GetTherapyByType(type)) CurrentTherapy = *kind;
    Refresh();
}

void TherapyUI::Refresh() {
    const PlayerList injured = injuredPlayers();
    injuredCount_->setText(fmt::format("بازیکنان مصدوم: {}", injured.size()));
    for (int place = 0; const auto& bed : btnInjuryPlayer) {
        // With 2 slots, places 0 and 1 are shown and the later beds are hidden.
        bed->setActive(place++ < CurrentTherapy.TherapySlotCount);
        // A bed is emptied once its patient is no longer among the injured. One whose patient is
        // still injured keeps its row, even when another kind is chosen.
        if (std::ranges::none_of(injured, [&](const PlayerPtr& card) { return bed->treats(*card); })) bed->Finish();
    }
    const auto kinds = TherapyCTRL::unlocked();
    for (std::size_t i = 0; i < AllCards.size(); ++i) {
        // Each card is hidden first, and Init shows those that have a kind: with 2 kinds and 4
        // cards, the last two stay hidden.
        AllCards.at(i)->setActive(false);
        if (i < kinds.size()) AllCards.at(i)->Init(kinds.at(i), kinds.at(i) == CurrentTherapy.Type);
    }
}

void TherapyUI::OpenAddInjuryList() {
    Node& list = rootInjuryList->content();
    // The columns and the notice below go by the number of children, so none may be left from the
    // last opening.
    list.destroyChildren();
    for (const PlayerPtr& card : injuredPlayers()) {
        // Two beds for one player would take the payment twice.
        if (std::ranges::any_of(btnInjuryPlayer, [&](const auto& bed) { return bed->treats(*card); })) continue;
        instantiate("Card_Player", list)
            ->getInTree<Card_Player>()
            ->Init(card, CardKind::None, false, [this](Card_Player& tapped) { ClickToFixPlayer(*tapped.MyPlayer); });
    }
    // A short list is only as wide as its cards, so that they stand in the middle of the window.
    list.get<Box>()->columns = std::clamp(list.childCount(), 1, kInjuredListColumns);
    list.get<Box>()->changed();
    // The notice also appears when each injured player already has a bed, since those were skipped
    // above.
    nobodyInjured_->setActive(list.childCount() == 0);
    PanelInjuryList->setActive(true);
}

void TherapyUI::ClickToFixPlayer(const player& p) {
    // Refresh hides the beds beyond the kind's slots, so a hidden bed does not count as free. When
    // none is free, the tap only closes the list.
    const auto isFree = [](const auto& bed) { return bed->node().isActive() && !bed->IsBusy(); };
    if (const auto bed = std::ranges::find_if(btnInjuryPlayer, isFree); bed != btnInjuryPlayer.end())
        (*bed)->Init(p, CurrentTherapy);
    PanelInjuryList->setActive(false);
}

}  // namespace pertasa
