/*
 * Plays clips on a node and the nodes that their tracks name. Once a frame the service advances
 * each running animator: its playhead moves, events fire, the clip loops or gives way to the next,
 * and the mixed pose is written to the targets. A new state replaces the playhead and may leave
 * the old one to fade out. Floats and triggers decide how much of other states is mixed in.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/scene/binder.h"
#include "engine/scene/world.h"
#include "engine/ui/box.h"

namespace pertasa {

struct Animators : Service {
    std::vector<Ref<Animator>> running;

    void animate() override {
        std::erase_if(running, [](const auto& animator) { return !animator || !animator->isRunning(); });
        // An event may enable another animator, which then joins this list. Indices survive its
        // growth where iterators would not, and the newcomer waits for the next frame.
        for (std::size_t i = 0, count = running.size(); i < count; ++i) {
            Animator& animator = *running[i];
            // Checked again because the events of an earlier animator may have stopped this one
            // since the list was cleaned.
            if (animator.isRunning()) guarded(&animator.node(), [&] { animator.advance(); });
        }
    }
};

namespace {

constexpr double kTimeSlack = 1e-5;
constexpr float kFlagFadeSeconds = 0.1f;
// Measured on the animator's own clock, so a trigger does not age while the speed is 0.
constexpr double kTriggerLife = 0.5;

// Rounds down, so times before the start wrap too: -0.25 in a length of 1 gives 0.75. The length
// must be above 0.
double wrapped(double time, float length) {
    return time - length * std::floor(time / length);
}

void buildAnimator(Node& node, Attributes& a) {
    Animator& animator = node.add<Animator>(ClipSet::named(a.require<std::string>("clips")));
    if (a.read("start", animator.startState) && !animator.hasState(animator.startState)) {
        a.fail(fmt::format("unknown state \"{}\"", animator.startState));
    }
    a.read("speed", animator.speed);
    a.read("blend", animator.blendSeconds);
    a.read("lazy", animator.lazy);
    a.read("unscaled", animator.unscaled);
}

const LayoutTag animatorTag("animator", buildAnimator, LayoutTag::Makes::PartOfParent);

}  // namespace

void Animator::onEnable() {
    auto& running = service<Animators>().running;
    // A disabled animator stays listed until the next frame, so one that is enabled again before
    // then may still be there; twice in the list, it would advance twice a frame.
    if (std::ranges::find(running, Ref<Animator>(this)) == running.end()) running.emplace_back(this);
    if (!now_.clip && !startState.empty()) play(startState);
}

// An unknown state throws before anything changes. When a 0.2 s fade is interrupted after 0.05 s,
// the older pose goes on fading; after 0.15 s, the newer one takes its place. The outgoing
// playhead no longer moves, so its time stands still during the fade.
void Animator::start(std::string_view state, float startAt, float fadeSeconds) {
    const auto found = clips_.clips.find(state);
    if (found == clips_.clips.end()) throw std::logic_error(fmt::format("there is no animation state \"{}\"", state));
    // Of two poses that are being blended, the one that shows more goes on fading.
    if (!fadingFrom_.clip || faded_ >= fadeSeconds_ / 2) fadingFrom_ = now_;
    // Without this, sampled would divide by a fade of zero seconds.
    if (fadeSeconds <= 0) fadingFrom_ = {};
    fadeSeconds_ = fadeSeconds;
    faded_ = 0;

    now_ = {&found->second, startAt};
    const auto& events = now_.clip->events;
    // Needs the events in order of time. With events at 0.2, 0.5 and 0.8, a start at 0.5 skips the
    // first and still fires the second.
    nextEvent_ = std::ranges::lower_bound(events, startAt, {}, &AnimationClip::Event::time) - events.begin();
    ++plays_;
    // A trigger taken by the old state ends with it. One still waiting may be taken by the new
    // state, so it can be set shortly before the change.
    taken_.clear();
    takeTriggers();
}

void Animator::setFloat(std::string_view name, float value) {
    if (const auto found = floats_.find(name); found != floats_.end()) {
        found->second = value;
    } else {
        floats_.emplace(name, value);
    }
}

float Animator::getFloat(std::string_view name) const {
    const auto found = floats_.find(name);
    return found == floats_.end() ? 0 : found->second;
}

void Animator::setTrigger(std::string_view name) {
    if (const auto found = triggers_.find(name); found != triggers_.end()) {
        found->second = clock_;
    } else {
        triggers_.emplace(name, clock_);
    }
    takeTriggers();
}

// A taken trigger counts as 1 in the mixes until the next start. One that the current clip does
// not use waits, at most 0.5 s, for a clip that does.
void Animator::takeTriggers() {
    std::erase_if(triggers_, [&](const auto& waiting) { return clock_ - waiting.second > kTriggerLife; });
    if (!now_.clip) return;
    for (const auto& blend : now_.clip->blends) {
        if (const auto found = triggers_.find(blend.parameter); found != triggers_.end()) {
            taken_.insert(found->first);
            triggers_.erase(found);
        }
    }
}

// With a length of 2, seeking to 5 lands on 1. The next event to fire stays as it was.
void Animator::seek(float seconds) {
    if (now_.clip) now_.time = wrapped(seconds, length());
}

// A flag may share its name with a state. Raising it then fades to that state, and lowering it
// fades back to the start state, unless another state has taken over meanwhile.
void Animator::setFlag(std::string_view flag, bool raised) {
    if (this->flag(flag) == raised) return;
    if (raised) {
        flags_.emplace(flag);
        if (hasState(flag)) crossFade(flag, kFlagFadeSeconds);
    } else {
        flags_.erase(flags_.find(flag));
        if (state() == flag && !startState.empty()) crossFade(startState, kFlagFadeSeconds);
    }
}

void Animator::advance() {
    if (!now_.clip) return;
    const float passed = (unscaled ? kFrameSeconds : deltaTime()) * std::max(speed, 0.0f);
    faded_ += passed;
    clock_ += passed;
    if (faded_ >= fadeSeconds_) fadingFrom_ = {};
    now_.time += passed;

    // Each round fires the events of one pass. In a looping clip of 1 s, a step from 0.9 to 1.15
    // fires those up to the end, wraps to 0.15 and fires those up to there. It stops if an event
    // changed the state, since the time then belongs to another clip.
    while (passed > 0 && fireEventsUpTo(now_.time) && now_.time + kTimeSlack >= now_.clip->length) {
        if (!now_.clip->loops) {
            now_.time = now_.clip->length;
            if (!now_.clip->next.empty()) crossFade(now_.clip->next, kFlagFadeSeconds);
            break;
        }
        // The slack can end a pass just before the clip's length, which would leave a time
        // slightly below 0.
        now_.time = std::max(0.0, now_.time - now_.clip->length);
        nextEvent_ = 0;
    }
    if (!lazy) applyPose();
}

// False means that an event started a state or left no clip, so the caller must not go on with the
// old one.
bool Animator::fireEventsUpTo(double time) {
    const int playsBefore = plays_;
    const auto& events = now_.clip->events;
    while (nextEvent_ < events.size() && events[nextEvent_].time <= time + kTimeSlack) {
        // Counted before the call: an action that starts a state sets `nextEvent_` anew, and that
        // must stand.
        const AnimationClip::Event& event = events[nextEvent_++];
        for (const auto& script : node().getAll<Component>()) {
            if (const auto call = Binder::findAction(*script, event.action))
                guarded(&node(), [&] { call(event.argument); });
        }
        if (plays_ != playsBefore || !now_.clip) return false;
    }
    return true;
}

// Keeps one target for each property, in the same order, with an empty one where the node is
// missing, so that an index fits both lists. The transforms noted here are the rest pose to which
// put applies each value, so this must run before the first pose is written.
void Animator::findTargets() {
    for (const Property& property : clips_.properties) {
        const Ref<Node> target = property.node == "." ? Ref<Node>(node()) : node().findNearest(property.node);
        targets_.push_back(target ? Target{target, target->localPosition, target->localScale, target->localRotation}
                                  : Target{});
    }
}

std::vector<Animator::Mix> Animator::mixesOf(const Playhead& head, bool current) const {
    std::vector<Mix> mixes;
    if (!head.clip) return mixes;
    for (const auto& blend : head.clip->blends) {
        // Taken triggers belong to the current state; the outgoing one is mixed by its floats
        // alone.
        const float value = current && taken_.contains(blend.parameter) ? 1 : getFloat(blend.parameter);
        if (const float share = blend.share(value); share > 0)
            mixes.push_back({&clips_.clips.find(blend.state)->second, share});
    }
    return mixes;
}

Vec4 Animator::posed(const Playhead& head, const std::vector<Mix>& mixes, std::size_t property) const {
    Vec4 value = clips_.sample(*head.clip, property, static_cast<float>(head.time));
    for (const auto& [clip, share] : mixes) {
        // A mixed state without a track for this property leaves the value as it is.
        if (property >= clip->tracks.size() || clip->tracks[property].empty()) continue;
        // The mixed clip loops by its own length: at 1.5 s, one of 1 s is sampled at 0.5.
        const Vec4 other = clips_.sample(*clip, property, static_cast<float>(wrapped(head.time, clip->length)));
        value = clips_.properties[property].blend(value, other, share);
    }
    return value;
}

Vec4 Animator::sampled(std::size_t property, const std::vector<Mix>& nowMixes, const std::vector<Mix>& oldMixes) const {
    const Vec4 value = posed(now_, nowMixes, property);
    if (!fadingFrom_.clip) return value;
    // After 0.03 s of a 0.1 s fade, the new pose has a share of 0.3.
    return clips_.properties[property].blend(posed(fadingFrom_, oldMixes, property), value, faded_ / fadeSeconds_);
}

// Position, rotation and scale are relative to the rest pose: a rest scale of 2 and a track value
// of 1.5 give 3. Opacity is absolute and needs a Box on the node.
void Animator::put(std::size_t property, Vec4 value) {
    const Target& target = targets_[property];
    switch (clips_.properties[property].channel) {
        case Channel::pos: target.node->localPosition = target.position + Vec3(value); break;
        case Channel::rot:
            target.node->localRotation = target.rotation * Quat(value.w, value.x, value.y, value.z);
            break;
        case Channel::scale: target.node->localScale = target.scale * Vec3(value); break;
        case Channel::opacity: target.node->get<Box>()->opacity = value.x; break;
    }
}

void Animator::applyPose() {
    if (!now_.clip) return;
    if (targets_.empty()) findTargets();
    const auto nowMixes = mixesOf(now_, true), oldMixes = mixesOf(fadingFrom_, false);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i].node) put(i, sampled(i, nowMixes, oldMixes));
    }
}

// Replaces the pose of the named nodes without any fade or mix. It must follow applyPose, which
// would overwrite it, and it holds until the next one. The names are compared as the clips write
// them, so the animator's own node is ".".
void Animator::overlayPose(std::string_view state, float seconds, std::initializer_list<std::string_view> nodes) {
    const auto found = clips_.clips.find(state);
    if (found == clips_.clips.end()) throw std::logic_error(fmt::format("there is no animation state \"{}\"", state));
    if (!now_.clip) return;
    if (targets_.empty()) findTargets();
    const AnimationClip& other = found->second;
    const auto time = static_cast<float>(wrapped(seconds, other.length));
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const Property& property = clips_.properties[i];
        if (!targets_[i].node || std::ranges::find(nodes, property.node) == nodes.end()) continue;
        put(i, clips_.sample(other, i, time));
    }
}

}  // namespace pertasa
