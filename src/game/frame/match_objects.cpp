/*
 * Makes the match's objects from prefabs, below the match's root or its screen, and hands each to
 * a callback.
 */
#include "game/frame/match_objects.h"

#include "engine/scene/binder.h"
#include "engine/scene/layout.h"
#include "game/frame/connector.h"
#include "game/match/ball.h"
#include "game/match/duel_targets.h"
#include "game/match/match_screen.h"

namespace pertasa {

PERTASA_SCRIPT(GamePlayObjectPooling);

void GamePlayObjectPooling::bind(Binder& b) {
    b.optionalField("_SrvMachPoint", _SrvMachPoint);
}

Ref<Node> GamePlayObjectPooling::implant_BallV2(Node& /*Root*/) {
    // Searches from the root of the world, so the ball may lie anywhere in the scene. Without one
    // the reference is empty.
    const Ref<Ball> ball = world().root().getInTree<Ball>(Search::All);
    return ball ? Ref<Node>(ball->node()) : Ref<Node>();
}

Ref<Node> GamePlayObjectPooling::implant_TechniqueController(Node& Root) const {
    return instantiate("TechniqueController", Root);
}

Node& GamePlayObjectPooling::matchRoot() {
    return *Connector::ins->GamePlayRoot;
}

// Needs the hub's match screen to be set, so the score board can be asked for only after that.
Node& GamePlayObjectPooling::matchScreen() {
    return Connector::ins->canvas_GamePlay->node();
}

void GamePlayObjectPooling::make(const std::string& name, Node& parent, std::function<void(Node&)> then) {
    // The callback moves into the closure because it runs after this function has returned.
    instantiateLater("GamePlayPrefabs/" + name, parent, [then = std::move(then)](Node& made) {
        made.setActive(true);
        then(made);
    });
}

}  // namespace pertasa
