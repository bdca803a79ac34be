#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace pertasa {

class Player_Handler;
class Team_handler;
class ZoneManager;

/// Sends the six athletes of a side to the anchors of its half, for each phase of the rally.
class Team_Game_Arange : public Component {
public:
    Ref<ZoneManager> MyZone;
    bool Debugmode = false;
    std::string LastBlokerSuportType, LastHiterSuportType;
    /// The side has served and not yet formed for an attack.
    bool StartFromSrv = false;
    /// The order of the defence: 0 serves, and 1 to 3 block.
    std::vector<Ref<Player_Handler>> DefenceWheelPlayer;

    void Set_Srv_Rsv_Arange();
    void Set_Srv_Arange();
    void InGameDefenceArange();
    /// The right, centre and left blocker.
    std::vector<Ref<Player_Handler>> FindBlokers();
    /// Lines the blockers up at the block marker. The one who is not needed stops being a blocker.
    void BloackArange();
    /// Covers the block against an attack at z = `X`.
    void Support(float X);
    void SupRhiter();
    void SupLhiter();
    void SupChiter();
    void InGameAttackArange(bool CheckRSVPlayer);
    void GoPost(Player_Handler& P);

    bool InPost(const Player_Handler& P) const;
    bool InMySide(Vec3 Pos) const;
    /// With `CheckNear`, the side misjudges the ball as a person would.
    bool InMyCourt(Vec3 ColPos, bool CheckNear = false) const;

private:
    /// Who goes to which child of an area.
    struct Cover {
        Ref<Player_Handler> athlete;
        std::string_view spot;
    };

    void SupLeft(const Node& P);
    void SupRight(const Node& P);
    void SupCenter(const Node& P);
    void coverBlock(std::string kind, const Node& area, std::initializer_list<std::pair<int, std::string_view>> spots);
    void coverHitter(std::string kind, std::initializer_list<Cover> covers);
    /// The index of the athlete's attack anchor, or -1.
    int postOf(const Player_Handler& athlete) const;
    int serveSpot() const;
    void trace(std::string_view operation) const;
    Team_handler& side() const;
};

}  // namespace pertasa
