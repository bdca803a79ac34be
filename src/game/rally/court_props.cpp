/*
 * Plays a row of frames once, one per second, and keeps two end markers and a point between them
 * aligned with a node.
 */
#include "game/rally/court_props.h"

#include "engine/scene/binder.h"

namespace pertasa {

PERTASA_SCRIPT(Text_start);
PERTASA_SCRIPT(NewBehaviourScript);

void Text_start::bind(Binder& b) {
    b.field("frame", frames_);
}

Routine Text_start::X() {
    for (const auto& shown : frames_) {
        // The last frame stays visible when the loop ends.
        for (const auto& frame : frames_) frame->setActive(frame == shown);
        co_await seconds(1);
    }
}

void NewBehaviourScript::bind(Binder& b) {
    b.field("poin1", poin1);
    b.field("poin2", poin2);
    b.field("obj", obj);
    b.value("per", per);
    b.value("Dis", Dis);
}

void NewBehaviourScript::update() {
    const Vec3 reach = node().forward() * Dis;
    poin1->setPosition(node().position() + reach);
    poin2->setPosition(node().position() - reach);
    // With Dis 2 and per 0.25, obj lies 1 unit ahead of the node.
    obj->setPosition(LerpByDistance(poin1->position(), poin2->position(), per));
}

}  // namespace pertasa
