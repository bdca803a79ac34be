/*
 * Edits a line-up by swapping the players of two selected cards, for the club, a national squad or
 * a running match. open() deals a team's list into the seven slots and the bench, and
 * SelectPlayer() fills Player1 and, once isSelChange is set, Player2. The comparison window then
 * calls back into Arrange::Subing(), which either hands over to substitute() in a match or
 * exchanges the cards and stores the new order through ApplaySub(). ArrangeShow is a separate view
 * that shows seven players and lets the user switch kits.
 */
#include "game/squad/arrange.h"

#include <ranges>

#include "game/frame/loading.h"
#include "game/squad/abilities.h"
#include "game/squad/squad_context.h"
#include "game/tournaments/tournament_menu.h"

namespace pertasa {

using namespace squad;

PERTASA_SCRIPT(Arrange);
PERTASA_SCRIPT(Win_Cheng_Arrange);
PERTASA_SCRIPT(ArrangeShow);

namespace {

// Index of the L slot in the list of names in Arrange::bind(); the two must change together.
constexpr std::size_t kLiberoSlot = 5;

/// The comparison marks the club's starters in every mode, in a match and in a national squad too.
bool inClubsFirstSeven(const std::string& id) {
    // Relies on the club's list being in line-up order, starters first. take() accepts a shorter
    // list.
    const PlayerList& club = user().MyTeam.players;
    return std::ranges::any_of(club | std::views::take(arange::kSize), [&](const PlayerPtr& p) { return p->id == id; });
}

}  // namespace

void Arrange::bind(Binder& b) {
    // In the order of a team's list.
    slots_.resize(arange::kSize);
    for (std::size_t i = 0; const char* name : {"S", "WH1", "MB", "WH2", "OH", "L", "OUT"})
        b.field(name, slots_.at(i++));
    b.field("BechRoot", SR);
    b.field("emptyBench", emptyBench_);
    b.field("Msg", Msg);
    b.field("note", note_);
    b.field("hint", hint_);
    b.field("actions", actions_);
    b.field("chosenName", chosenName_);
    b.field("nation", nation_);
    b.field("fillBtn", fillBtn);
    b.field("refillPrice", refillPrice_);
    b.action("BtnisSelChange", &Arrange::BtnisSelChange);
    b.action("BtnRefillEnergyChange", &Arrange::BtnRefillEnergyChange);
    b.action("ChangeScroll", &Arrange::ChangeScroll);
}

void Arrange::Init(bool changeback) {
    ABTestHndlr::ins->SendAllTest_DesignEvent("Win:Arrange:OurTeam");
    // open() fills the slots by position in the list, so the team has to be synced with the
    // line-up first.
    user().MyTeam.SyncWitchArange(user().MyArrange);
    if (changeback) topBar().backBtn->ChegeStatus(BackBtn::BackType::arrange);
    open(arrangeType::OurTeam, user().MyTeam);
    if (!TrainMsg::CheckIsTrainComplete(OnBoardingType::Subution)) tutorial().Handle_Subution_Tr();
}

void Arrange::InitForNation(std::string_view, const teamdata& T, const arange& M) {
    ABTestHndlr::ins->SendAllTest_DesignEvent("Win:Arrange:National");
    teamdata ordered;
    // The sync is done on a clone, since T belongs to the caller and is const.
    ordered.Clone(T);
    ordered.SyncWitchArange(M);
    open(arrangeType::Nation, ordered);
}

void Arrange::open(arrangeType mode, const teamdata& team) {
    MyType = mode;
    setActive(true);
    Msg->setActive(false);
    // Done before the bench is emptied, because a selected card may be one of those about to be
    // destroyed.
    clearSelection();
    Node& bench = SR->content();
    bench.destroyChildren();
    for (std::size_t i = 0; i < team.players.size(); ++i) {
        // Indexes 0 to 6 reuse the fixed slots; from index 7 on, a new BenchCard is made for the
        // player.
        const bool onBench = i >= slots_.size();
        const auto card = onBench ? instantiate("BenchCard", bench)->getInTree<Card_Player>() : slots_.at(i);
        showOn(*card, *team.players.at(i), onBench);
    }
    emptyBench_->setActive(bench.childCount() == 0);
    SR->setPosition(1);
}

void Arrange::showOn(Card_Player& card, const player& shown, bool onBench) const {
    card.Init(shown, CardKind::arrange, onBench);
    card.ChengePgbarStatus(false);
    if (MyType == arrangeType::InGame) card.StartCycle();
}

void Arrange::SelectPlayer(Card_Player& P) {
    // Until the change button is pressed, a tap starts the selection anew, so tapping another card
    // moves the highlight to it.
    if (!Player1 || !isSelChange) {
        clearSelection();
        Player1 = P;
        P.Select();
        return showActions();
    }
    // Ignores a second tap on the first card, and further taps while a pair is already waiting for
    // its comparison.
    if (Player1 == &P || Player2) return;
    Player2 = P;
    P.Select();
    if (MyType == arrangeType::InGame)
        return instantiate<Win_Cheng_Arrange>("ChanegArrange", *node().parent())->Show(*this);
    // The window is delivered through a callback, by which time the editor may be gone or its
    // selection cleared; in that case the window closes itself.
    ObjectPooling::ins->implant_win_Cheng_Arrange([editor = Ref<Arrange>(this)](Win_Cheng_Arrange& window) {
        editor && editor->Player2 ? window.Show(*editor) : window.Close();
    });
}

/// The strip below the court says what the next tap does.
void Arrange::showActions() {
    actions_->setActive(Player1 && !isSelChange);
    hint_->setActive(!actions_->isActive());
    hint_->setText(Player1 ? "حالا بازیکن جایگزین را انتخاب کنید" : "برای تعویض، یک بازیکن را انتخاب کنید");
    if (!Player1) return;

    const player& chosen = *Player1->MyPlayer;
    // Stamina of 99 or more counts as full: the refill button is disabled and the price reads 0.
    const bool inMatch = MyType == arrangeType::InGame, tired = chosen.stamina.curStamina < 99;
    chosenName_->setText(chosen.fr_name);
    nation_->setText("ملیت: " + localized(chosen.nation));
    nation_->setActive(!inMatch);
    fillBtn->setActive(inMatch);
    fillBtn->setInteractable(tired);
    refillPrice_->setNumber(tired ? Player1->CalcGemNeedForFillStamina() : 0);
}

void Arrange::BtnisSelChange() {
    Player1->scaleTo(Player1->node().localScale * 0.85f);
    isSelChange = true;
    showActions();
}

void Arrange::clearSelection() {
    // Both members are emptied before the cards are deselected, so showActions() below finds no
    // selection and returns to the opening hint.
    for (const auto& card : {std::exchange(Player1, {}), std::exchange(Player2, {})}) {
        if (card) card->deSelect();
    }
    showActions();
}

void Arrange::ChangeScroll() {
    // Scrolling drops a selected bench card, but not once a change has begun, since the user may
    // need to scroll to reach the second card.
    if (Player1 && Player1->InBench && !isSelChange) clearSelection();
}

void Arrange::ShowMsg(std::string_view x) {
    note_->setText(x);
    Msg->setActive(true);
    // Without this, a message shown 0.6 seconds after another would vanish after 0.4 seconds,
    // hidden by the first one's timer.
    cancelCalls("HideMsg");
    callAfter("HideMsg", 1, [this] { Msg->setActive(false); });
}

/// A libero moves only to his own slot or to the bench. Of two liberos, only the first one's move counts.
bool Arrange::misplacesLibero() const {
    const auto isBarred = [this](const Ref<Card_Player>& place) {
        return holds(slots_, place) && place != slots_.at(kLiberoSlot);
    };
    // Players move while cards stay, so a libero's destination is the other card. A libero from
    // the bench paired with the S slot is refused; paired with slot 5 he is accepted.
    if (Player1->MyPlayer->post == PlayerPost::L) return isBarred(Player2);
    return Player2->MyPlayer->post == PlayerPost::L && isBarred(Player1);
}

// The result tells the window whether to close. In a match it is true whatever substitute()
// decides; otherwise a refused libero leaves both cards selected. Both Player1 and Player2 must be
// set.
bool Arrange::Subing() {
    if (MyType == arrangeType::InGame) {
        substitute();
        return true;
    }
    if (misplacesLibero()) {
        showWarning(kLiberoRule);
        return false;
    }
    exchangeCards();
    ApplaySub();
    return true;
}

void Arrange::exchangeCards() {
    // Both players are held before either card is redrawn; otherwise the first showOn() would
    // overwrite the player that the second card needs. InBench belongs to the place and stays with
    // it.
    const PlayerPtr first = Player1->MyPlayer, second = Player2->MyPlayer;
    showOn(*Player1, *second, Player1->InBench);
    showOn(*Player2, *first, Player2->InBench);
    isSelChange = false;
    clearSelection();
}

// Reads the ids from the cards themselves, so it gives the new order only after exchangeCards().
arange Arrange::slotsAsLineUp() const {
    arange lineUp;
    for (std::size_t i = 0; i < slots_.size(); ++i) *lineUp.slots().at(i) = slots_.at(i)->MyPlayer->id;
    return lineUp;
}

void Arrange::ApplaySub() {
    if (MyType == arrangeType::OurTeam) return saveClubLineUp();
    // A national tournament must be running here, as the pointer is dereferenced unchecked by
    // design of the Nation mode.
    NationalTorCtrl& tournament = *menu().root_Tour->runningNational();
    tournament.MyTeamArange = slotsAsLineUp();
    tournament.MyTeamData.SyncWitchArange(tournament.MyTeamArange);
    tournament.SaveTeam();
}

void Arrange::saveClubLineUp() {
    // Taken before the sync reorders the team. The reply compares it with the new power and asks
    // for a rating update only if the two differ.
    const int powerBefore = user().MyTeam.TeamPower();
    user().MyArrange = slotsAsLineUp();
    user().MyTeam.SyncWitchArange(user().MyArrange);
    menuLoading().StartLoading();
    const Json body = Json::object({{"arange", user().MyArrange.tojson()}});
    // The device already holds the line-up, so a failure only ends the overlay.
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("SetArrange", body, this, [powerBefore](const Reply& reply) {
        endLoading();
        if (reply.ok() && user().MyTeam.TeamPower() != powerBefore) Authorization::INS->UpdateTeamMMR();
    });
}

void Win_Cheng_Arrange::bind(Binder& b) {
    b.field("compared", cards_);
    b.field("bars", bars_);
    b.field("techniques", techniques_);
    b.field("starter", starters_);
    b.field("post", posts_);
    b.action("Subing", &Win_Cheng_Arrange::Subing);
    b.action("Cancel", &Win_Cheng_Arrange::Cancel);
}

void Win_Cheng_Arrange::Show(Arrange& editor) {
    editor_ = editor;
    // Side 0 is Player1 and side 1 is Player2, so the bound lists need two entries apiece. The
    // index advances in the last statement of the body.
    for (std::size_t side = 0; const auto& selected : {editor.Player1, editor.Player2}) {
        const player& card = *selected->MyPlayer;
        cards_.at(side)->Init(card, CardKind::None, true);
        cards_.at(side)->ChengePgbarStatus(false);
        bars_.at(side)->show(card);
        showTechniques(*techniques_.at(side), card, true);
        // The windows that explain techniques belong to the menu.
        techniques_.at(side)->get<Box>()->tapThrough = editor.MyType == Arrange::arrangeType::InGame;
        posts_.at(side)->setText(localized(nameOf(card.post)));
        starters_.at(side++)->setActive(inClubsFirstSeven(card.id));
    }
}

void Win_Cheng_Arrange::Subing() {
    // The order of the tests matters: a lost editor or selection closes the window without a swap,
    // and Subing() runs only when both are present. A refused swap keeps the window open.
    if (!editor_ || !editor_->Player2 || editor_->Subing()) Close();
}

void Win_Cheng_Arrange::Cancel() {
    if (editor_) {
        editor_->isSelChange = false;
        editor_->clearSelection();
    }
    Close();
}

void ArrangeShow::bind(Binder& b) {
    b.field("slots", slots_);
    b.field("imgTeamClothes", imgTeamClothes);
    b.field("imgTeamLogo", imgTeamLogo);
    b.field("txtTeamPower", txtTeamPower);
    b.field("txtTeamPowerBack", txtTeamPowerBack);
    b.field("txtTeamName", txtTeamName);
    b.action("ChanegClocth", &ArrangeShow::ChanegClocth);
}

void ArrangeShow::Init(teamdata& _teamData, const PlayerList& _myPlayers) {
    myTeamData = &_teamData;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // The list must hold at least as many players as there are slots, or at() throws.
        slots_.at(i)->Init(_myPlayers.at(i), CardKind::preMatch, false);
        slots_.at(i)->ChengePgbarStatus(false);
    }
    const int rating = _teamData.Overal();
    imgTeamClothes->setPicture(ResourceCtrl::GetFromAllKit(_teamData.homeshirt));
    imgTeamLogo->setPicture(ResourceCtrl::GetLogo(_teamData.logoid));
    txtTeamPower->setNumber(rating);
    txtTeamPowerBack->setPicture(ResourceCtrl::Get_RateBack(rating));
    txtTeamName->setText(_teamData.teamname);
}

void ArrangeShow::ChanegClocth() {
    if (!myTeamData) return;
    // The swap is made in the team itself, so its home kit becomes the one shown; a second press
    // restores the first.
    std::swap(myTeamData->homeshirt, myTeamData->awayshirt);
    imgTeamClothes->setPicture(ResourceCtrl::GetFromAllKit(myTeamData->homeshirt));
}

}  // namespace pertasa
