/*
 * Runs the user's league or world cup around the rules of NationalState: entry and payment,
 * storage, waiting times, injuries, gifts and closing. StartTor() opens the creation window,
 * CreateToor() has the server take the price, and begin() draws, saves and opens the match window
 * through GoWin(). After each match EndMatch() records the result, PlayCurLevel() simulates the
 * other fixtures and advances the stage, and EndResult() has the next one made. Fixtures and team
 * are stored separately, so a change to either needs its own save. CloseTor() reports the final
 * place, and the stored tournament is deleted only once the server has agreed.
 */
#include "game/tournaments/national_tournament.h"

#include "game/frame/notifications.h"
#include "game/frame/sounds.h"
#include "game/rewards/bag_system.h"
#include "game/rewards/prize_windows.h"
#include "game/tournaments/national_views.h"
#include "game/tournaments/national_windows.h"
#include "game/tournaments/team_management.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_widgets.h"

namespace pertasa {

using namespace tournaments;

PERTASA_SCRIPT(NationalTorCtrl);

namespace {

constexpr std::string_view kState = "National_Tor_Json", kTeam = "NationalTor_Team", kNextMatch = "NationTor_NextMatch",
                           kLastDoor = "NationTor_Technic_LastDoor";
constexpr int kHour = 3600, kUnlimitedSeconds = 864000, kMostInjured = 3;

const Json& options() {
    return config().FindConfigJson("VNL_Opt");
}

// The fallback applies only when the whole "injury" section is absent, not when a single name in
// it is.
int injuryOption(std::string_view name, int fallback) {
    return options().has("injury") ? options()["injury"][name].asInt() : fallback;
}

CurrencyToPay priceOf(const Json& row) {
    return {parseEnum<CurrencyType>(row["unit"].asString()).value_or(CurrencyType::None), row["cost"].asInt()};
}

}  // namespace

void NationalTorCtrl::bind(Binder& b) {
    b.value("variant", _NationalTorType);
    b.field("EnterBtn", EnterBtn);
    b.field("MinLevelBtn", MinLevelBtn);
    b.field("Continu", Continu);
    b.field("Week", Week);
    b.field("endPanel", endPanel);
    b.field("alarm", alarm);
    b.field("Minlevel_txt", Minlevel_txt);
    b.field("weekText", weekText);
    b.field("clockToStart", clockToStart);
    b.field("ClockToEnd", ClockToEnd);
    b.field("prize", prize);
    b.action("StartTor", &NationalTorCtrl::StartTor);
    b.action("GoWin", &NationalTorCtrl::GoWin);
}

void NationalTorCtrl::Init() {
    Minlevel = config().FindConfigInt(nameOf(_NationalTorType) + "_Openlevel", 3);
    Minlevel_txt->setText(fmt::format("سطح {}", Minlevel));
    if (userLevel() >= Minlevel) show(alarm, user().userMetaData.VNLPlay == 0);
    // Loading comes before refresh(), which tells from AllMatch whether a tournament is running.
    LoadFromJson();
    refresh();
    // Without this, a second Init() would leave two clocks running.
    stopRoutines();
    startRoutine(runClock());
}

void NationalTorCtrl::refresh() {
    // Exactly one of Continu, EnterBtn and MinLevelBtn shows: the first for a running tournament,
    // the other two by the user's level.
    const bool running = !AllMatch.empty(), canEnter = !running && userLevel() >= Minlevel;
    const OpeningDays days = openingDays();
    show(Continu, running);
    show(EnterBtn, canEnter);
    show(MinLevelBtn, !running && !canEnter);
    show(Week, canEnter && !days.isOpen());
    show(endPanel, (running || canEnter) && days.isOpen() && !days.isAlwaysOpen());
    // On a closed day the entry button stays visible but cannot be pressed, and Week tells when it
    // opens.
    EnterBtn->setInteractable(days.isOpen());
    weekText->setText(fmt::format("از {} تا {}", ExtensionMethods::ToWeakName(days.days.front()),
                                  ExtensionMethods::ToWeakName(days.days.back())));
    const bag_prize_Node best = prizeFor(0);
    prize->draw(
        {best.rW_Coin_UP, best.rW_Gem_UP, best.rW_eCash_UP, best.rW_maxCard_superStar_UP, best.rW_maxAction_UP});
}

Routine NationalTorCtrl::runClock() {
    for (;;) {
        const OpeningDays days = openingDays();
        // The opening days are read anew on each turn, so the countdown can pass from one label to
        // the other while it runs.
        const int left = days.isOpen() ? days.CalcToEnd() : days.CalcToStart();
        (days.isOpen() ? ClockToEnd : clockToStart)->setText(ExtensionMethods::IntToShortTime(std::max(left, 0)));
        // With more than a minute left the text is set once and the routine ends. Only the last
        // minute is redrawn, every half second.
        if (left > 60) co_return;
        co_await seconds(0.5f);
    }
}

OpeningDays NationalTorCtrl::openingDays() {
    std::vector<int> days = config().FindConfig_intList("LivOps_VNL");
    if (days.empty()) days = {3, 4};
    const serverdata& server = Authorization::INS->server;
    return {std::move(days), server.weekday, server.Now_second};
}

// The text "null" stands for no tournament, and a missing entry reads as the same.
bool NationalTorCtrl::isStartTour() const {
    return store().getString(key(kState), "null") != "null";
}

void NationalTorCtrl::LoadFromJson() {
    readText(store().getString(key(kState), "null"));
    if (AllMatch.empty()) return;
    MyTeamData = builtInTeams().LocalTeamToTeam(Myteam);
    // Without players for the stored team code the tournament cannot go on, so it is dropped from
    // memory. The stored text stays as it is.
    if (MyTeamData.players.empty()) return readText("null");
    // The stored line-up is read first, so that a team rewritten while loading keeps it.
    MyTeamArange = {};
    MyTeamArange.init_with_json(Json::parse(store().getString("ARNG-" + Myteam, "null")));
    LoadTeam();
    // No line-up is stored for this team, so the best one is made from the players just loaded and
    // saved at once.
    if (MyTeamArange.s.empty()) {
        MyTeamArange = MyTeamData.MakeBestArange();
        SaveTeam();
    }
    MyTeamData.SyncWitchArange(MyTeamArange);
}

void NationalTorCtrl::LoadTeam() {
    const Json players = Json::parse(store().getString(key(kTeam), "null"))["players"];
    // A stored list with no players in it is overwritten with the built-in players, which
    // LoadFromJson() has just put into MyTeamData.
    if (players.isArray() && players.size() == 0) return SaveTeam();
    PlayerList stored = readServerCards(players);
    // A stored team too short to field a side is damaged; the built-in team stands in for it.
    if (std::ssize(stored) >= arange::kSize) MyTeamData.players = std::move(stored);
}

void NationalTorCtrl::SaveToJson() const {
    store().setString(key(kState), toText());
}

// The line-up is filed under the team's code and the players under the tournament's key, so Myteam
// must already name the team that MyTeamData holds.
void NationalTorCtrl::SaveTeam() const {
    store().setString("ARNG-" + Myteam, MyTeamArange.tojson().dump());
    store().setString(key(kTeam), Json::object({{"players", toServerCards(MyTeamData.players)}}).dump());
}

void NationalTorCtrl::DeleteJson() {
    // The line-up's key needs Myteam, so it is built before anything is reloaded. Loading then
    // finds no text and empties the fixtures, and refresh() brings back the entry button.
    for (const std::string& name : {key(kState), key(kTeam), key(kLastDoor), "ARNG-" + Myteam}) store().erase(name);
    LoadFromJson();
    refresh();
}

CurrencyToPay NationalTorCtrl::GetCost(std::string_view code) const {
    // A VNLPlay of -1 makes the entry free, whatever team is chosen.
    if (user().userMetaData.VNLPlay == -1) return {CurrencyType::eCash, 0};
    const Json& row = options()["enterCost"][code];
    // A unit other than these three is none: the entry cannot be confirmed, and the request would send it as event
    // cash.
    const std::string unit = row["unit"].asString("eCash");
    const CurrencyType currency = unit == "Gem"     ? CurrencyType::Gem
                                  : unit == "Coin"  ? CurrencyType::Coin
                                  : unit == "eCash" ? CurrencyType::eCash
                                                    : CurrencyType::None;
    return {currency, row["c"].asInt(100)};
}

TeamPackage NationalTorCtrl::GetTecData(int id) const {
    const Json& row = options()["tec"][std::to_string(id)];
    return {.exists = row.exists(), .tec = row["count"].asInt(), .price = priceOf(row)};
}

TeamPackage NationalTorCtrl::GetTrainData(int id) const {
    const Json& row = options()["train"][std::to_string(id)];
    return {row.exists(), row["lvl"].asInt(), row["tec"].asInt(), row["injshield"].asInt(), priceOf(row)};
}

// The place is an index into each configured list, with 0 for the champion, just as myPlace()
// counts.
bag_prize_Node NationalTorCtrl::prizeFor(int place) {
    const auto entry = [place](const char* list) {
        return ExtensionMethods::ZeroPick(config().FindConfig_intList(list), place);
    };
    return {.rW_Gem_UP = entry("Nation_Gem"),
            .rW_Coin_UP = entry("Nation_Coin"),
            .rW_eCash_UP = entry("Nation_eCash"),
            .rW_maxCard_UP = entry("Nation_Card"),
            .rW_maxCard_professional_UP = entry("Nation_Professional_Card"),
            .rW_maxCard_superStar_UP = entry("Nation_SuperStar_Card"),
            .rW_maxAction_UP = entry("Nation_Technic")};
}

// Every started period costs one unit more. With the defaults of 7 minutes and cost 1, 1000
// seconds left give 1000 / 420 + 1 = 3. An injury that has run out still costs one unit, and a
// period of 0 does not divide.
int NationalTorCtrl::healingPrice(const player& card) const {
    const int period = injuryOption("len", 7) * 60, left = std::max(card.Injury.lasttime - serverNow(), 0);
    return injuryOption("cost", 1) * ((period > 0 ? left / period : 0) + 1);
}

void NationalTorCtrl::StartTor() {
    ObjectPooling::ins->implant_createNationalTor([this](CreateNationalTor& window) {
        CTR = &window;
        window.Init(*this);
    });
}

void NationalTorCtrl::CreateToor(const std::string& myteam, CurrencyToPay cost) {
    const int gems = cost.Currency == CurrencyType::Gem ? cost.Amount : 0;
    // What is neither gems nor coins is sent as event cash, so at most one of the three amounts is
    // above 0.
    const int coins = cost.Currency == CurrencyType::Coin ? cost.Amount : 0, cash = cost.Amount - gems - coins;
    const Json body = Json::object({{"eCash", cash}, {"Gem", gems}, {"Coin", coins}});
    call("StartNationaltour", body, *this, [=, this](const Reply& reply) {
        if (!reply.ok()) return;
        // A lack of currency arrives as a successful reply with a word as its content, so these
        // words must be tested before the reply is read as JSON. Nothing has been changed locally
        // by then.
        if (reply.content == "NeedeCash") return squad::offerToBuy("NeedeCash", "پول رویداد شما کم است", *this, false);
        if (reply.content == "NeedGem") return squad::offerToBuy("upgem", "یاقوت شما کم است", *this, false);
        if (reply.content == "NeedCoin") return squad::offerToBuy("upgem", "سکه شما کم است", *this, false);
        serverEvent("National:Start");
        user().userMetaData.VNLPlay = reply.json()["VNLPlay"].asInt();
        topBar().addTimingCoin(-coins);
        topBar().addTimingGem(-gems);
        topBar().addTimingeCash(-cash);
        begin(myteam);
    });
}

void NationalTorCtrl::begin(const std::string& myteam) {
    destroy(CTR);
    // SeTimer() keeps a time that is already set, so one left from an earlier tournament would
    // block the first wait of this one.
    store().erase(key(kNextMatch));
    Myteam = myteam;
    MyTeamData = builtInTeams().LocalTeamToTeam(myteam);
    MyTeamArange = MyTeamData.MakeBestArange();
    std::vector<std::string> codes;
    for (const Local_teamdata& team : builtInTeams().AllTeam) codes.push_back(team.teamid);
    CreateStartTourMatch(std::move(codes));
    SaveToJson();
    SaveTeam();
    refresh();
    GoWin();
    announce(0);
}

void NationalTorCtrl::GoWin() {
    // The repair has to come first: it may step the stage back, and the next call then makes the
    // fixtures which that stage lacks before the window draws them.
    CheckDataProblem();
    Find_CurLevel_math();
    hub().implant_nationalTorMatchWin(*this).Init(*this);
}

void NationalTorCtrl::Find_CurLevel_math() {
    if (makeStage()) {
        // Numbers the knockout doors from 1. World cup stages 4 to 7 give 1 to 4; the league makes
        // fixtures at stages 6, 9 and 11, which give 1, 2 and 3 by integer division.
        const int door = isWorldCup() ? CurLevel - 3 : CurLevel / 2 - 2;
        SeTimer((door == 1 ? 3 : 2) * kHour);
        // The first stage after the groups is stored with the next finished stage; a restart before it rebuilds it.
        if (door != 1) SaveToJson();
        // A team that is already out gets the stage made without an announcement.
        if (playsFrom(CurLevel)) announce(door);
    } else if (const int place = myPlace(); place == 0 || place == 1) {
        // Nothing was left to make. myPlace() answers only for a finished tournament, so only a
        // champion, as rank 1, or a runner-up, as rank 2, is announced here.
        announce(0, place + 1);
    }
}

void NationalTorCtrl::announce(int door, int rank) {
    ObjectPooling::ins->implant_nationalTorView([=, this](NationalTorView& view) { view.InitDor(door, rank, *this); });
}

void NationalTorCtrl::SeTimer(int seconds) const {
    // A wait that has been set is not restarted, so making the same stage again after a restart
    // does not lengthen it.
    if (nextMatchTime() != 0) return;
    store().setInt(key(kNextMatch), serverNow() + seconds);
    NotificationHndlr::Set_National_Notif(nextMatchTime());
}

int NationalTorCtrl::nextMatchTime() const {
    return store().getInt(key(kNextMatch), 0);
}

void NationalTorCtrl::shortenWait(int seconds) const {
    store().setInt(key(kNextMatch), nextMatchTime() - seconds);
}

void NationalTorCtrl::EndMatch(const PlayerList& AllChanedPlayer, const Match* played) {
    bool won = false;
    // The user's fixture has to be found while it is still unplayed and CurLevel still points to
    // it; PlayCurLevel() changes both.
    const auto fixture = std::ranges::find(AllMatch, FindMyMatch(true).matchid, &Match::matchid);
    // Without a played match the fixture stays empty, and PlayCurLevel() simulates it with the
    // others. It then does not count as won here, so no reward is asked for.
    if (played && fixture != AllMatch.end()) {
        fixture->sets = played->sets;
        const MatchResult result = fixture->MatchResultState();
        won =
            fixture->home == Myteam ? result.HomeSetWins > result.AwaySetWins : result.AwaySetWins > result.HomeSetWins;
    }
    ++PlayCount;
    for (const PlayerPtr& card : AllChanedPlayer) MyTeamData.ApplayPlayer_SkillCount(*card);
    // Comes after the count, so that the shield is compared with this match included, and before
    // the save, so that new injuries are stored with the team.
    MakeInjuri();
    SaveTeam();
    // The old time must go before PlayCurLevel(), which can lead to SeTimer() for the next stage,
    // and that does nothing while a time is set.
    store().erase(key(kNextMatch));
    PlayCurLevel();
    redrawWindow();
    store().erase("SetLast_National");
    if (!won) return;
    call("VNL_EndMatch", Json::object({{"myTestGroup", ABTestHndlr::ins->GetActiveTestGroup()}}), *this,
         [](const Reply& reply) {
             // Takes over the server's balance instead of adding an amount; a reply without one
             // keeps the current balance.
             if (reply.ok()) topBar().SeteCash(reply.json()["eCash"].asInt(user().eCash));
         });
}

void NationalTorCtrl::PlayCurLevel() {
    for (Match& match : AllMatch) {
        // Skips the user's match when EndMatch() has already given it a result.
        if (match.torlevel != CurLevel || !isUnplayed(match)) continue;
        match.Similation(builtInTeams().GetTeam(match.home), builtInTeams().GetTeam(match.away));
    }
    // Has to be asked before CurLevel moves on, because FindMyMatch() looks only at the current
    // stage.
    const bool tookPart = FindMyMatch(false).matchid != -1;
    const int stage = CurLevel++;
    // Results and the new stage are saved together, so a restart does not play the finished stage
    // again.
    SaveToJson();
    if (!tookPart) return EndResult();
    ObjectPooling::ins->implant_NationalTorResult(
        [this, stage](NationalTorResult& window) { window.DrawMatch(fixturesOf(stage), *this); });
}

void NationalTorCtrl::EndResult() {
    Find_CurLevel_math();
    redrawWindow();
    // Plays on through stages without the user's team, PlayCurLevel() and EndResult() calling each
    // other. That covers a rest in the second groups as well as a team that is out. It stops at
    // the user's next unplayed match, or when no fixtures are left after the final.
    if (!fixturesOf(CurLevel).empty() && FindMyMatch(true).matchid == -1) PlayCurLevel();
}

void NationalTorCtrl::redrawWindow() const {
    // The window is shared by the tournaments, so it is redrawn only while it shows this one.
    if (const auto& window = hub().nationalTorMatchWin; window && window->_NationalTorCtrl.get() == this)
        window->Refrsh();
}

void NationalTorCtrl::MakeInjuri() {
    const auto isInjured = [](const PlayerPtr& card) { return card->Injury.isInjuty(); };
    // With a shield of 5 the first five matches injure nobody. The upper limit spares matches
    // beyond the 6th in the world cup and the 10th in the league.
    if (PlayCount <= InjuryShid || PlayCount > (isWorldCup() ? 6 : 10)) return;
    // Three injured players do not stop new injuries yet, so one match can raise the number to
    // five.
    if (std::ranges::count_if(MyTeamData.players, isInjured) > kMostInjured) return;

    // The copy holds pointers to the same cards, so shrinking it leaves the team whole while an
    // injury set through it reaches the team. Only the first arange::kSize cards can be struck.
    PlayerList candidates = MyTeamData.players;
    candidates.resize(std::min<std::size_t>(candidates.size(), arange::kSize));
    std::erase_if(candidates, isInjured);
    std::vector<int> lengths = config().FindConfig_intList("InjuryTimeM");
    if (lengths.empty()) lengths = {360, 720, 1080, 1440};
    // The last configured length is not drawn unless it is the only one, so the defaults leave
    // 360, 720 and 1080.
    if (lengths.size() > 1) lengths.pop_back();

    std::string names;
    int struck = 0;
    // Two separate draws, each with its own chance: the first reads the length in minutes, the
    // second in hours. A drawn 360 is thus six hours in the first and fifteen days in the second.
    for (const auto& [percent, unit] :
         {std::pair(injuryOption("pl1", 100), 60), std::pair(injuryOption("pl2", 20), kHour)}) {
        if (rng().range(0, 100) >= percent || candidates.empty()) continue;
        const PlayerPtr card = takeOne(candidates);
        card->Injury = injury(1, serverNow(), serverNow() + drawOne(lengths) * unit);
        names += (struck++ > 0 ? " و " : "") + card->fr_nikname;
    }
    if (struck == 0) return;
    const std::string text = fmt::format("{} در این بازی مصدوم {}\nبرای رفع مصدومیت به قسمت فیزیوتراپ برید", names,
                                         struck > 1 ? "شدند" : "شد");
    showMessage("upgem", text, MsgBoxType::info, this, false);
}

void NationalTorCtrl::MakeInjurihealth(std::string_view id) {
    for (const PlayerPtr& card : MyTeamData.players) {
        if (card->id == id) card->Injury = injury(0, 0, 0);
    }
    SaveTeam();
    if (hub()._TeamManament) hub()._TeamManament->AlarmCheck();
}

void NationalTorCtrl::giveStageGift(int door) {
    // Doors 0 and 1 bring 20 actions, 2 and 3 bring 5, and later ones none. Only the last rewarded
    // door is remembered, which keeps the same door from paying twice in a row.
    if (door <= 3 && store().getInt(key(kLastDoor), kNoDoor) != door) Technic(door <= 1 ? 20 : 5, door);
}

void NationalTorCtrl::Technic(int action_count, int Door) {
    // Free actions for every card for ten days, in place of a number to share out. No door is
    // recorded on this path.
    if (action_count == kUnlimited) {
        const int until = serverNow() + kUnlimitedSeconds;
        for (const PlayerPtr& card : MyTeamData.players) card->freeTec = FreeTec(until, until);
        SaveTeam();
        return showNotice("تکنیک همه بازیکنان شما تا انتهای فصل نامحدود شد");
    }
    // The door is recorded before the actions are handed out, and also when the count turns out to
    // be 0.
    if (Door != kNoDoor) store().setInt(key(kLastDoor), Door);
    if (action_count <= 0) return;
    std::vector<Bag_Gift_View_Node> rows;
    // Each share is applied to its player and also becomes a row of the gift window, so the window
    // lists just what was added. The team is saved before the window opens.
    for (const BagReward_Action& share : MyTeamData.distributionAction(action_count)) {
        MyTeamData.ApplayPlayer(share.id, share.type, share.count);
        rows.push_back(share.To_BagGiftViewNode());
    }
    SaveTeam();
    ObjectPooling::ins->implant_ShowPrize([this, rows](ShowPrizeCtrl& window) { window.ShowGift(rows, MyTeamData); });
}

void NationalTorCtrl::CloseTor(int MyRank) {
    // Kept for a repeat: after a network problem the "CloseTor" message calls again with this
    // rank.
    L_MyRank = MyRank;
    const Json body = Json::object({{"myrank", MyRank}, {"tor_type", nameOf(_NationalTorType)}});
    call("NationalTor_End", body, *this, [this](const Reply& reply) {
        reply.ok() ? finishClosing(reply.json()) : showNetworkProblem("CloseTor", this);
    });
}

void NationalTorCtrl::finishClosing(const Json& cups) {
    designEvent(fmt::format("VNL:Close{}", L_MyRank));
    // The server has closed the entry; an unreadable answer only leaves the cups as the profile had them.
    if (cups.isObject()) user().updateCups(cups);
    // Without a prize place no bag is opened.
    if (L_MyRank != kNoPlace) bags().OpenDirectBag_WithGift(prizeFor(L_MyRank), nullptr, DirectBagType::tour);
    // DeleteJson() still needs Myteam for the line-up's key and reloads the state, so the team in
    // memory is cleared only afterwards.
    DeleteJson();
    MyTeamData = {};
    if (const auto& music = Connector::ins->BackMusic) music->Play();
    serverEvent(fmt::format("National:Close:{}", L_MyRank));
    hub().Init();
    setBack(BackType::TourRoot);
}

void NationalTorCtrl::MsgCallback(const MsgResult& result) {
    if (!result.Result) return;
    if (result.Key == "CloseTor") return CloseTor(L_MyRank);
    if (result.Key != "upgem" && result.Key != "NeedeCash") return;
    // The creation window is closed before the shop opens, as its entry could not be paid for.
    destroy(CTR);
    goShopping(result.Key == "upgem" ? CurrencyType::Gem : CurrencyType::eCash);
}

}  // namespace pertasa
