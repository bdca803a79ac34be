#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/animation/limb.h"
#include "engine/render/sketch.h"

namespace pertasa {

class Animator;
class BallLook;
class Mesh;
class player;

/// The drawn figure of an athlete, on the root of the layout "stage/athlete".
///
/// His clips pose the trunk and place the hands and feet, and the limbs are bent to follow. On top of the clip he
/// strides by the ground he covers, watches the ball and reaches for it. All of that moves only the figure's own
/// bones, never the root or anything the game has put beside them.
class AthleteLook final : public Visual {
public:
    void bind(Binder& b) override;

    /// The card's skin, face, hair, beard, shoes and number, in this kit. Without a kit he wears a plain one.
    void dress(const player& card, const Picture* kit);
    /// Each keeps the present picture when given none.
    void setKit(const Picture* kit);
    void setSkin(const Picture* skin);
    void setShoes(const Picture* shoes);
    /// Counted from 0. An index without a model leaves him bald. The colour is also that of brows and beard.
    void setHair(int index, Color color);
    /// A card's `faceid`, which decides the beard too.
    void setFace(int faceId);
    /// The last two digits are worn.
    void setNumber(int number);

    void takePose() override;

private:
    /// One side of the body, with the nodes by which clips lead it.
    struct Side {
        Limb arm{.bend = -1}, leg;
        Ref<Node> grip, elbow, step;
    };

    void onEnable() override;
    void lateUpdate() override;

    void stride(Vec3 moved);
    /// Steps with the feet alone, when he is moved during a clip that is not a gait.
    void shuffle(Vec3 moved);
    /// Gives the feet that much of the borrowed gait.
    void shuffleFeet(float weight);
    void watch(const BallLook& ball, float attention);
    void reachFor(const BallLook& ball, Vec2 handWeights);

    Ref<Animator> animator_;
    Ref<Mesh> body_;
    std::vector<Ref<Node>> hair_;
    Ref<Node> figure_, lift_, hips_, head_, reach_;
    /// Left, then right.
    std::array<Side, 2> sides_;

    Vec3 lastPlace_{0};
    float strideTime_ = 0;
    /// How far the figure is turned from the root's facing, toward where he runs.
    float turn_ = 0;
    /// The gait whose feet he borrows, how far into it, and how much.
    std::string_view shuffleState_ = "RUN_Front";
    float shuffleTime_ = 0, shuffleWeight_ = 0;
    /// The gait's feet are turned by this many degrees, to the way he goes.
    float shuffleTurn_ = 0;
};

}  // namespace pertasa
