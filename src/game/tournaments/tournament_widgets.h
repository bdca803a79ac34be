#pragma once

// The small pieces that the tournament screens share.

#include "engine/scene/node.h"
#include "game/squad/therapy.h"
#include "game/tournaments/national_state.h"

namespace pertasa {

class Image;
class Label;
struct Picture;

/// An amount with its currency's picture. A price of 0 reads as free.
class PriceTag : public Component {
public:
    void bind(Binder& b) override;
    /// A price of 0 reads as free, without an icon.
    void draw(CurrencyToPay price);
    void drawPrize(CurrencyToPay prize);
    /// A package's price: 0 is left blank, and only gems and event cash have an icon.
    void drawPackage(CurrencyToPay price);

private:
    Ref<Image> icon;
    Ref<Label> amount;
};

/// Several amounts side by side, in the order of the layout. An amount of 0 is left out.
class PrizeStrip : public Component {
public:
    void bind(Binder& b) override;
    void draw(const std::vector<int>& amounts, std::string_view suffix = {});
    /// Writes one amount without its thousands commas.
    void writePlain(std::size_t index, int amount);
    /// Writes one cell as it stands, and shows or hides it with its icon.
    void write(std::size_t index, std::string_view text, bool shown);

private:
    std::vector<Ref<Label>> value;
};

/// A team's logo and name.
class TeamCell : public Component {
public:
    void bind(Binder& b) override;
    void draw(std::string_view code, bool isMine);
    void draw(std::string_view name, const Picture* picture, bool isMine);

private:
    Ref<Image> logo;
    Ref<Label> teamName;
    Ref<Node> mine;
};

/// A piece of a page whose layout says which part of a national tournament it shows.
class TournamentPiece : public Component {
public:
    virtual void draw(const NationalState& state) = 0;
    /// Draws every piece on this page.
    static void drawAll(Node& page, const NationalState& state);
};

/// One pairing with its sets.
class MatchShow : public TournamentPiece {
public:
    void bind(Binder& b) override;
    void draw(const NationalState& state) override;
    void init(const Match& data, std::string_view myteam);
    /// Replaces the list's rows by these fixtures.
    static void fill(Node& list, const std::vector<Match>& fixtures, std::string_view myteam);

private:
    int matchId = -1;
    /// Among the quarter-finals, the user's changes places with the first.
    bool mineFirst = false;
    /// What the score reads before either side has won a set: the knockout cells and fixture rows write it large.
    std::string unplayed = "vs";
    Ref<TeamCell> home, away;
    Ref<Label> vs;
};

/// The teams of one group, in draw order.
class GroupShow : public TournamentPiece {
public:
    void bind(Binder& b) override;
    void draw(const NationalState& state) override;

private:
    int pool = 0;
    Ref<Node> rows;
};

/// The standings of one group.
class StandingsTable : public TournamentPiece {
public:
    void bind(Binder& b) override;
    void draw(const NationalState& state) override;

private:
    int pool = 0, qualifying = 0;
    Ref<Node> rows;
};

/// One row of the standings.
class DrawTabelRec : public Component {
public:
    void bind(Binder& b) override;
    void DrawForTor(const Rank& R, bool isTop, bool isMine);

private:
    Ref<TeamCell> team;
    Ref<Node> top;
    std::vector<Ref<Label>> figure;
};

}  // namespace pertasa
