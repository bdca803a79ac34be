#pragma once

#include <string>
#include <utility>

#include "game/frame/opened.h"

namespace pertasa {

class CameraControll;
class Canvas_GamePlay;
class ExtrnalBall;
class ScoreBoard;
class SrvMachPoint;

/// The factory of the match's objects. Each arrives in the next frame, switched on.
class GamePlayObjectPooling : public Component {
public:
    static inline Ref<GamePlayObjectPooling> ins;

    /// The serve duel's target marker.
    Ref<SrvMachPoint> _SrvMachPoint;

    void bind(Binder& b) override;

    void implant_canvas_GamePlay(Opened<Canvas_GamePlay> then) {
        make("Canvas-GamePlay", matchRoot(), std::move(then));
    }
    void implant_GamePlayRoot(Opened<Node> then) { make("GamePlayRoot", matchRoot(), std::move(then)); }
    void implant_scoreBoard(Opened<ScoreBoard> then) { make("ScoreBoard", matchScreen(), std::move(then)); }
    void implant_Arena(Opened<Node> then) { make("Arena", matchRoot(), std::move(then)); }
    void implant_CameraController(Opened<CameraControll> then) {
        make("CameraController", matchRoot(), std::move(then));
    }
    void implant_ExtraBall(Opened<ExtrnalBall> then) { make("ExtraBall", matchRoot(), std::move(then)); }
    void implant_Team(Node& Root, Opened<Node> then) { make("Team", Root, std::move(then)); }

    /// The match has no crowd: the callback hears at once that there is none.
    static void implant_Fans(const std::function<void(Ref<Node>)>& then) { then({}); }
    /// The ball that is already in the scene; nothing is made, wherever it is asked for.
    static Ref<Node> implant_BallV2(Node& Root);
    /// Made at once.
    Ref<Node> implant_TechniqueController(Node& Root) const;

private:
    void onCreate() override { ins = this; }
    static Node& matchRoot();
    static Node& matchScreen();
    static void make(const std::string& name, Node& parent, std::function<void(Node&)> then);
};

}  // namespace pertasa
