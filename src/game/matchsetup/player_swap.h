#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/input.h"
#include "game/records/player.h"

namespace pertasa {

class Card_Player;
class Image;
class Label;

/// Lets a finger drag a card, which jumps back when it is let go; a card of the swap window dropped on its target
/// swaps its player onto the court.
class DragHdrl : public Component, public DragHandler {
public:
    PERTASA_NESTED_ENUM(DragMode, Free, ChangePlayer, Coath);

    DragMode Mode = DragMode::Free;
    /// The card's index in its list.
    int ID = 0;
    bool active = false;

    void init(int i, DragMode mode, Node& tar);
    void onBeginDrag(const Pointer&) override;
    void onDrag(const Pointer& pointer) override;
    void onEndDrag(const Pointer&) override;

private:
    Ref<Node> Target;
    Vec3 StartPosition{0};
};

/// A plainer drag: the widget follows the finger and jumps back when it is let go.
class DragHnadler : public Component, public DragHandler {
public:
    /// The widget being dragged, or none.
    static inline Ref<Node> itemBeginDraged;

    void onBeginDrag(const Pointer&) override;
    void onDrag(const Pointer& pointer) override;
    void onEndDrag(const Pointer&) override;

private:
    Vec3 StartPosition{0};
    Ref<Node> startParent;
};

/// Compares the two players of one court position, and lets the user drag a bench player there.
class PreMatch_ChangePlayer : public Component {
public:
    void bind(Binder& b) override;
    void init(const player& p1, bool ismyteam);
    /// Swaps the player on court with the bench player of card `x`, in the team that the pre-match screen shows.
    void EndDrag(int x);
    /// The place of the last card with this id in the user's side (`ismyteam`) or the other's; 0 when none has it.
    static int FindIndex(std::string_view xx, bool ismyteam);

private:
    void draw();
    void DrawCenter(const player& own, const player& other);

    int Index = 0;
    /// The team place of each bench card, in the order of the cards.
    std::vector<int> benchPlaces_;
    /// The tapped card stays off the bench, even when the tap was on the opponent's card of the same id.
    std::string tappedId_;
    Ref<Card_Player> HomePlayer, AwayPlayer;
    Ref<Node> bench_, noBench_, abilities_, techniques_;
    Ref<Image> tint_;
    std::vector<Ref<Label>> posts_;
};

}  // namespace pertasa
