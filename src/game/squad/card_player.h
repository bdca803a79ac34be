#pragma once

// The player card, wherever one is shown. The layout "Card_Player" makes one, 150 × 212; the templates <card>,
// <small-card> and <mini-card> place one at a given size.

#include <functional>

#include "engine/scene/node.h"
#include "game/frame/message_box.h"
#include "game/records/player.h"

namespace pertasa {

class Image;
class Label;
class Slider;
struct Picture;

/// The colours of the posts.
struct GameColorSet {
    static constexpr Color WhColor = Color::rgb(0xb30202), OhColor = Color::rgb(0xff7100),
                           SeeterColor = Color::rgb(0x2bb815), LiberoColor = Color::rgb(0x939393),
                           MbColor = Color::rgb(0x0085db);
};

/// Shows a player, and passes a tap on to the screen that its type names.
class Card_Player : public Component, public MsgReceiver {
public:
    PERTASA_NESTED_ENUM(PlayerCardType, None, arrange, arrangewin, update, updateInCourt, BuyPlayer, SelectForSrvMatch,
                        SelectForFirst, changePlayer, changePlayerOppTeam, StoryArange, BagShow, Bag_Technic_Show,
                        showInf, preMatch);
    using Callback = std::function<void(Card_Player&)>;

    /// The card's own copy.
    PlayerPtr MyPlayer = std::make_shared<player>();
    PlayerCardType MyType = PlayerCardType::None;
    bool InBench = false;
    bool CanClick = true;
    /// The mark of a free technique.
    Ref<Node> infinit;

    void bind(Binder& b) override;
    /// `clickAction` runs first at every tap, even while CanClick is false.
    void Init(const player& P, PlayerCardType t, bool inBench, Callback clickAction = {});
    void Init(const PlayerPtr& P, PlayerCardType t, bool inBench, Callback clickAction = {});
    void Click();
    void Select() { Selectobj->setActive(true); }
    void deSelect();
    /// A locked card cannot be dragged.
    void Lock(bool lk);
    void ChangeStatue(bool act) { setActive(act); }
    void ChangeStatueBackCard(bool act);

    /// The bar of duplicates.
    void InitPGBar();
    void ChengePgbarStatus(bool active);
    /// The technique badge and the injury marker. Hides the stamina.
    void IconSatus();
    /// Shows or hides the name.
    void ChangeLevelUpDataActivation(bool b);
    /// Shows the stamina.
    void StartCycle();
    void SetEnergy(float x);
    int CalcGemNeedForFillStamina() const;

    void Set_Injury(int type, int len);
    /// Heals at once, for gems.
    void End_Injury();
    /// While on, the bar counts the injury down.
    void ChangeHealthing(bool value) { IsStartedHeathing = value; }
    void MsgCallback(const MsgResult& RES) override;

    /// Null when there is no frame for this rarity and level.
    static const Picture* frameOf(CardType type, int level);
    static const Picture* portraitOf(const player& card);
    /// Its scale on its parent, with texts that stay readable at it.
    void scaleTo(Vec3 scale);

private:
    void onCreate() override;
    void update() override;
    void setInjury(const injury& next);
    void openSwapWindow(bool ownTeam);

    Callback ClickAction;
    bool IsStartedHeathing = false;
    Vec3 runtimeScale{0};
    Ref<Image> back_, Pic, Post, nation;
    Ref<Label> Name, Level, pg_txt, Energytxt, uses_;
    Ref<Slider> pg, stamina_;
    Ref<Node> Selectobj, lock_, badge_, Injury, PgBar_Ico;
};

/// A strip with the first cards of the last opponent.
class LineUp : public Component {
public:
    void bind(Binder& b) override;
    void Init(const PlayerList& A);

private:
    Ref<Label> Title;
    std::vector<Ref<Card_Player>> Pl;
};

}  // namespace pertasa
