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
        for (std::size_t i = 0, count = running.size(); i < count; ++i) {
            Animator& animator = *running[i];
            if (animator.isRunning()) guarded(&animator.node(), [&] { animator.advance(); });
        }
    }
};

namespace {

constexpr double kTimeSlack = 1e-5;
constexpr float kFlagFadeSeconds = 0.1f;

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
    if (std::ranges::find(running, Ref<Animator>(this)) == running.end()) running.emplace_back(this);
    if (!now_.clip && !startState.empty()) play(startState);
}

void Animator::start(std::string_view state, float startAt, float fadeSeconds) {
    const auto found = clips_.clips.find(state);
    if (found == clips_.clips.end()) throw std::logic_error(fmt::format("there is no animation state \"{}\"", state));
    // Of two poses that are being blended, the one that shows more goes on fading.
    if (!fadingFrom_.clip || faded_ >= fadeSeconds_ / 2) fadingFrom_ = now_;
    if (fadeSeconds <= 0) fadingFrom_ = {};
    fadeSeconds_ = fadeSeconds;
    faded_ = 0;

    now_ = {&found->second, startAt};
    const auto& events = now_.clip->events;
    nextEvent_ = std::ranges::lower_bound(events, startAt, {}, &AnimationClip::Event::time) - events.begin();
    ++plays_;
}

void Animator::seek(float seconds) {
    if (now_.clip) now_.time = seconds - length() * std::floor(seconds / length());
}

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
    if (faded_ >= fadeSeconds_) fadingFrom_ = {};
    now_.time += passed;

    while (passed > 0 && fireEventsUpTo(now_.time) && now_.time + kTimeSlack >= now_.clip->length) {
        if (!now_.clip->loops) {
            now_.time = now_.clip->length;
            if (!now_.clip->next.empty()) crossFade(now_.clip->next, kFlagFadeSeconds);
            break;
        }
        now_.time = std::max(0.0, now_.time - now_.clip->length);
        nextEvent_ = 0;
    }
    if (!lazy) applyPose();
}

bool Animator::fireEventsUpTo(double time) {
    const int playsBefore = plays_;
    const auto& events = now_.clip->events;
    while (nextEvent_ < events.size() && events[nextEvent_].time <= time + kTimeSlack) {
        const AnimationClip::Event& event = events[nextEvent_++];
        for (const auto& script : node().getAll<Component>()) {
            if (const auto call = Binder::findAction(*script, event.action))
                guarded(&node(), [&] { call(event.argument); });
        }
        if (plays_ != playsBefore || !now_.clip) return false;
    }
    return true;
}

void Animator::findTargets() {
    for (const Property& property : clips_.properties) {
        const Ref<Node> target = property.node == "." ? Ref<Node>(node()) : node().findNearest(property.node);
        targets_.push_back(target ? Target{target, target->localPosition, target->localScale, target->localRotation}
                                  : Target{});
    }
}

Vec4 Animator::sampled(std::size_t property) const {
    const Vec4 value = clips_.sample(*now_.clip, property, time());
    if (!fadingFrom_.clip) return value;
    const Vec4 old = clips_.sample(*fadingFrom_.clip, property, static_cast<float>(fadingFrom_.time));
    return clips_.properties[property].blend(old, value, faded_ / fadeSeconds_);
}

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
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i].node) put(i, sampled(i));
    }
}

void Animator::overlayPose(std::string_view state, float seconds, std::initializer_list<std::string_view> nodes) {
    const auto found = clips_.clips.find(state);
    if (found == clips_.clips.end()) throw std::logic_error(fmt::format("there is no animation state \"{}\"", state));
    if (!now_.clip) return;
    if (targets_.empty()) findTargets();
    const AnimationClip& other = found->second;
    const float time = seconds - other.length * std::floor(seconds / other.length);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const Property& property = clips_.properties[i];
        if (!targets_[i].node || std::ranges::find(nodes, property.node) == nodes.end()) continue;
        put(i, clips_.sample(other, i, time));
    }
}

}  // namespace pertasa
