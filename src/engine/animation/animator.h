#pragma once

// Animation: an Animator plays the named states of one clip file on the nodes below it, bones and widgets alike.
//
// It moves on once a frame, on scaled time, after updates and routines and before late updates. Every event that a
// frame passes fires once and in order, those at 0 and at the end too; an event calls the action of that name on each
// script of the animator's node. An event that starts another state ends the old state's events.

#include <initializer_list>
#include <map>
#include <set>
#include <string>

#include "engine/animation/clips.h"
#include "engine/scene/node.h"

namespace pertasa {

/// In a layout: <animator clips="athlete" start="Idle" lazy="true" unscaled="false"/>, on the parent's node.
class Animator final : public Component {
public:
    explicit Animator(const ClipSet& clips) : clips_(clips) {}

    /// 0 holds the frame.
    float speed = 1;
    /// Played each time the animator is switched on, unless a state was asked for since it went off.
    std::string startState;
    /// Softens every `play` like a cross-fade of this length; blend="0.1" in a layout. Events are not delayed.
    float blendSeconds = 0;
    /// A lazy animator keeps time and fires events, but moves nodes only in `applyPose`. For skeletons, which matter
    /// only when they are drawn.
    bool lazy = false;
    /// Runs also while the game is paused.
    bool unscaled = false;

    /// From `startAt` seconds into the clip, also if that state is playing. Throws for an unknown state.
    void play(std::string_view state, float startAt = 0) { start(state, startAt, blendSeconds); }
    /// Starts the state, and blends to it from the present pose.
    void crossFade(std::string_view state, float seconds) { start(state, 0, seconds); }
    /// Moves to a time of the clip, counted round its length, without firing or repeating events.
    void seek(float seconds);
    bool hasState(std::string_view state) const { return clips_.clips.contains(state); }
    /// Empty before any state.
    std::string_view state() const { return now_.clip ? std::string_view(now_.clip->name) : ""; }
    /// Seconds into the clip, and the clip's length.
    float time() const { return static_cast<float>(now_.time); }
    float length() const { return now_.clip ? now_.clip->length : 0; }

    /// Raising a flag fades to the state of its name, if there is one; lowering it fades back to the start state.
    void setFlag(std::string_view flag, bool raised);
    bool flag(std::string_view flag) const { return flags_.contains(flag); }

    /// A parameter by which states blend (see clips.h). One that was never set is 0.
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    /// Waits for a state that blends by it to take it. One that no state takes within half a second of animator time
    /// is dropped, so that only a recent change shows.
    void setTrigger(std::string_view name);

    void applyPose();
    /// After `applyPose`: gives the named nodes their pose in another state, at a time of that clip counted round its
    /// length. Fires nothing and changes no state. Throws for an unknown state.
    void overlayPose(std::string_view state, float seconds, std::initializer_list<std::string_view> nodes);

private:
    friend struct Animators;

    struct Playhead {
        const AnimationClip* clip = nullptr;
        double time = 0;
    };
    /// A state mixed into a playhead's pose, and its share.
    struct Mix {
        const AnimationClip* clip;
        float share;
    };
    struct Target {
        Ref<Node> node;
        Vec3 position, scale;
        Quat rotation;
    };

    void onEnable() override;
    void onDisable() override { now_ = fadingFrom_ = {}; }

    void start(std::string_view state, float startAt, float fadeSeconds);
    void advance();
    /// False if an event started another state.
    bool fireEventsUpTo(double time);
    void findTargets();
    void takeTriggers();
    /// The states that a playhead's own state blends in now.
    std::vector<Mix> mixesOf(const Playhead& head, bool current) const;
    Vec4 posed(const Playhead& head, const std::vector<Mix>& mixes, std::size_t property) const;
    /// The present pose of one property, with any blend and fade.
    Vec4 sampled(std::size_t property, const std::vector<Mix>& nowMixes, const std::vector<Mix>& oldMixes) const;
    void put(std::size_t property, Vec4 value);

    const ClipSet& clips_;
    Playhead now_, fadingFrom_;
    float fadeSeconds_ = 0, faded_ = 0;
    std::size_t nextEvent_ = 0;
    int plays_ = 0;
    std::vector<Target> targets_;
    std::set<std::string, std::less<>> flags_;
    std::map<std::string, float, std::less<>> floats_;
    /// Triggers that wait, with the animator time at which each was set; and those that the present state took.
    std::map<std::string, double, std::less<>> triggers_;
    std::set<std::string, std::less<>> taken_;
    double clock_ = 0;
};

}  // namespace pertasa
