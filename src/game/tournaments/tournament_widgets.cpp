/*
 * Draws the parts that tournament pages are assembled from: prices, prizes, teams, pairings,
 * groups and standings. A page hands one NationalState to drawAll, and each TournamentPiece in its
 * tree picks its share by the numbers that its layout has bound. Larger pieces build their rows
 * out of smaller ones, down to TeamCell, which turns a team's code into a name and a logo. The
 * pieces keep no copy of the state, so they have to be drawn again once it changes.
 */
#include "game/tournaments/tournament_widgets.h"

#include "game/tournaments/tournament_context.h"

namespace pertasa {

using namespace tournaments;

PERTASA_SCRIPT(PriceTag);
PERTASA_SCRIPT(PrizeStrip);
PERTASA_SCRIPT(TeamCell);
PERTASA_SCRIPT(MatchShow);
PERTASA_SCRIPT(GroupShow);
PERTASA_SCRIPT(StandingsTable);
PERTASA_SCRIPT(DrawTabelRec);

namespace {

/// At most two decimals, and no zero before the point.
std::string ratioText(float ratio) {
    // 0.6667 becomes 0.67 and then ".67"; 1.5 stays as it is, and a plain 0 keeps its digit
    // because no point follows it.
    const std::string text = fmt::format("{:g}", std::round(ratio * 100) / 100);
    return text.starts_with("0.") ? text.substr(1) : text;
}

}  // namespace

void PriceTag::bind(Binder& b) {
    b.field("icon", icon);
    b.field("amount", amount);
}

void PriceTag::draw(CurrencyToPay price) {
    if (price.Amount == 0) {
        hide(icon);
        return amount->setText("رایگان");
    }
    amount->setText(ExtensionMethods::withCommas(price.Amount));
    // A unit without a picture leaves the icon as it was.
    if (price.Currency == CurrencyType::None) return;
    icon->setPicture(ResourceCtrl::GetSprCurrency(price.Currency));
    show(icon);
}

// Leaves the icon's visibility alone, so a tag that draw() has turned to free would stay without
// its icon.
void PriceTag::drawPrize(CurrencyToPay prize) {
    icon->setPicture(ResourceCtrl::GetSprCurrency(prize.Currency));
    amount->setText(ExtensionMethods::withCommas(prize.Amount));
}

void PriceTag::drawPackage(CurrencyToPay price) {
    amount->setText(grouped(price.Amount));
    if (price.Currency != CurrencyType::Gem && price.Currency != CurrencyType::eCash) return;
    icon->setPicture(ResourceCtrl::GetSprCurrency(price.Currency));
    show(icon);
}

void PrizeStrip::bind(Binder& b) {
    b.field("value", value);
}

// The layout's cells set the count: amounts needs at least as many entries, or at() throws, and
// surplus ones are ignored. An amount of 0 still gets the suffix as its text, but its cell is
// hidden.
void PrizeStrip::draw(const std::vector<int>& amounts, std::string_view suffix) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        value.at(i)->setText(grouped(amounts.at(i)).append(suffix));
        value.at(i)->node().parent()->setActive(amounts.at(i) != 0);
    }
}

void PrizeStrip::writePlain(std::size_t index, int amount) {
    value.at(index)->setText(std::to_string(amount));
}

void PrizeStrip::write(std::size_t index, std::string_view text, bool shown) {
    value.at(index)->setText(text);
    value.at(index)->node().parent()->setActive(shown);
}

void TeamCell::bind(Binder& b) {
    b.field("logo", logo);
    b.field("teamName", teamName);
    b.optionalField("mine", mine);
}

// The code serves twice, as the key of the localized name and to find the logo, which is null for
// a team that is not built in.
void TeamCell::draw(std::string_view code, bool isMine) {
    draw(localized(code), logoOf(code), isMine);
}

void TeamCell::draw(std::string_view name, const Picture* picture, bool isMine) {
    teamName->setText(name);
    logo->setPicture(picture);
    show(mine, isMine);
}

