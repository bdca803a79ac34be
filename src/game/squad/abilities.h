#pragma once

// What a player can do: his six abilities and his techniques.

#include <array>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/frame/closable.h"
#include "game/records/player.h"

namespace pertasa {

class Card_Player;
class Image;
class Label;
class Slider;

/// Serve, reception, set, spike, block and speed.
using Abilities = std::array<int, 6>;
Abilities abilitiesOf(const player& card);
/// A copy of the card at another level.
PlayerPtr atLevel(const player& card, int level);

/// One ability, with what the next level adds.
class AbityBar : public Component {
public:
    void bind(Binder& b) override;
    void Init(std::string_view t, int now, int next, int max, bool showadd);

private:
    Ref<Label> txt, value, upvalue;
    Ref<Slider> fill1, fill2;
};

/// The six bars. The template <abilities> places them.
class AbilityBars : public Component {
public:
    void bind(Binder& b) override;
    void show(const Abilities& now, const Abilities& next, bool withGain);
    void show(const player& card) { show(abilitiesOf(card), abilitiesOf(card), false); }
    /// Leaves only those that matter at this post.
    void keepFor(PlayerPost post);

private:
    std::vector<Ref<AbityBar>> allbar;
};

/// The icon of one technique, with its uses. The layout "SkillIcon" makes one.
class PlayerSkillShow : public Component {
public:
    PlayerSkill Myskil;

    void bind(Binder& b) override;
    /// `level` is the card's: below the technique's own the uses keep the state they had.
    void Show(const PlayerSkill& Abit, bool WithName, int level, bool isInfinit);
    /// As a prize: the name comes with its action.
    void ShowForBag(const PlayerSkill& Abit);
    void ShowManualForBag(PlayerSkillType type, int count) { ShowForBag({type, count, 1}); }
    /// The name under the action that the technique serves.
    void ShowName(const PlayerSkill& Abit);
    void Click();

private:
    Ref<Image> Ico;
    Ref<Label> Count, Name;
};

/// Replaces the children of `root` by the icons of the card's techniques. `marksFree` shows the free ones as such.
void showTechniques(Node& root, const player& card, bool marksFree);
/// The same in two groups under `root`, the serve techniques first; returns the group of the others.
Node& showTechniquesByAction(Node& root, const player& card, bool marksFree);

/// The window that explains a technique.
class SkillInf : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init(const PlayerSkill& sk);
    void Close() override { destroyNode(); }

private:
    Ref<Label> inf, title;
    Ref<Image> Ico;
};

/// The sheet of a player who is on offer.
class ShowPlayerAbit : public Component, public IClosabeUI {
public:
    void bind(Binder& b) override;
    void Init(const player& P, bool ForNextLevel);
    void Close() override { destroyNode(); }

private:
    Ref<Card_Player> LastSelPlayer;
    Ref<AbilityBars> AbityRoot;
    Ref<Node> SkilRoot, Nextleveldata;
    Ref<Label> name_, post_, cointxt, leveltxt;
};

/// Opens that sheet.
void openAbilitySheet(const player& card);

}  // namespace pertasa
