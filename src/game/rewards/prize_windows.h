#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/rewards/bag_contents.h"

namespace pertasa {

class Card_Player;
class Label;
class ScrollView;
class teamdata;

/// One player's prize: the card, beside the duplicates or the technique uses that it has won.
class ShowPrizeNode : public Component {
public:
    void bind(Binder& b) override;
    /// `card` already holds the duplicates, which are counted in on its bar. Gives the seconds that this takes.
    float ShowCard(const player& card, int Amount, bool isNew = false, float countAfter = 0);
    void ShowTechnic(const player& card, const std::vector<PlayerSkill>& won);

private:
    void showPlayer(const player& card, bool techniques);
    Routine CardBackStep(int x, float countAfter);

    Ref<Card_Player> P_Card;
    Ref<Label> Card_Name, Card_TYP, Card_Level, Card_Amount;
    Ref<Node> cardPart_, List_Root, Card_LevelupAlarm, newPlayerAlarm_;
};

/// Lists the duplicates and technique uses that have come without a bag.
class ShowPrizeCtrl : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    /// The prizes must have been applied to `Team`. Rows of other kinds, and of players that it lacks, are left out.
    void ShowGift(const PrizeRows& t, const teamdata& Team);
    void Close() override { destroyNode(); }

private:
    Ref<ScrollView> list_;
};

/// Plays the arrival of coins, event cash and gems, and closes itself.
class GitWin : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    /// Coins, gems and event cash. Whatever is not above 0 is skipped.
    void Init(int c, int g, int e);
    /// Writes the three numbers at once and shows the window, which then neither plays nor closes.
    void InitTp(int c, int Tp, int e);
    void Close() override { destroyNode(); }

private:
    /// One currency's turn, with its waits in seconds.
    struct Stage {
        Ref<Node> panel;
        int amount;
        float before, shown, after;
    };

    Routine give(std::vector<Stage> stages);

    Ref<Node> Coin, Gem, eCash, burst_;
};

/// The technique uses of the `Action` rows for one player, in row order.
std::vector<PlayerSkill> techniquesWon(const PrizeRows& rows, std::string_view playerId);
/// The rows to show: none whose player the team lacks, and of a player's `Action` rows only the first.
PrizeRows rowsToShow(const PrizeRows& rows, const teamdata& team);

}  // namespace pertasa
