#pragma once

#include <functional>
#include <optional>

#include "apps/harness/session.h"
#include "game/rally/team_state.h"

namespace pertasa {
class Joystick;
class Team_handler;
}  // namespace pertasa

namespace pertasa::harness {

/// Plays the user's side of the running match as a person does: he watches the court and works the two joysticks
/// with two fingers. He changes nothing in the game by any other road.
class Pilot {
public:
    /// At `skill` 1 he times and aims well, at 0.5 he errs by about 0.1 s, and at 0 he only serves.
    Pilot(Session& session, float skill);
    ~Pilot();

    /// Plays until the summary of the match or of a set shows. Throws Failure when a rally stalls.
    void playToSummary();
    /// The same, but stops as soon as the condition holds; false if the summary came first.
    bool playUntil(const std::function<bool()>& condition);

    /// Whether he drags the handle onto a technique that he has.
    bool usesTechniques = true;

private:
    /// A finger on one joystick.
    class Thumb {
    public:
        explicit Thumb(int finger) : finger_(finger) {}

        /// Presses the stick if need be, and moves to a point of the canvas.
        void hold(const Joystick& stick, Vec2 point);
        void push(const Joystick& stick, Vec2 direction);
        void lift();
        bool isDown() const { return down_; }

    private:
        int finger_;
        bool down_ = false;
    };

    /// What he means to do with the coming touch.
    struct Plan {
        TeamState_Action action;
        double madeAt = 0;
        /// Where the shot should land.
        Vec2 spot{0};
        /// How late his press and his release are, in seconds.
        float pressError = 0, releaseError = 0;
        bool released = false;
        /// A duel's serve that goes only a little way, when no target lies on its line.
        bool isShort = false;
    };

    /// What he sees of the computer's server in a serve duel.
    class Rival {
    public:
        /// Looks at him; once a frame.
        void watch();
        /// When his ball comes down, as near as one can tell; nothing while he waits for the user's serve, or is
        /// not there, as in a practice duel.
        std::optional<double> landing() const;
        /// Whether his ball is in the air, when its landing is more than a guess.
        bool isFlying() const { return phase_ == Phase::Flying; }

    private:
        enum class Phase { Away, Waiting, Ready, Swinging, Flying };
        Phase phase_ = Phase::Away;
        std::string pose_;
        double since_ = 0;
    };

    void think();
    void answerCoach();
    Plan& planFor(TeamState_Action action);
    void serve();
    void serveInDuel(Plan& plan);
    /// How long after his press his serve goes up, and comes down.
    struct ServeFlight {
        double up, down;
    };
    bool isTimeToServe(ServeFlight flight, bool whenTheirsLands) const;
    void aimServe();
    void pass(TeamState_Action touch);
    void spike();
    void block();

    /// Holds the action joystick until the bar reaches `wanted`, as well as he can.
    void charge(Plan& plan, float wanted, bool withTechnique);
    /// Leans the movement joystick until the side's aim is `wanted`; `upwardSpeed` is how pushing up changes that.
    void steer(float wanted, float upwardSpeed);
    Vec2 chooseSpot();
    float drawError();

    Session& session_;
    float skill_;
    Random random_;
    Thumb action_{10}, movement_{11};
    std::optional<Plan> plan_;
    Rival rival_;
};

}  // namespace pertasa::harness
