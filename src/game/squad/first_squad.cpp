/*
 * Builds the user's first squad of eight: one card from each configured list, a mix of rarities
 * and nations from the card table, or eight picks by hand. Each way fills myteam and ends in Save,
 * which sets the local team and, if saving is on, resets the cards and sends them to the server.
 * By hand, Init leads to a cycle in which ClickToSel opens a list, Select takes a card and
 * promptSoon invites the next tap, with step and SelWin as the shared state. A second component
 * shows the finished squad.
 */
#include "game/squad/first_squad.h"

#include <fmt/core.h>

#include "engine/core/log.h"
#include "engine/ui/screen.h"
#include "game/frame/loading.h"
#include "game/squad/abilities.h"
#include "game/squad/squad_context.h"

namespace pertasa {

using namespace squad;

PERTASA_SCRIPT(FirstSelectPlayer);
PERTASA_SCRIPT(ShowFirstPlayer);

namespace {

struct Step {
    PlayerPost post;
    const char* name;
    Color color;
};

constexpr Step kHitter{PlayerPost::WH, " پست مهاجم ", GameColorSet::WhColor};
constexpr Step kMiddle{PlayerPost::MB, " پست مدافع ", GameColorSet::MbColor};
/// The first seven are the slots of a line-up.
constexpr std::array kSteps{Step{PlayerPost::S, " پست پاسور ", GameColorSet::SeeterColor},
                            kHitter,
                            kMiddle,
                            kHitter,
                            Step{PlayerPost::OH, " پست دریافت کننده قدرتی ", GameColorSet::OhColor},
                            Step{PlayerPost::L, " پست لیبرو ", GameColorSet::LiberoColor},
                            kMiddle,
                            kHitter};
constexpr int kStepCount = static_cast<int>(kSteps.size());
constexpr int kFirstUses = 2;

/// The built-in cards that the configuration lists for a step, counted from 1.
PlayerList candidatesOf(int step) {
    PlayerList cards;
    // Ids that the table does not know are left out, so the result can be shorter than the
    // configured list, or empty.
    for (const Json& id : config().FindConfigJson("FirstTeamList")[fmt::format("P{}", step)]) {
        if (const PlayerPtr card = cardTable().FindPlayer(id.asString())) cards.push_back(atLevel(*card, 1));
    }
    return cards;
}

void report(std::string_view event) {
    ABTestHndlr::ins->SendAllTest_OnboardingEvent(event);
}

}  // namespace

Ref<FirstSelectPlayer> FirstSelectPlayer::ins() {
    // A shown instance wins over a hidden one. The result is empty when there is neither.
    const auto shown = world().root().getInTree<FirstSelectPlayer>();
    return shown ? shown : world().root().getInTree<FirstSelectPlayer>(Search::All);
}

void FirstSelectPlayer::bind(Binder& b) {
    // The hidden one has no window.
    b.optionalField("candidate", AllPlayer);
    b.optionalField("pick", picks_);
    b.optionalField("heading", title);
    b.optionalField("SelWin", SelWin);
    b.optionalField("plus", plus);
    b.optionalField("tochAlarm", tochAlarm);
    b.action("ClickToSel", &FirstSelectPlayer::ClickToSel);
    b.action("close", &FirstSelectPlayer::close);
}

void FirstSelectPlayer::InitForCompleteTeam(Callback then) {
    myteam.clear();
    for (int place = 1; place <= kStepCount; ++place) {
        // A configuration that names no built-in card for a step leaves that step out of the squad.
        const PlayerList candidates = candidatesOf(place);
        if (candidates.empty()) {
            logWarning("the first squad's list P{} names no card", place);
            continue;
        }
        myteam.push_back(drawOne(candidates));
    }
    Save(std::move(then));
}

void FirstSelectPlayer::InitForCompleteTeamV2() {
    report("StartFirstTeamSelect");
    const Json& wanted = config().FindConfigJson("FirstTeam");
    std::vector<CardType> types;
    ExtensionMethods::AddCount(types, wanted["SuperStart_Count"].asInt(), CardType::SuperStar);
    ExtensionMethods::AddCount(types, wanted["Profitional_Countnod"].asInt(), CardType::Professional);
    // With 1 SuperStar and 2 Professional configured, 5 Regular fill up the eight. The resize also
    // cuts a configuration that asks for more than eight.
    types.resize(kStepCount, CardType::Regular);
    std::vector<std::string> nations(std::clamp(wanted["iri_Count"].asInt(), 0, kStepCount), "IRI");
    nations.resize(kStepCount);
    ExtensionMethods::RandomeChangePos(types, 5);
    ExtensionMethods::RandomeChangePos(nations, 5);

    // Starts with the cards the user already has and grows with each one taken, so no card comes
    // twice.
    PlayerMainData::Ids ignore = user().MyTeam.playerIds();
    const auto take = [&](const PlayerPtr& card) {
        if (card) myteam.push_back(atLevel(*card, 1));
        if (card) ignore.push_back(card->id);
        return card != nullptr;
    };
    const PlayerMainData& table = cardTable();
    myteam.clear();
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        const PlayerPost post = kSteps.at(i).post;
        const std::string& nation = nations.at(i);
        // If no card fits post, rarity and nation, the nation is dropped. If that fails too, the
        // step adds nothing and later cards move up one place.
        if (!take(table.GetOnePlayerWithCardType(ignore, post, types.at(i), nation, nation.empty() ? "IRI" : "")))
            take(table.GetOnePlayerWithCardType(ignore, post, types.at(i)));
    }
    // Fills the places of failed steps at the end of the list. The loop also stops when take finds
    // no further card, or it would never end.
    while (std::ssize(myteam) < kStepCount &&
           take(table.GetOnePlayerWithCardType(ignore, PlayerPost::WH, CardType::Professional))) {
    }
    Save({});
}

