/*
 * Lists the day's matches that the server offers, starts one for its price and reports its result
 * for the award. The offers are held in the window and the user's own records in the user's data,
 * and the order and look of the rows come from both. Accepted replies to a start or a result
 * replace the records whole, so they must be taken in before anything is looked up or drawn. A
 * row's button leads through the price check and the server's answer to the pre-match screen, and
 * the result comes back through SetResult.
 */
#include "game/tournaments/day_matches.h"

#include <ranges>

#include "game/frame/connector.h"
#include "game/frame/node_helpers.h"
#include "game/frame/object_pooling.h"
#include "game/match/difficulty.h"
#include "game/matchsetup/launcher.h"
#include "game/matchsetup/pre_match.h"
#include "game/menu/promote_banner.h"
#include "game/records/lists.h"
#include "game/tournaments/tournament_context.h"
#include "game/tournaments/tournament_widgets.h"

namespace pertasa {

using namespace tournaments;

PERTASA_SCRIPT(NationalLegue_Day);
PERTASA_SCRIPT(DayMatchObj);

namespace {

constexpr std::string_view kWatched = "VideoOfferList";

// Stored text that is not a list counts as no videos watched, so callers can go through the result
// or add to it unchecked.
Json watchedVideos() {
    const Json stored = Json::parse(store().getString(kWatched, "[]"));
    return stored.isArray() ? stored : Json::array({});
}

// Gives the first record with this id, or null. It points into the user's list, which takeRecords
// replaces, so the pointer must not be kept across a reply.
const My_Day_Match* findInMyMatch(std::string_view id) {
    const auto found = std::ranges::find(user().My_DayMatch, id, &My_Day_Match::matchday_id);
    return found == user().My_DayMatch.end() ? nullptr : &*found;
}

void warnOfNetwork() {
    showMessage("GetTORData", localized("msg_networkproblem"), MsgBoxType::warning, nullptr);
}

/// Takes the user's records from a reply, or warns that it holds none.
bool takeRecords(const Reply& reply) {
    const bool readable = reply.ok() && reply.json().isArray();
    // An unreadable reply leaves the old records in place. Both branches are void so that the
    // conditional can choose between an assignment and a call.
    readable ? void(user().My_DayMatch = readRecords(reply.json(), &My_Day_Match::Init)) : warnOfNetwork();
    return readable;
}

// An empty code stands for the user's own club, which is how special matches name their home side.
// Other codes name a built-in team, which also gets its best line-up.
teamdata teamOf(const std::string& code) {
    teamdata team;
    if (code.empty()) {
        team.Clone(user().MyTeam);
    } else {
        team = builtInTeams().LocalTeamToTeam(code);
        team.MakeBestArange();
    }
    return team;
}

// A sign of 1 pays the amounts out and -1 takes them: {100, 0, 0} with -1 takes 100 coins.
void credit(const Day_Match::Amounts& amounts, int sign) {
    topBar().addTimingCoin(sign * amounts.coin);
    topBar().addTimingGem(sign * amounts.gem);
    topBar().addTimingeCash(sign * amounts.eCash);
}

void openPreMatch(const Day_Match& match, const My_Day_Match& record) {
    RealtimeGameCtrl& launcher = *RealtimeGameCtrl::ins;
    const bool atHome = record.MyTeam == "H";
    teamdata home = teamOf(match.HomeID);
    launcher.LastTeam.Clone(teamOf(match.AwayID));
    launcher.LastDayMatchId = match._id;
    // Picks from the four levels in the order that Day_Match::Init reads them: home is 0 and away
    // 1, and in a revenge home is 2 and away 3.
    launcher.CurrentMatch_Difficulty =
        launcher.difficultyCtrl->GetOption(match.difficulty.at(2 * record.Revenge + !atHome));
    // These are references, so the changes below reach the two teams that are handed to the
    // pre-match screen.
    teamdata& mine = atHome ? home : launcher.LastTeam;
    teamdata& computer = atHome ? launcher.LastTeam : home;
    computer.SyncWithMatchDificalty(launcher.CurrentMatch_Difficulty, mine.AVGPlayerLevel());
    computer.distributionActionAndApplay(80, 10);
    // In a special match the user plays with the club's own actions; a built-in team needs some
    // dealt out first.
    if (!match.HomeID.empty()) mine.distributionActionAndApplay(80, 10);
    menu().preMath->ShowBaseLayer(launcher.LastTeam, home, MatchType::DayMatch, atHome);
}

}  // namespace

// Reduces the amounts to a single currency: coins before gems, and eCash when it alone is above 0.
// {0, 5, 9} gives 5 gems, {0, 0, 9} gives 9 eCash, and all zeros give 0 gems.
CurrencyToPay Day_Match::Amounts::first() const {
    if (coin > 0) return {CurrencyType::Coin, coin};
    return gem > 0 || eCash <= 0 ? CurrencyToPay{CurrencyType::Gem, gem} : CurrencyToPay{CurrencyType::eCash, eCash};
}

void Day_Match::Init(const Json& J) {
    _id = J["_id"].asString();
    HomeID = J["HomeID"].asString();
    AwayID = J["AwayID"].asString();
    price = {J["CoinPlayCost"].asInt(), J["GemPlayCost"].asInt(), J["eCashPlayCost"].asInt()};
    homeAward = {J["HomeCoinAward"].asInt(), J["HomeGemAward"].asInt(), J["HomeeCashAward"].asInt()};
    awayAward = {J["AwayCoinAward"].asInt(), J["AwayGemAward"].asInt(), J["AwayeCashAward"].asInt()};
    StartTime = J["StartTime"].asInt();
    EndTime = J["EndTime"].asInt();
    constexpr std::array kKeys{"H_Difficulty", "A_Difficulty", "H2_Difficulty", "A2_Difficulty"};
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const std::string name = J[kKeys.at(i)].asString();
        // Only a value's name counts; a number is not one.
        const auto mode = parseEnum<MatchcDifficultyMode>(name);
        // One unreadable name sets all four levels to Normal, even those already read. This leaves
        // Init at once, so fields read after the loop would be skipped.
        if (!mode || nameOf(*mode) != name) return difficulty.fill(MatchcDifficultyMode::Normal);
        difficulty.at(i) = *mode;
    }
}

