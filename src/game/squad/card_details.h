#pragma once

#include "engine/scene/node.h"
#include "game/records/card_level_up.h"
#include "game/records/player.h"

namespace pertasa {

class AbilityBars;
class Card_Player;
class Label;

/// The row of the level-up table that leads to the card's next level.
CardLevelUpData nextLevelOf(const player& card);
/// The number of rows of that table.
int maxCardLevelUp();
/// Whether the card is below the top level and holds the duplicates for its next one.
bool isReadyToLevelUp(const player& card);
/// Whether the squad's badges count the card: up to level 11, with the duplicates of its next level.
bool countsOnBadge(const player& card);
/// Whether the tutorial is teaching the level-up, in which case the event is sent.
bool followsLevelUpTutorial(std::string_view event);
/// Stops taps and the music for the effect of a level-up. That runs on the hub, so that nothing can cut it off.
void holdMenu(bool held);

/// One card of the squad in detail, with its buttons. The template <card-details> places one.
class CardDetails : public Component {
public:
    Ref<Card_Player> LastSelPlayer;
    Ref<Node> UpdateBtn, SkilRoot;
    /// On the my-players screen: the group of the techniques that are not serves; the serves come first.
    Ref<Node> SPK_SkilRoot;
    Ref<Label> overall;

    void bind(Binder& b) override;
    void show(const player& shown);
    const player& card() const;
    void UpdateSellBtnTxt();
    /// Counts the bars up from the level before to this card's.
    Routine countUp(PlayerPtr raised);

    /// Checks the level, the coins and the duplicates, and asks the server with these fields beside the card's id.
    /// `then` gets the new card, once the team and the coins have been changed. `asker` gets the answers to questions.
    void levelUp(const Json& fields, Component& asker, const std::function<void(PlayerPtr)>& then);

private:
    void InitLevelUpBtn();
    void showFreeTime();
    bool showsGain() const;

    /// The my-players screen goes by the level that the user sees, shows the XP of a level-up and marks free
    /// techniques; the detail window goes by the stored level and shows the duplicates that a level-up takes.
    bool onSquadScreen_ = true;
    Ref<AbilityBars> bars_;
    Ref<Label> name_, post_, nation_, XP, price_, caption_, saleState_, Sameinfinit;
    Ref<Node> GetCard, maxLevel_, freeLine_;
};

/// The detail window of a card.
class PlayerCardInf : public Component {
public:
    void bind(Binder& b) override;
    void init(const Card_Player& plyr);
    void LevelUpclick();

private:
    Routine StartUpgrateEffect(PlayerPtr P, int xp);

    Ref<CardDetails> details_;
};

/// Lifts a copy of a tapped card over its list, with a button that opens the detail window.
class SelectPlayerCanvas : public Component {
public:
    void bind(Binder& b) override;
    void show(Card_Player& c);
    void info();
    void hide() { setActive(false); }

private:
    Ref<Card_Player> card, selectedCard;
    Ref<Node> lifted_;
    Ref<PlayerCardInf> window_;
};

}  // namespace pertasa