void FirstSelectPlayer::Init() {
    report("21-StartFirstTeamSelect");
    step = 0;
    myteam.clear();
    for (const auto& pick : picks_) pick->setActive(false);
    promptSoon();
}

/// Marks the next free place, and invites the tap that moves on.
void FirstSelectPlayer::promptSoon() {
    SelWin->setActive(false);
    // After the eighth pick step is 8, so there is no further place to mark or look up.
    plus->setActive(step < kStepCount);
    screen().settle();
    if (step < kStepCount) plus->setPosition(picks_.at(step)->node().parent()->position());
    tochAlarm->setActive(false);
    // Drops the alarm of an earlier prompt, so the two seconds count from the latest one. The call
    // checks SelWin when it fires, as the list may be open by then.
    cancelCalls();
    callAfter(2, [this] { tochAlarm->setActive(!SelWin->isActive()); });
}

void FirstSelectPlayer::ClickToSel() {
    // A tap is ignored while a list is open. The tap after the eighth pick raises step to 9 and
    // saves, and this test then keeps further taps from saving again.
    if (SelWin->isActive() || step > kStepCount) return;
    // Uses step before it is raised, so the events interleave: step 0 reports 22 here, the list of
    // step 1 reports 23, and the next tap 24.
    report(fmt::format("{0}-SelPlayer{1} _Next", 22 + 2 * step, step));
    tochAlarm->setActive(false);
    plus->setActive(false);
    if (++step > kStepCount) return Save(whileAlive([this] { destroyNode(); }));
    StartForSelectInList();
}