const My_Day_Match* Day_Match::record() const {
    return findInMyMatch(_id);
}

void NationalLegue_Day::bind(Binder& b) {
    b.field("Root", Root);
    b.field("NoMatch", NoMatch);
    b.field("ToEndTxt", ToEndTxt);
}

void NationalLegue_Day::GetList(bool fromstart) {
    if (userLevel() < kOpeningLevel) return;
    // The list is emptied before the request, so after a failure it stays empty and the next
    // init() asks again.
    All_DAY_Match.clear();
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "GetDayMatch", Json::object({{"type", 5}}), this, [=, this](const Reply& reply) {
            if (!reply.ok()) return warnOfNetwork();
            All_DAY_Match = readRecords(reply.json(), &Day_Match::Init);
            refreshAndCheck();
            // Tested after refreshAndCheck has dropped the closed matches, so that the banner does
            // not announce a list with nothing left to play.
            if (!fromstart || All_DAY_Match.empty()) return;
            // It takes its turn among the windows that open by themselves, but goes over another banner at once.
            Connector::ins->windowTurns.add(
                [](const WindowTurns::Opened& opened) {
                    ObjectPooling::ins->implant_PromoteBanner([opened](PromoteBanner& banner) {
                        banner.iniDayMath();
                        opened(WindowTurns::whileShown(banner.node()));
                    });
                },
                [] { return isShown(ObjectPooling::ins->lastOpened("PromoteBanner")); });
            menu().checkTournomentNeddAlarm(false);
        });
}

void NationalLegue_Day::init() {
    designEvent("Win:DayMatch:Init");
    setActive(true);
    refreshAndCheck();
    // The server is asked again when no open match is left from an earlier request; otherwise the
    // list in hand will do.
    if (All_DAY_Match.empty()) GetList(false);
}

// Counts down to the end of the match in the top row, so the sorting decides whose time is shown.
// When it has run out, the list is checked and drawn anew.
void NationalLegue_Day::update() {
    const int left = All_DAY_Match.empty() ? 0 : All_DAY_Match.front().EndTime - serverNow();
    ToEndTxt->setText(left > 0 ? ExtensionMethods::IntToShortTime(left) : "00:00");
    if (left <= 0 && !All_DAY_Match.empty()) refreshAndCheck();
}

void NationalLegue_Day::refreshAndCheck() {
    std::erase_if(All_DAY_Match, [](const Day_Match& match) { return !match.isOpen(serverNow()); });
    DrawList();
}

// Special matches come first, then those open to a revenge, then those not yet played, and last
// those won or already played twice. The sort is stable, so the server's order holds within each
// group.
void NationalLegue_Day::sortMatch() {
    std::ranges::stable_sort(All_DAY_Match, {}, [](const Day_Match& match) {
        if (match.HomeID.empty()) return 0;
        const My_Day_Match* record = match.record();
        return !record ? 2 : record->MeIsWin() || record->Revenge ? 3 : 1;
    });
}

