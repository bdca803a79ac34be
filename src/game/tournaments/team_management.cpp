/*
 * Lets the user prepare a national team: it sells training and technique packages, opens the
 * line-up and heals injured players. Opening a tab reads its packages anew from the tournament's
 * controller, whose team data the tabs share. A purchase runs through message boxes: the confirmed
 * question starts the server request, and the server's consent applies the effect. A training then
 * changes and saves the cards and shows a closing box, whose callback hands over the techniques
 * that came with it. Each init has to run before the clicks that use its controller.
 */
#include "game/tournaments/team_management.h"

#include "game/frame/badges.h"
#include "game/frame/extension_methods.h"
#include "game/squad/arrange.h"
#include "game/tournaments/injury_row.h"
#include "game/tournaments/national_windows.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_widgets.h"

namespace pertasa {

using namespace tournaments;

PERTASA_SCRIPT(TM_Package);
PERTASA_SCRIPT(TeamManament);

namespace {

// Both serve the display alone: train() still adds 12 levels for a package shown as "MAX", and
// passes a shield of 10 on as a number.
constexpr int kMaxTraining = 12, kShieldToFinal = 10;
// Indexed by Tab, so the order here must follow that enum.
constexpr std::array kTabEvents{"GoTrain", "GoArrange", "GoDoctor", "GoTec"};

bool isInjured(const PlayerPtr& card) {
    return card->Injury.isInjuty();
}

// Switches the label's parent, so whatever else stands on the line disappears with the text.
void setLine(const Ref<Label>& line, bool shown, std::string_view text) {
    line->setText(text);
    line->node().parent()->setActive(shown);
}

}  // namespace

void TM_Package::bind(Binder& b) {
    b.value("package", id);
    b.value("training", isTraining);
    b.field("lvl", lvl);
    b.field("tec", tec);
    b.field("infinit", infinit);
    b.field("shield", shield);
    b.field("cost", cost);
    b.action("Click", [this] { showMessage("Buying", "آیا مایل به خرید هستید؟", MsgBoxType::question, this); });
}

// Keeps a copy of the package in t. The later click, purchase and reply work from that copy, so
// what the user saw is what he gets.
void TM_Package::init(NationalTorCtrl& ctrl) {
    _NationalTorCtrl = &ctrl;
    t = isTraining ? ctrl.GetTrainData(id) : ctrl.GetTecData(id);
    // A package that is not configured reads -1 for its levels or its uses.
    setActive(t.exists && (isTraining ? t.lvl : t.tec) != NationalTorCtrl::kUnconfigured);
    setLine(lvl, isTraining, t.lvl == kMaxTraining ? "MAX" : ExtensionMethods::plus(t.lvl));
    // A training's unlimited techniques show as a mark beside a bare plus; a technique package writes its count.
    const bool unlimited = isTraining && t.tec == NationalTorCtrl::kUnlimited;
    setLine(tec, t.tec > 0,
            unlimited ? "+" : ExtensionMethods::plus(isTraining ? std::to_string(t.tec) : grouped(t.tec)));
    infinit->setActive(unlimited);
    setLine(shield, t.injshield > 0, t.injshield == kShieldToFinal ? "تا فینال" : fmt::format("{} بازی ", t.injshield));
    cost->drawPackage(t.price);
}

// Serves every box of the package, told apart by Key. "ok" comes before the test of Result, so a
// training's techniques are granted however its closing box is left; the other two keys need a
// yes.
void TM_Package::MsgCallback(const MsgResult& result) {
    if (result.Key == "ok" && t.tec > 0) _NationalTorCtrl->Technic(t.tec);
    if (!result.Result) return;
    if (result.Key == "Buying") startBuy();
    if (result.Key != "Need") return;
    if (isTraining) hide(hub()._TeamManament);
    openEventCashWindow(BackType::TourRoot);
}

// Splits the price into two amounts, of which at most one is not 0: 50 gems give cash 0, gems 50
// and a body with "costGem" alone. The local check spares a hopeless request, but the server has
// the last word and can still answer "need".
void TM_Package::startBuy() {
    const int cash = t.price.Currency == CurrencyType::eCash ? t.price.Amount : 0;
    const int gems = t.price.Currency == CurrencyType::Gem ? t.price.Amount : 0;
    if (user().eCash < cash) return showMessage("Need", "پول رویداد شما کم است", MsgBoxType::warning, this);
    if (user().gem < gems) return showMessage("Need", "یاقوت کم است", MsgBoxType::warning, this);
    Json body = Json::object({});
    if (cash > 0) body.set("cost", cash);
    if (gems > 0) body.set("costGem", gems);
    // The amounts are captured by value, since startBuy may have returned when the answer comes.
    // Balance and team change in here and not before, so a refused purchase leaves both as they
    // were.
    request("Consume_eCash", std::move(body), *this, [=, this](const std::string& answer) {
        if (answer == "need") return showMessage("Need", "ارز کم است", MsgBoxType::warning, this);
        topBar().addTimingeCash(-cash);
        topBar().addTimingGem(-gems);
        analytics::resourceEvent(analytics::Flow::Sink, "eCash", static_cast<float>(cash), "VNL", "Reward");
        designEvent(fmt::format("VNL:Myteam:Buy{}_{}", isTraining ? "Train" : "Technique", id));
        isTraining ? train() : _NationalTorCtrl->Technic(t.tec);
    });
}

// Raises the shared cards in place, then adds the shield, and only then saves, so that both are
// part of what is stored. The size of the level table is the ceiling: with 12 entries, a card of
// level 10 that gains 3 ends at 12.
void TM_Package::train() {
    NationalTorCtrl& tour = *_NationalTorCtrl;
    const int highest = static_cast<int>(LocalDataCtrl::ins->cardLevelUpCtrl.AllData.size());
    for (const PlayerPtr& card : tour.MyTeamData.players) card->level = std::clamp(card->level + t.lvl, 0, highest);
    if (t.injshield > 0) tour.AddInjuriShild(t.injshield);
    showMessage("ok", fmt::format("تمرین انجام شد و بازیکنان {} سطح  بالاتر رفتند ", t.lvl), MsgBoxType::info, this);
    tour.SaveTeam();
    tour.SaveToJson();
    if (hub().nationalTorMatchWin) hub().nationalTorMatchWin->Refrsh();
    setBack(BackType::NationalTor);
}

void TeamManament::bind(Binder& b) {
    b.field("btn", btn);
    b.field("panel", panel);
    b.field("_Arrange", _Arrange);
    b.field("DoctorListRoot", DoctorListRoot);
    b.field("alarm", alarm);
    b.field("NotInjury", NotInjury);
    b.action("Active", &TeamManament::Active);
}

// The controller is stored first because AlarmCheck and Active both read it.
void TeamManament::init(NationalTorCtrl& TorCtrl) {
    designEvent("VNL:Myteam:Init");
    _NationalTorCtrl = &TorCtrl;
    AlarmCheck();
    setActive(true);
    Active(LineUp);
}

// May be called before init: without a controller the alarm is simply off.
void TeamManament::AlarmCheck() {
    show(alarm, _NationalTorCtrl && std::ranges::any_of(_NationalTorCtrl->MyTeamData.players, isInjured));
}

// An index outside the four tabs throws at the event name, before anything on the screen has
// changed.
void TeamManament::Active(int index) {
    designEvent(fmt::format("VNL:Myteam:{}", kTabEvents.at(index)));
    NationalTorCtrl& tour = *_NationalTorCtrl;
    for (int i = Train; i <= Tec; ++i) {
        btn.at(i)->setSelected(i == index);
        show(panel.at(i), i == index);
    }
    for (const auto& package : panel.at(index)->getAllInTree<TM_Package>(Search::All)) package->init(tour);
    if (index == LineUp) _Arrange->InitForNation(tour.Myteam, tour.MyTeamData, tour.MyTeamArange);
    if (index == Doctor) listInjured();
}

void TeamManament::listInjured() {
    const Ref<NationalTorCtrl> tour = _NationalTorCtrl;
    DoctorListRoot->content().destroyChildren();
    show(NotInjury, std::ranges::none_of(tour->MyTeamData.players, isInjured));
    for (const PlayerPtr& card : tour->MyTeamData.players) {
        if (!isInjured(card)) continue;
        const auto row = instantiate<TM_Injury>("tournaments/Patient", DoctorListRoot->content());
        // The callback holds the controller and the card's id by value, as the loop's card
        // reference is gone by the time of a click.
        row->init(*card, {CurrencyType::eCash, tour->healingPrice(*card)},
                  [tour, id = card->id] { tour->MakeInjurihealth(id); });
        row->CheckAdsBtn();
    }
}

}  // namespace pertasa
