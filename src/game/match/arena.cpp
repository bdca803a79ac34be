/*
 * Ties the court's anchors to the scene and picks spots from them: a random serve cell, or a
 * support area by side and formation number. The arrow is placed by Show, turned by UpdtateArrow
 * and put away by HideArrow after a delay.
 */
#include "game/match/arena.h"

#include <fmt/core.h>

#include "engine/physics/physics.h"
#include "engine/scene/binder.h"
#include "game/match/duel_targets.h"
#include "game/match/match_controller.h"
#include "game/match/match_scene.h"
#include "game/rally/target_zone.h"
#include "game/records/draws.h"
#include "game/stage/hall_look.h"

namespace pertasa {

PERTASA_SCRIPT(BlackPlace);
PERTASA_SCRIPT(ZoneManager);
PERTASA_SCRIPT(ArenaChenger);
PERTASA_SCRIPT(Arrow);

void BlackPlace::bind(Binder& b) {
    b.field("LeftPlce", LeftPlce);
    b.field("CenterPlce", CenterPlce);
    b.field("RightPlce", RightPlce);
}

void ZoneManager::bind(Binder& b) {
    b.field("SRVPos", SRVPos);
    b.field("Send_Srv_Pos", Send_Srv_Pos);
    b.field("Resive_Srv_Pos", Resive_Srv_Pos);
    b.field("Attack", Attack);
    b.field("LP", LP);
    b.field("RP", RP);
    b.field("FP", FP);
    b.field("Center", Center);
    b.field("My_Blk_Place_Ctrl", My_Blk_Place_Ctrl);
    b.value("forward", forward);
    b.value("side", side);
}

Vec2 ZoneManager::GetRandomeSrvPos(Vec2 oppPlace, Vec2 MyPlace) {
    std::vector<Vec2> cells;
    for (float depth : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) {
        for (float row : {0.0f, 1.5f, 3.0f, 4.5f, 6.0f, 7.5f}) {
            // The rows match exactly because halves are exact as floats. Two servers in different
            // rows leave 20 of the 30 cells, and two in the same row 25, so the list is never
            // empty.
            if (row != oppPlace.y && row != MyPlace.y) cells.emplace_back(depth, row);
        }
    }
    return drawOne(cells);
}

Ref<Node> ZoneManager::SupportArea(float X) const {
    const auto area = [this](char place, int number) {
        return node().find(fmt::format("SupportArea{}{}", place, number));
    };
    int number = match().GamePlayBalanceCtrl.ActiveSupPos;
    if (number == -1) number = rng().range(0, 2);
    // Only the left area is looked up, so the three areas of a number must exist together.
    if (!area('L', number)) number = 0;
    // X = 3 takes L, -3 takes R, and exactly 2.5 or -2.5 still takes C.
    return area(X > 2.5f ? 'L' : X < -2.5f ? 'R' : 'C', number);
}

void ArenaChenger::bind(Binder& b) {
    b.field("ZoneA", ZoneA);
    b.field("ZoneB", ZoneB);
    b.field("Court", Court);
    b.field("Konj1", Konj1);
    b.field("Konj2", Konj2);
    b.field("SibleArea", SibleArea);
}

void ArenaChenger::ChengAreanID(int id) {
    node().getInTree<HallLook>()->show(id);
}

void Arrow::Show(Vec3 Pos, float Y, bool showUp, bool showDown) {
    const auto showHead = [this](std::string_view name, float yaw, bool shown) {
        const Ref<Node> head = node().findNearest(name);
        head->setLocalEulerAngles({0, yaw, 0});
        head->setActive(shown);
    };
    // A hide still pending from HideArrow would switch off the arrow shown now.
    cancelCalls();
    node().setPosition({Pos.x, 0.2f, Pos.z});
    showHead("Up", -Y, showUp);
    showHead("Down", Y, showDown);
    setActive(true);
}

void Arrow::UpdtateArrow(Vec3 tar) {
    // Looking at a point of its own height keeps the arrow level, however high the target is.
    node().lookAt({tar.x, node().position().y, tar.z});
}

void Arrow::HideArrow() {
    callAfter("HideAction", 0.5f, [this] { HideAction(); });
}

}  // namespace pertasa