void NationalLegue_Day::DrawList() {
    sortMatch();
    Root->content().destroyChildren();
    show(NoMatch, All_DAY_Match.empty());
    std::string_view lastTitle;
    int place = 0;
    for (const Day_Match& match : All_DAY_Match) {
        const std::string_view title = match.HomeID.empty() ? "بازی های ویژه" : "بازی های روز";
        // A title is written where it differs from the row before. Sorting puts all special
        // matches together at the top, so each title appears once at most.
        if (std::exchange(lastTitle, title) != title)
            instantiate<Label>("tournaments/DayTitle", Root->content())->setText(title);
        const Ref<DayMatchObj> row = instantiate<DayMatchObj>("tournaments/DayMatch", Root->content());
        row->node().setName(fmt::format("DayMatch{}", place++));
        row->Draw(match, *this);
    }
}

// Checks what the user holds before asking the server. Gems are checked when the price has no
// coins: a price of {50, 5, 0} is tested for its 50 coins alone, in line with first().
void NationalLegue_Day::Gomath(const Day_Match& mymatch, const std::string& myteam) {
    designEvent("Win:DayMatch:Gomath" + myteam);
    const Day_Match::Amounts price = mymatch.isFree() ? Day_Match::Amounts{} : mymatch.price;
    if (user().coin < price.coin) return showMessage("neddeCOIN", "سکه شما کم است", MsgBoxType::warning, this);
    if (price.coin <= 0 && user().gem < price.gem)
        return showMessage("neddeGEM", "یاقوت شما کم است", MsgBoxType::warning, this);
    StartMatch(mymatch, myteam);
    // The hub goes before the server answers, and stays hidden under a refusal or a failure.
    hub().Hide();
}

void NationalLegue_Day::StartMatch(const Day_Match& mymatch, const std::string& myteam) {
    const Day_Match::Amounts price = mymatch.isFree() ? Day_Match::Amounts{} : mymatch.price;
    Json body = Json::object(
        {{"daymatchid", mymatch._id}, {"myteam", myteam}, {"coinCost", price.coin}, {"gemCost", price.gem}});
    if (!mymatch.isFree()) body.set("eCash", price.eCash);
    // The reply works on copies of the match and the side. `mymatch` refers to a member of the
    // pressed row, and DrawList may destroy that row before the answer comes.
    call("Start_DayMatch", std::move(body), *this, [=, this](const Reply& reply) {
        // This refusal has to be caught before takeRecords, which would take it for a network
        // failure.
        if (reply.ok() && reply.content == "costneeded") {
            return mymatch.price.coin != 0 ? showMessage("neddeCOIN", "سکه شما کم است", MsgBoxType::question, this)
                                           : showMessage("neddeGEM", "یاقوت شما کم است", MsgBoxType::question, this);
        }
        // The record of this match arrives with the reply, so it is looked up after the records
        // are taken. Without one, no match opens and no price is taken off.
        if (!takeRecords(reply) || !mymatch.record()) return;
        hub().Hide();
        openPreMatch(mymatch, *mymatch.record());
        credit(price, -1);
        serverEvent("NationalDayMatch:Start", Json::object({{"id", mymatch._id}, {"myteam", myteam}}));
    });
}

// Reports a finished match and credits its award. Side and award are worked out before the call,
// because its reply replaces the records that they come from.
void NationalLegue_Day::SetResult(const std::string& tor_id, const Match& m) {
    hub().showDayMatches();
    const My_Day_Match* record = findInMyMatch(tor_id);
    const auto offered = std::ranges::find(All_DAY_Match, tor_id, &Day_Match::_id);
    const MatchResult result = m.MatchResultState();
    const int home = result.HomeSetWins, away = result.AwaySetWins;
    const std::string side = record ? record->MyTeam : "";
    // With no record the side is empty and neither half holds, so the match counts as not won;
    // equal sets do not win for either side.
    const bool won = (side == "H" && home > away) || (side == "A" && away > home);
    CurrencyToPay award;
    // A match that has meanwhile closed and left the list brings no award.
    if (won && offered != All_DAY_Match.end()) award = (side == "H" ? offered->homeAward : offered->awayAward).first();
    // Spreads the single award over the three currencies again: 5 gems become {0, 5, 0}, which is
    // both reported and credited.
    const auto in = [&](CurrencyType currency) { return award.Currency == currency ? award.Amount : 0; };
    const Day_Match::Amounts prize{in(CurrencyType::Coin), in(CurrencyType::Gem), in(CurrencyType::eCash)};

    const Json body = Json::object({{"daymatchid", tor_id},
                                    {"setWin", home},
                                    {"setLos", away},
                                    {"sets", m.ToJsonSets()},
                                    {"coinPrize", prize.coin},
                                    {"gemPrize", prize.gem},
                                    {"eCashPrize", prize.eCash}});
    call("SetDayMatchResult", body, *this, [=, this](const Reply& reply) {
        if (takeRecords(reply)) {
            serverEvent("NationalDayMatch:End",
                        Json::object({{"id", tor_id}, {"Hs", home}, {"As", away}, {"iswin", won}, {"MyTeam", side}}));
            credit(prize, 1);
        }
        // Drawn after a failure too, with the records as they were.
        DrawList();
    });
}

