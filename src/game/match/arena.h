#pragma once

// The fixed things of the court: the places to which athletes go, and the aiming arrow.

#include <vector>

#include "engine/scene/node.h"

namespace pertasa {

class Collider;
class CubeArea;
class SrvMachPoint;

/// Where a half's blockers stand. It slides along the net.
class BlackPlace : public Component {
public:
    Ref<Node> LeftPlce, CenterPlce, RightPlce;

    void bind(Binder& b) override;
    void Reset() { node().setPosition(Starpos); }

private:
    void onCreate() override { Starpos = node().position(); }

    Vec3 Starpos{0};
};

/// The anchors of one half. The covers "SupRhiter", "SupLhiter" and "SupChiter" are children of its node.
class ZoneManager : public Component {
public:
    /// The serving spots, the formation behind a serve, the formations that wait for one, and the attack posts.
    std::vector<Ref<Node>> SRVPos, Send_Srv_Pos, Resive_Srv_Pos, Attack;
    /// Where sets go: left, right, and to anyone else.
    Ref<Node> LP, RP, FP;
    /// The setter's spot.
    Ref<Node> Center;
    Ref<BlackPlace> My_Blk_Place_Ctrl;
    /// The yaws toward the net and along it.
    int forward = 0, side = 0;

    void bind(Binder& b) override;
    /// A serve cell of the duel, in a row that holds neither of the two servers.
    static Vec2 GetRandomeSrvPos(Vec2 oppPlace, Vec2 MyPlace);
    /// The spots that cover a block against an attack at z = `X`.
    Ref<Node> SupportArea(float X) const;
};

/// The hall with its two halves.
class ArenaChenger : public Component {
public:
    static constexpr int kHalls = 4;

    Ref<ZoneManager> ZoneA, ZoneB;
    Ref<Collider> Court;
    /// The corner targets.
    Ref<SrvMachPoint> Konj1, Konj2;
    Ref<CubeArea> SibleArea;

    void bind(Binder& b) override;
    void ChengAreanID(int id);
};

/// The arrow on the floor that shows the user's aim.
class Arrow : public Component {
public:
    /// The two side heads are turned outward by `Y` degrees.
    void Show(Vec3 Pos, float Y, bool showUp, bool showDown);
    void UpdtateArrow(Vec3 tar);
    /// In half a second, or at once.
    void HideArrow();
    void HideAction() { setActive(false); }
};

}  // namespace pertasa
