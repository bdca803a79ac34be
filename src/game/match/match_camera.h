#pragma once

#include "engine/core/enum_names.h"
#include "engine/render/camera.h"

namespace pertasa {

class Particles;

/// Moves the camera of a match: a fixed pose for each serve, then along the court after the ball.
class CameraControll : public Component {
public:
    PERTASA_NESTED_ENUM(CamPOS, ASRV = 0, BSRV = 3, Free = 6, Center = 7, OnlineSrvPoint = 8);

    static inline Ref<CameraControll> INS;

    Ref<Camera> Cam;
    CamPOS MyPOS = CamPOS::Center;

    void bind(Binder& b) override;
    void GoASRV() { goToServe(CamPOS::ASRV, ASRV->position()); }
    void GoBSRV() { goToServe(CamPOS::BSRV, BSRV->position()); }
    void GoCenter();
    /// The duel's view from behind the end line; the second form stands behind a server at `Pos`.
    void GoOnlineSrvPoint();
    void SetOnlineSrvPoint(Vec3 Pos);
    /// Follows the duel's serve toward the net.
    void GoForward() { startRoutine(pushForward()); }
    /// Slides along the court toward the point.
    void FreeMoving(Vec3 TR);
    void ActiveExtraTime();
    /// Switches the second view on or off.
    void ChangeCam() { cam2->setActive(!cam2->isActive()); }
    /// Where a point of the court shows in the view that is on.
    Vec2 toCanvas(Vec3 point) const { return view()(point); }
    /// The same, for many points at once.
    CanvasProjection view() const { return CanvasProjection(*(cam2->isActive() ? cam2->get<Camera>() : Cam)); }

private:
    void onCreate() override { INS = this; }
    void update() override;
    void goToServe(CamPOS mode, Vec3 position);
    Routine pushForward();

    Ref<Node> ASRV, BSRV, Center, OnlineSrvPoint, cam2;
    Ref<Particles> ExtraTime;
    Vec3 Tar{0};
};

}  // namespace pertasa
