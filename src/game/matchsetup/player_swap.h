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

/// Lets a finger drag its widget, which jumps back when it is let go.
class DragHdrl : public Component, public DragHandler {
public:
    bool active = false;

    /// `dropped` runs when it is let go over the target.
    void init(Node& target, std::function<void()> dropped);
    void onBeginDrag(const Pointer&) override { StartPosition = node().localPosition; }
    void onDrag(const Pointer& pointer) override;
    void onEndDrag(const Pointer&) override;

private:
    Ref<Node> Target;
    std::function<void()> dropped_;
    Vec3 StartPosition{0};
};

/// Compares the two players of one court position, and lets the user drag a bench player there.
class PreMatch_ChangePlayer : public Component {
public:
    void bind(Binder& b) override;
    void init(const player& p1, bool ismyteam);
    /// Swaps the player on court with this one of the bench, in the team that the pre-match screen shows.
    void EndDrag(int benchPlace);
    /// The place of the last card with this id in the user's side (`ismyteam`) or the other's; 0 when none has it.
    static int FindIndex(std::string_view xx, bool ismyteam);

private:
    void draw();
    void DrawCenter(const player& own, const player& other);

    int Index = 0;
    /// The tapped card stays off the bench, even when the tap was on the opponent's card of the same id.
    std::string tappedId_;
    Ref<Card_Player> HomePlayer, AwayPlayer;
    Ref<Node> bench_, noBench_, abilities_, techniques_;
    Ref<Image> tint_;
    std::vector<Ref<Label>> posts_;
};

}  // namespace pertasa
