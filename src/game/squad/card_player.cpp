/*
 * Shows one player as a card and turns a tap on it into the action of the screen it belongs to.
 * Init copies the player, draws everything from that copy and resets selection, lock, badge and
 * bar, so the same object can be drawn again for another player. MyType settles what a tap does,
 * which marks show and which frame is the fallback. Injury requests change the card and the user's
 * team only once the server answers, while update() counts a running treatment down on the same
 * bar that otherwise shows duplicates.
 */
#include "game/squad/card_player.h"

#include <fmt/core.h>

#include "game/frame/extension_methods.h"
#include "game/match/match_controller.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/player_swap.h"
#include "game/shop/buy_player.h"
#include "game/squad/abilities.h"
#include "game/squad/arrange.h"
#include "game/squad/card_details.h"
#include "game/squad/first_squad.h"
#include "game/squad/my_player_menu.h"
#include "game/squad/squad_context.h"
#include "game/squad/therapy.h"

namespace pertasa {

using namespace squad;

PERTASA_SCRIPT(Card_Player);
PERTASA_SCRIPT(LineUp);

namespace {

constexpr int kFinestFrame = 6;
constexpr int kWinsForFreeMark = 3;

bool showsTechniqueUses(CardKind kind) {
    using enum Card_Player::PlayerCardType;
    return holds(std::array{arrange, changePlayer, changePlayerOppTeam, StoryArange, preMatch}, kind);
}

/// A bench card of the swap window does nothing on a tap, but is dragged.
bool takesPointers(CardKind kind) {
    using enum Card_Player::PlayerCardType;
    return !holds(std::array{None, arrangewin, BagShow, Bag_Technic_Show, preMatch}, kind);
}

}  // namespace

void Card_Player::bind(Binder& b) {
    b.field("Back_Card", back_);
    b.field("Pic", Pic);
    b.field("Post", Post);
    b.field("nation", nation);
    b.field("Value_Name", Name);
    b.field("Value_Level", Level);
    b.field("pg", pg);
    b.field("pg_txt", pg_txt);
    b.field("PgBar_Ico", PgBar_Ico);
    b.field("stamina", stamina_);
    b.field("Energytxt", Energytxt);
    b.field("badge", badge_);
    b.field("uses", uses_);
    b.field("infinit", infinit);
    b.field("Injury", Injury);
    b.field("Select", Selectobj);
    b.field("Lock", lock_);
    b.action("Click", &Card_Player::Click);
}

const Picture* Card_Player::frameOf(CardType type, int level) {
    // The prefix is part of the picture's name, with a hyphen for Regular and an underscore for
    // the others. Levels outside the range share the nearest frame: a Regular card at level 9
    // looks up "cards/N-6".
    const char* prefix = type == CardType::Regular ? "N-" : type == CardType::Professional ? "R_" : "L_";
    return findPicture(fmt::format("cards/{}{}", prefix, std::clamp(level, 0, kFinestFrame)));
}

void Card_Player::Lock(bool lk) {
    lock_->setActive(lk);
    if (const Ref<DragHdrl> drag = node().get<DragHdrl>()) drag->setEnabled(!lk);
}

void Card_Player::Init(const PlayerPtr& P, PlayerCardType t, bool inBench, Callback clickAction) {
    // Tested before the dereference, so a null player throws and leaves the card as it was.
    if (!P) throw std::invalid_argument("a card needs a player");
    Init(*P, t, inBench, std::move(clickAction));
}

void Card_Player::Init(const player& P, PlayerCardType t, bool inBench, Callback clickAction) {
    // `P` may be the card's own player, and is not used after this.
    MyPlayer = P.copy();
    // Set before any drawing, because IconSatus and InitPGBar read MyType.
    MyType = t;
    InBench = inBench;
    CanClick = true;
    ClickAction = std::move(clickAction);
    // Reads the member, as the parameter has been moved from. A type that takes no pointers still
    // catches taps once it has an action.
    node().get<Box>()->tapThrough = !ClickAction && !takesPointers(t);

    const player& shown = *MyPlayer;
    Name->setText(t == CardKind::BagShow ? "" : shown.fr_nikname);
    // The reveal names the card beside it, and an empty plate would be a bare bar across the portrait.
    Name->node().parent()->setActive(t != CardKind::BagShow);
    Post->setPicture(ResourceCtrl::GetPost(shown.post));
    nation->setPicture(ResourceCtrl::GetLogo(shown.nation));
    Pic->setPicture(portraitOf(shown));
    // The frame goes by the stored level, but the number that IconSatus writes goes by
    // Showlevel().
    const Picture* frame = frameOf(shown.Type, shown.level);
    const bool onCourt = (t == CardKind::arrange && !inBench) || t == CardKind::updateInCourt;
    if (!frame) frame = onCourt ? ResourceCtrl::GetPlayerbgForSub(shown.Type) : ResourceCtrl::GetPlayerbg(shown.Type);
    back_->setPicture(frame);

    deSelect();
    Lock(false);
    IconSatus();
    ChengePgbarStatus(t != CardKind::Bag_Technic_Show);
    ChangeLevelUpDataActivation(true);
    // Unlike the technique's own test, a free time that is the server's clock has already run out here.
    const bool freeAhead = shown.freeTec.srv > serverNow() || shown.freeTec.spk > serverNow();
    infinit->setActive(wins() >= kWinsForFreeMark && freeAhead);
}

const Picture* Card_Player::portraitOf(const player& card) {
    const Picture* portrait = ResourceCtrl::GetLogo(card.id);
    return portrait ? portrait : findPicture("cards/no-portrait");
}

void Card_Player::onCreate() {
    runtimeScale = node().localScale;
    scaleTo(runtimeScale);
}

void Card_Player::scaleTo(Vec3 scale) {
    node().localScale = scale;
    // A card drawn small keeps texts that read.
    showTextsAt(node(), scale.x);
}

void Card_Player::deSelect() {
    // runtimeScale is zero until onCreate has recorded the card's scale. Without this test, an
    // Init before that would shrink the card to nothing.
    if (runtimeScale != Vec3(0)) scaleTo(runtimeScale);
    Selectobj->setActive(false);
}

void Card_Player::ChangeStatueBackCard(bool act) {
    back_->setActive(act);
}

void Card_Player::ChangeLevelUpDataActivation(bool b) {
    Name->setActive(b);
}

void Card_Player::ChengePgbarStatus(bool active) {
    pg->setActive(active);
    // Filled even while hidden, so that the bar is right whenever it is switched on.
    InitPGBar();
}

void Card_Player::InitPGBar() {
    // Holding 3 of 10 gives a blue bar at 0.3, and 10 of 10 a green one at 1. When nothing is
    // needed the bar is set full, which also avoids a division by zero.
    const int held = MyPlayer->Card, needed = nextLevelOf(*MyPlayer).cardsFor(MyPlayer->Type);
    pg->fill = findPicture(held < needed ? "ui/bar-blue" : "ui/bar-green");
    pg->setValue(needed > 0 ? static_cast<float>(held) / static_cast<float>(needed) : 1);
    pg_txt->setText(fmt::format("{}/{}", held, needed));

    // The pulse loops forever, so a redraw has to stop the old one and restore the size; otherwise
    // tweens would pile up on the icon.
    killTweens(*PgBar_Ico);
    PgBar_Ico->localScale = Vec3(1);
    PgBar_Ico->setActive(isReadyToLevelUp(*MyPlayer));
    if (MyType == CardKind::update && PgBar_Ico->isActive())
        tweenScale(*PgBar_Ico, 1.35f, 0.4f).loops(Tween::kForever, Loop::Yoyo);
}

void Card_Player::IconSatus() {
    Level->setNumber(MyPlayer->Showlevel());
    // A free technique shows the badge even with no uses left, and then the endless sign replaces
    // the count.
    const bool free = MyPlayer->IsFreeTech();
    badge_->setActive(showsTechniqueUses(MyType) && (free || MyPlayer->SkillCount() > 0));
    uses_->setText(free ? " ∞ " : ExtensionMethods::times(MyPlayer->SkillCount()));
    Injury->setActive(MyPlayer->Injury.isInjuty());
    // StartCycle therefore has to come after Init, and again after any later call of this method,
    // for the stamina to stay visible.
    stamina_->setActive(false);
}

void Card_Player::StartCycle() {
    stamina_->setActive(true);
    SetEnergy(MyPlayer->stamina.curStamina);
}

void Card_Player::SetEnergy(float x) {
    MyPlayer->stamina.curStamina = x;
    stamina_->setValue(x / StaminaCtrl::kFull);
    Energytxt->setText(fmt::format("{}/100", x));
}

int Card_Player::CalcGemNeedForFillStamina() const {
    // Professional is tested first, so IsStar makes no difference there. At stamina 30, a
    // Professional card needs 70 / 14 = 5 gems, a star 70 / 12 = 5 and another card 70 / 16 = 4,
    // as the division rounds down. A full card still costs 1.
    const int staminaPerGem = MyPlayer->Type == CardType::Professional ? 14 : MyPlayer->IsStar ? 12 : 16;
    return std::clamp((100 - truncateToInt(MyPlayer->stamina.curStamina)) / staminaPerGem, 1, 100);
}

void Card_Player::Click() {
    // The action may draw the card anew, which replaces it.
    if (const Callback action = ClickAction) action(*this);
    // Read after the action, so an action that clears CanClick also stops the screen's own
    // handling of this tap.
    if (!CanClick) return;
    switch (MyType) {
        case CardKind::arrange: return node().getAbove<Arrange>()->SelectPlayer(*this);
        case CardKind::update:
        case CardKind::updateInCourt: return menu().myPlayerMenu->UpdateRoot->SelectPlayer(*this);
        case CardKind::BuyPlayer: return openAbilitySheet(*MyPlayer);
        case CardKind::SelectForSrvMatch: return Connector::ins->gamePlayCtrl->SelectForSrvMatch(MyPlayer->id);
        case CardKind::SelectForFirst: return node().getAbove<FirstSelectPlayer>()->Select(MyPlayer->id);
        case CardKind::changePlayer: return openSwapWindow(true);
        case CardKind::changePlayerOppTeam: return openSwapWindow(false);
        case CardKind::showInf:
            return ObjectPooling::ins->implant_buyPlayerWin(
                [card = MyPlayer](BuyPlayerWin& window) { window.preview(*card); });
        default: return;
    }
}

void Card_Player::openSwapWindow(bool ownTeam) {
    // The lambda shares ownership of the player, which stays valid even if the card is drawn anew
    // before the window opens.
    const auto show = [card = MyPlayer, ownTeam](PreMatch_ChangePlayer& window) { window.init(*card, ownTeam); };
    if (const Ref<Node> open = ObjectPooling::ins->lastOpened("PreMatch_ChangePlayer")) {
        show(*open->getInTree<PreMatch_ChangePlayer>(Search::All));
    } else {
        ObjectPooling::ins->implant_PreMatch_ChangePlayer(show);
    }
}

void Card_Player::setInjury(const injury& next) {
    // The copy changes first, because the team is updated from it. IconSatus then hides the
    // stamina again.
    MyPlayer->Injury = next;
    user().MyTeam.ApplayPlayer(*MyPlayer);
    InitPGBar();
    IconSatus();
}

void Card_Player::Set_Injury(int type, int len) {
    // Start and end are taken from the server's clock when the answer arrives, not when the
    // request is sent.
    request("Set_Injury", Json::object({{"pid", MyPlayer->id}, {"len", len}, {"typ", type}}), *this,
            [this, type, len](const std::string&) { setInjury(injury(type, serverNow(), serverNow() + len)); });
}

void Card_Player::End_Injury() {
    // Costs at least one gem, even when the time has just run out.
    const int cost = std::max(ExtensionMethods::finishNowCost(MyPlayer->Injury.lasttime - serverNow()), 1);
    request("End_Injury", Json::object({{"pid", MyPlayer->id}, {"cost", cost}}), *this,
            [this, cost](const std::string& answer) {
                // Too few gems leaves the injury and the balance as they are and offers a purchase
                // instead.
                if (answer == "gemneed") return offerToBuy("", "یاقوت شما کم است", *this);
                setInjury(injury(0, 0, 0));
                topBar().addTimingGem(-cost);
            });
}

void Card_Player::MsgCallback(const MsgResult& RES) {
    if (RES.Key == "upcoin" && RES.Result) visitShop(ShopTab::Gems);
}

void Card_Player::update() {
    if (!IsStartedHeathing) return;
    const injury& hurt = MyPlayer->Injury;
    // An injury from 1000 to 1600 has 150 left at 1450, so the bar stands at 1 - 150 / 600 = 0.75.
    // The lower limit of 1 keeps equal start and end times from dividing by zero.
    if (const int left = hurt.lasttime - serverNow(); left > 0) {
        pg_txt->setText(ExtensionMethods::IntToShortTime(left));
        pg->setValue(1 - static_cast<float>(left) / static_cast<float>(std::max(hurt.lasttime - hurt.starttime, 1)));
        return;
    }
    // Lowering the flag makes the healing run once per countdown. InitPGBar then gives the bar and
    // its text back to the duplicates.
    IsStartedHeathing = false;
    MyPlayer->Injury = injury(0, 0, 0);
    InitPGBar();
    IconSatus();
    TherapyCTRL::RefreshTherapyUI();
}

void LineUp::bind(Binder& b) {
    b.field("Title", Title);
    b.field("Pl", Pl);
}

void LineUp::Init(const PlayerList& A) {
    Title->setText(launcher().LastTeam.teamname);
    setActive(true);
    // The list needs at least as many players as the strip has cards, since at() throws past the
    // end. Extra players are not shown.
    for (std::size_t i = 0; i < Pl.size(); ++i) Pl.at(i)->Init(A.at(i), CardKind::None, true);
}

}  // namespace pertasa