void FirstSelectPlayer::StartForSelectInList() {
    report(fmt::format("{0}-SelPlayer{1} _Show", 21 + 2 * step, step));
    PlayerList candidates = candidatesOf(step);
    for (const auto& card : AllPlayer) card->Init(takeOne(candidates), CardKind::SelectForFirst, true);

    const Step& current = kSteps.at(step - 1);
    title.at(0)->setText(current.name);
    title.at(1)->setText(nameOf(current.post));
    title.at(0)->color = title.at(1)->color = current.color;
    // The counter's brackets are in reading order: the text is laid out right to left, so ")3/8(" would show reversed.
    title.at(2)->setText(fmt::format(" یکی از بازیکنان را انتخاب کنید({}/{})", step, kStepCount));
    SelWin->setActive(true);
}

void FirstSelectPlayer::Select(std::string_view ID) {
    const auto chosen = std::ranges::find(AllPlayer, ID, [](const auto& card) { return card->MyPlayer->id; });
    // SelWin closes with the first choice, so a second tap on the same list cannot add another
    // card.
    if (!SelWin->isActive() || chosen == AllPlayer.end()) return;
    // The team gets its own copy, because the candidate cards are drawn anew for the next step.
    myteam.push_back((*chosen)->MyPlayer->copy());
    picks_.at(step - 1)->Init(myteam.back(), CardKind::None, true);
    picks_.at(step - 1)->setActive(true);
    promptSoon();
}

void FirstSelectPlayer::close() {
    if (wins() <= Connector::ins->OnboaringMacthcount) {
        tutorial().SelectTeam_Part2();
        report("Arrange_Close");
    }
    destroyNode();
}

void FirstSelectPlayer::Save(Callback then) {
    // Kept in a member so that a retry after a network problem can pass it on again.
    callback = std::move(then);
    // The team holds the picks themselves. Its list follows a line-up by post; the stored line-up follows the picks,
    // and the next ordering by it brings the list into pick order.
    user().MyTeam.players = myteam;
    user().MyArrange = user().MyTeam.MakeArange();
    user().MyTeam.syncSeasionRuls();
    // With saving off the squad stays local: the cards are not reset, nothing is sent and the
    // callback does not run.
    if (!UlmoraBackEnd::Ins->IsSavePrefs) return;

    menuLoading().StartLoading();
    // A first squad starts at level 1, whatever the season has just added, as the server stores it.
    arange lineUp;
    for (std::size_t i = 0; i < myteam.size(); ++i) {
        player& card = *myteam.at(i);
        card.level = 1;
        card.Card = 1;
        for (PlayerSkill& skill : card.MySkill) skill.Count = kFirstUses;
        // The eighth pick belongs to the team but has no slot in the line-up. With a shorter
        // squad, the remaining slots keep their defaults.
        if (i < arange::kSize) *lineUp.slots().at(i) = card.id;
    }
    user().MyArrange = lineUp;
    const Json body = Json::object({{"listplayer", toServerCards(myteam)}, {"arange", lineUp.tojson()}});
    UlmoraBackEnd::Ins->RunPublicFunctinBackground("AddPlayer", body, this, [this](const Reply& reply) {
        endLoading();
        // The key comes back in MsgCallback, which runs the whole Save again. That is repeatable,
        // since myteam is unchanged and the resets give the same values.
        if (!reply.ok()) return showNetworkProblem("GetFirstPlayer", this, false);
        // Emptied before it runs, so it runs only once and this member is not touched afterwards,
        // when the callback may have destroyed the node.
        if (callback) std::exchange(callback, {})();
    });
}

void FirstSelectPlayer::MsgCallback(const MsgResult& res) {
    if (res.Key == "GetFirstPlayer") Save(callback);
}

void ShowFirstPlayer::bind(Binder& b) {
    b.field("Allplayer", Allplayer);
    b.action("close", [this] { destroyNode(); });
}

void ShowFirstPlayer::onStart() {
    // Follows the team's list, not the line-up. The team must have at least as many players as the
    // window has cards, since at() throws otherwise.
    for (std::size_t i = 0; i < Allplayer.size(); ++i)
        Allplayer.at(i)->Init(user().MyTeam.players.at(i), CardKind::None, false);
}

}  // namespace pertasa