void TournamentPiece::drawAll(Node& page, const NationalState& state) {
    for (const auto& piece : page.getAllInTree<TournamentPiece>(Search::All)) piece->draw(state);
}

void MatchShow::bind(Binder& b) {
    b.value("match", matchId);
    b.value("mineFirst", mineFirst);
    b.value("unplayed", unplayed);
    b.field("home", home);
    b.field("away", away);
    b.field("vs", vs);
}

// Swaps two cells and leaves the others. If the user plays in kFirst + 2, the first cell shows
// that match and cell kFirst + 2 shows kFirst. If he plays in the first match or in none, nothing
// moves.
void MatchShow::draw(const NationalState& state) {
    constexpr int kFirst = NationalState::kQuarterFinals;
    int id = matchId;
    for (int mine = kFirst + 1; mineFirst && mine < kFirst + 4; ++mine) {
        if (!state.FindMatch(mine).isTeam(state.Myteam)) continue;
        if (matchId == kFirst) id = mine;
        if (matchId == mine) id = kFirst;
    }
    init(state.FindMatch(id), state.Myteam);
}

void MatchShow::init(const Match& data, std::string_view myteam) {
    const MatchResult result = data.MatchResultState();
    // The home team stands on the right.
    const bool anySet = result.HomeSetWins > 0 || result.AwaySetWins > 0;
    // The away sets are written first to match the sides: 3 sets for home and 1 for away read
    // "1-3".
    vs->setText(anySet ? fmt::format("{}-{}", result.AwaySetWins, result.HomeSetWins) : unplayed);
    // A pairing that its stage has not drawn up yet shows neither side.
    show(home, data.matchid != -1);
    show(away, data.matchid != -1);
    // Without a pairing there are no teams to look up; the hidden cells keep their former content.
    if (data.matchid == -1) return;
    home->draw(data.home, data.home == myteam);
    away->draw(data.away, data.away == myteam);
}

void MatchShow::fill(Node& list, const std::vector<Match>& fixtures, std::string_view myteam) {
    list.destroyChildren();
    for (const Match& fixture : fixtures) instantiate<MatchShow>("tournaments/Fixture", list)->init(fixture, myteam);
}

void GroupShow::bind(Binder& b) {
    b.value("pool", pool);
    b.field("rows", rows);
}

void GroupShow::draw(const NationalState& state) {
    rows->destroyChildren();
    for (const std::string& code : state.pools.at(pool)) {
        instantiate<TeamCell>("tournaments/Team", *rows)->draw(code, code == state.Myteam);
    }
}

void StandingsTable::bind(Binder& b) {
    b.value("pool", pool);
    b.value("qualifying", qualifying);
    b.field("rows", rows);
}

// The table is computed anew on each draw, and its rows appear in the order it returns. With
// qualifying at 4, ranks 1 to 4 are marked.
void StandingsTable::draw(const NationalState& state) {
    rows->destroyChildren();
    for (const Rank& row : state.ClacTabel(pool)) {
        instantiate<DrawTabelRec>("tournaments/Rank", *rows)
            ->DrawForTor(row, row.Rand <= qualifying, row.Team == state.Myteam);
    }
}

void DrawTabelRec::bind(Binder& b) {
    b.field("team", team);
    b.field("top", top);
    b.field("figure", figure);
}

void DrawTabelRec::DrawForTor(const Rank& R, bool isTop, bool isMine) {
    team->draw(R.Team, isMine);
    // The user's own row keeps its own colour, qualifying or not.
    show(top, isTop && !isMine);
    // The order must match the layout's figures, of which there have to be at least six, or at()
    // throws.
    const std::array texts{std::to_string(R.Rand),  std::to_string(R.Math), std::to_string(R.mathW),
                           std::to_string(R.Point), ratioText(R.SetRatio),  ratioText(R.PointRatio)};
    for (std::size_t i = 0; i < texts.size(); ++i) figure.at(i)->setText(texts.at(i));
}

}  // namespace pertasa
