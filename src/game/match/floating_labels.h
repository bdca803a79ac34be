#pragma once

// Texts on the match screen that follow something on the court.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/rally/team_state.h"

namespace pertasa {

class Box;
class CanvasProjection;
class Image;
class Label;
class player;

/// From red through yellow to green, for a fraction of full stamina.
Color staminaColor(float fraction);

/// A label over an athlete, with his name, level and stamina, or a bare text over the ball.
class UiFlowObject : public Component {
public:
    std::string nam;

    void bind(Binder& b) override;
    void Show(const player& P, float stamina, PlayCourt p, Node& target);
    void Show(std::string_view txt, Node& target);
    void RefreshData(const player& P, PlayCourt p);
    /// Writes over the name.
    void setText(std::string_view text);
    const std::string& text() const;
    /// A hidden bar keeps its old value.
    void SetStamina(float x);
    void SetBarAct(bool act);
    void SetColor(Color color);
    /// Shows or hides the level and the badges.
    void ChengeTopStatus(bool C);

    /// An athlete's label, with someone to follow. Such labels are placed together (label_layout.h).
    bool followsSomeone() const { return Tar && !bare_; }
    /// A bare text that follows the ball; it is placed with the athletes' labels.
    bool followsTheBall() const { return Tar && bare_; }
    /// Where the middle of its lower edge would be, over its athlete's head or the ball, and its size.
    Vec2 foot(const CanvasProjection& view) const;
    Vec2 size() const;
    /// Its level and badges show: it is the athlete who acts next.
    bool showsTop() const;
    /// Puts the middle of its lower edge here.
    void standAt(Vec2 point);
    /// How far it stands from its foot.
    Vec2 shift{0};

private:
    void lateUpdate() override;
    void follow(Node& target);

    Ref<Node> Tar;
    /// A text with no level, badges or bar.
    bool bare_ = false;
    Ref<Label> t, level_;
    Ref<Image> Bar;
    Ref<Node> top_, gem_, star_, left_, right_;
    Ref<Box> body_;
};

/// How far the score pop-up climbs at each step of its rise, at most `unit`: so far that it ends just under the
/// lowest of the boards above it, growing as it climbs by `growth` of its starting size at each step.
float upPointStep(const Rect& start, const std::vector<Rect>& boards, int steps, float growth, float unit);

/// The points of the score race, rising from the middle of the screen.
class UpPoint : public Component {
public:
    void Show(int p);

private:
    /// It is not seen while the game stands still, and goes on rising when the game does.
    void update() override;
    Routine rise();
};

/// The seconds left for a serve, beside the server.
class SRVCounter : public Component {
public:
    void bind(Binder& b) override;
    void Show(int Max, Node& Ta);
    /// Where it stands on the canvas while it shows.
    std::optional<Rect> shownRect() const;

private:
    void lateUpdate() override;

    Ref<Node> Tar;
    Ref<Label> T;
    /// The server time at which it ends.
    int StartCount = 0;
};

}  // namespace pertasa