// A match in this list has had its video shown, which is what opens the revenge in
// DayMatchObj::Draw.
bool NationalLegue_Day::isInList(std::string_view id) {
    const Json watched = watchedVideos();
    return std::ranges::any_of(watched, [id](const Json& entry) { return entry.asString() == id; });
}

void NationalLegue_Day::Requestvedio(const std::string& id) {
    // The callback holds its own copy of the id, as the row that it came from may be gone by then.
    // It reads the stored list afresh, so that entries added meanwhile are kept.
    ADSCtrl::ins->ShowAds(ADSCtrl::adstype::DayMatch, *this, [this, id] {
        Json watched = watchedVideos();
        watched.editElements().emplace_back(id);
        store().setString(kWatched, watched.dump());
        DrawList();
    });
}

void NationalLegue_Day::MsgCallback(const MsgResult& Res) {
    if (!Res.Result || (Res.Key != "neddeCOIN" && Res.Key != "neddeGEM")) return;
    goShopping(Res.Key == "neddeCOIN" ? CurrencyType::Coin : CurrencyType::Gem);
}

void DayMatchObj::bind(Binder& b) {
    b.field("Team1", Team1);
    b.field("Team2", Team2);
    b.field("Enter", Enter);
    b.field("homePrize", homePrize);
    b.field("awayPrize", awayPrize);
    b.field("EnterRoot", EnterRoot);
    b.field("MatchBtnRoot_H", MatchBtnRoot_H);
    b.field("MatchBtnRoot_A", MatchBtnRoot_A);
    b.field("Vedio", Vedio);
    b.field("tick", tick);
    b.field("zarbdar", zarbdar);
    b.field("winBg", winBg);
    b.field("lossBg", lossBg);
    b.field("playText", playText);
    b.field("Resulttxt", Resulttxt);
    // The actions use the match and window that Draw sets, so a row must be drawn before it can be
    // pressed.
    b.action("SelHome", [this] { window_->Gomath(mymatch, "H"); });
    b.action("SelAway", [this] { window_->Gomath(mymatch, "A"); });
    b.action("Requestvedio", [this] { window_->Requestvedio(mymatch._id); });
}

void DayMatchObj::Draw(const Day_Match& match, NationalLegue_Day& window) {
    // A copy, because GetList empties the window's list while the rows are still on the screen.
    mymatch = match;
    window_ = &window;
    // The row follows the last of the user's records for the match.
    const auto& records = user().My_DayMatch;
    const auto last = std::ranges::find(records | std::views::reverse, match._id, &My_Day_Match::matchday_id);
    const My_Day_Match* record = last == records.rend() ? nullptr : &*last;
    // A win ends the match, and so does a revenge, whatever its outcome. A first match that was
    // not won stays open.
    const bool won = record && record->MeIsWin(), finished = won || (record && record->Revenge);
    // The score below is read from the first set, so a finished match without sets hides its row
    // instead.
    if (finished && record->sets.empty()) return setActive(false);

    const bool special = match.HomeID.empty(), lost = record && !finished;
    const bool revenge = lost && NationalLegue_Day::isInList(match._id);
    // An ordinary match not yet played offers both sides, a special one the home side alone. A
    // revenge offers just the side played before: with "A" in the record, MatchBtnRoot_A shows and
    // MatchBtnRoot_H does not.
    show(MatchBtnRoot_H, !record || (revenge && record->MyTeam == "H"));
    show(MatchBtnRoot_A, (!record && !special) || (revenge && record->MyTeam != "H"));
    for (const Ref<Label>& text : playText) text->setText(revenge ? "انتقام" : "بازی");
    // After a loss the video button stands in for the play buttons until the match is in the
    // watched list; then the revenge takes its place.
    show(Vedio, lost && !revenge);
    show(EnterRoot, !finished);
    show(Resulttxt, finished);
    show(tick, won);
    show(zarbdar, finished && !won);
    show(winBg, won);
    show(lossBg, finished && !won);
    if (finished)
        Resulttxt->setText(
            fmt::format("{}    -    {}", record->sets.front().awayScore, record->sets.front().homeScore));

    // Only a special match not yet played is free; any other price shows its currency, 0 included.
    if (match.isFree()) {
        Enter->draw(CurrencyToPay{});
    } else {
        Enter->drawPrize(match.price.first());
    }
    homePrize->drawPrize(match.homeAward.first());
    awayPrize->drawPrize(match.awayAward.first());
    const teamdata& own = user().MyTeam;
    // A special match has no home code to draw, so the user's own name and logo fill the first
    // place.
    special ? Team1->draw(own.teamname, ResourceCtrl::GetLogo(own.logoid), true) : Team1->draw(match.HomeID, false);
    Team2->draw(match.AwayID, false);
}

}  // namespace pertasa
