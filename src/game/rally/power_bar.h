#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "game/rally/team_state.h"

namespace pertasa {

class Box;
class Image;

/// The gauge beside the user's acting athlete that shows the charge of the action joystick.
/// The layout "PowerBall" makes one; it is a canvas of its own, so it may stand anywhere in the match's tree.
class PowerBall : public Component {
public:
    /// The hint of the first match.
    Ref<Node> help;
    Ref<Node> PgBar_Targer;
    std::vector<Ref<Box>> area;
    Ref<Image> PgBar_fill;
    /// Holds the badges, one for each length of a run of serves.
    Ref<Node> ExtraBace;
    std::vector<Ref<Node>> Extra;
    /// The bar is shown.
    bool PgBar = false;
    /// From the athlete to the bar, in the world.
    Vec3 PGBarDiif{0};

    void bind(Binder& b) override;
    void Show_PgBar(Node& t, PlayCourt PlayZoneA);
    void Hide_PgBar();
    /// From 0 to 100.
    void Sync(float P);
    /// Marks a part of the bar by its middle and its size, both 0 to 1.
    void SetTargetArea(int index, float per, float perSize);
    void SetExtra(int x);
    /// Where the bar and its badge stand on the canvas while they show, so that nothing is laid over them.
    std::vector<Rect> shownRects() const;

private:
    void lateUpdate() override;

    Ref<Node> bar_;
    Ref<Box> track_;
};

}  // namespace pertasa
