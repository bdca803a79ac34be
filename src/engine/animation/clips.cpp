/*
 * Turns a JSON document of states into clips and works out the value of a property at a given
 * time. ClipSet::named reads a file on first request and has a ClipReader build the set: it
 * resolves `like` and `pose`, then files the keys into one track per property. A property's index
 * counts for the whole set, so the tracks of different clips line up by it. Later, sample finds
 * the two keys around a time and leaves the mixing to Property::blend.
 */
#include "engine/animation/clips.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/files.h"

namespace pertasa {

namespace {

// Bounds how far `like` and `pose` are followed, so that names which lead round in a circle end in
// an error and not in endless recursion.
constexpr int kDeepestReference = 8;

// A scale of two numbers gets 1 for z, the other channels get 0. A single number fills all three
// axes, but a rotation uses only its z, so 90 is a turn about z.
Vec4 readValue(Channel channel, const Json& value) {
    const Vec3 v = value.isArray()
                       ? Vec3(value[0].asFloat(), value[1].asFloat(), value[2].asFloat(channel == Channel::scale))
                       : Vec3(value.asFloat());
    if (channel != Channel::rot) return {v, 0};
    const Quat q = fromEuler(value.isArray() ? v : Vec3(0, 0, v.z));
    return {q.x, q.y, q.z, q.w};
}

class ClipReader {
public:
    explicit ClipReader(const Json& document) : document_(document) {}

    ClipSet read() {
        for (const auto& [name, state] : document_.members()) {
            if (name != "poses") set_.clips[name] = readClip(name, withLikeness(state, 0));
        }
        // Waits until the states are all read, since `next` or a blend may name one that comes
        // later in the document.
        for (const auto& [name, clip] : set_.clips) {
            if (!clip.next.empty() && !set_.clips.contains(clip.next)) fail("state", clip.next);
            for (const auto& blend : clip.blends) {
                if (!set_.clips.contains(blend.state)) fail("state", blend.state);
            }
        }
        return std::move(set_);
    }

private:
    [[noreturn]] static void fail(std::string_view kind, std::string_view name) {
        throw std::runtime_error(fmt::format("unknown {} \"{}\"", kind, name));
    }

    Json withLikeness(const Json& state, int depth) const {
        if (!state.has("like")) return state;
        const std::string base = state["like"].asString();
        if (!document_.has(base) || depth > kDeepestReference) fail("state", base);
        Json merged = withLikeness(document_[base], depth + 1);
        // The state's own entries go over those of its base, so they win.
        for (const auto& [key, value] : state.members()) merged.set(key, value);
        return merged;
    }

    /// Lays a key or a pose over `nodes`, after the poses that it names.
    void addPose(const Json& pose, Json& nodes, int depth) const {
        const Json names = pose["pose"].isString() ? Json::array({pose["pose"]}) : pose["pose"];
        for (const Json& name : names) {
            if (!document_["poses"].has(name.asString()) || depth > kDeepestReference) fail("pose", name.asString());
            addPose(document_["poses"][name.asString()], nodes, depth + 1);
        }
        // The named poses are laid by now, so this pose's own entries win, channel by channel: it
        // can change the `pos` of a node and keep the `rot` that a named pose gave.
        for (const auto& [node, channels] : pose.members()) {
            for (const auto& [channel, value] : channels.members()) nodes.edit(node).set(channel, value);
        }
    }

    std::size_t indexOf(Property property) {
        const auto found = std::ranges::find(set_.properties, property);
        if (found != set_.properties.end()) return found - set_.properties.begin();
        // New properties go only at the end, because the tracks built so far are placed by index.
        set_.properties.push_back(std::move(property));
        return set_.properties.size() - 1;
    }

    void addKey(AnimationClip& clip, const Json& key) {
        const auto ease = key.has("ease") ? key["ease"].tryEnum<Ease>() : Ease::InOutSine;
        if (!ease) fail("ease", key["ease"].asString());
        Json nodes;
        addPose(key, nodes, 0);
        for (const auto& [node, channels] : nodes.members()) {
            for (const auto& [name, value] : channels.members()) {
                const auto channel = parseEnum<Channel>(name);
                if (!channel) fail("channel", name);
                const std::size_t index = indexOf({node, *channel});
                // Grows but never shrinks. If a clip's first key is for property 5, it gets six
                // tracks, and the five empty ones are sampled at rest.
                clip.tracks.resize(std::max(clip.tracks.size(), index + 1));
                clip.tracks[index].push_back({key["t"].asFloat(), readValue(*channel, value), *ease});
            }
        }
    }

    AnimationClip readClip(const std::string& name, const Json& state) {
        AnimationClip clip{name, state["length"].asFloat(), state["loop"].asBool(), state["next"].asString()};
        if (clip.length <= 0) throw std::runtime_error(fmt::format("the state \"{}\" needs a length", name));
        for (const Json& event : state["events"]) {
            clip.events.push_back({event[0].asFloat(), event[1].asString(), event[2]});
            if (event[0].asFloat() > clip.length)
                throw std::runtime_error(fmt::format("\"{}\" has an event past its end", name));
        }
        for (const Json& key : state["keys"]) addKey(clip, key);
        for (const Json& blend : state["blend"]) {
            clip.blends.push_back(
                {blend["by"].asString(), blend["with"].asString(), blend["from"].asFloat(0), blend["to"].asFloat(1)});
            // Also keeps Blend::share from dividing by zero.
            if (clip.blends.back().to <= clip.blends.back().from)
                throw std::runtime_error(fmt::format("a blend of \"{}\" ends before it starts", name));
        }
        std::ranges::stable_sort(clip.events, {}, &AnimationClip::Event::time);
        // Stable, so two keys at the same time keep their order in the file and make a jump: the
        // clip runs into the first and goes on from the second.
        for (auto& track : clip.tracks) std::ranges::stable_sort(track, {}, &AnimationClip::Key::time);
        return clip;
    }

    const Json& document_;
    ClipSet set_;
};

}  // namespace

// From 12 to 20, a value of 18 gives 6 / 8 = 0.75; values outside the range give 0 or 1.
float AnimationClip::Blend::share(float value) const {
    return std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

Vec4 Property::resting() const {
    return channel == Channel::pos ? Vec4(0) : channel == Channel::rot ? Vec4(0, 0, 0, 1) : Vec4(1);
}

Vec4 Property::blend(Vec4 from, Vec4 to, float amount) const {
    if (channel != Channel::rot) return glm::mix(from, to, amount);
    // The Quat constructor takes w first, while the Vec4 holds it last.
    const Quat q =
        glm::normalize(glm::slerp(Quat(from.w, from.x, from.y, from.z), Quat(to.w, to.x, to.y, to.z), amount));
    return {q.x, q.y, q.z, q.w};
}

const ClipSet& ClipSet::named(const std::string& name) {
    // Callers may keep the reference: a std::map does not move its entries, and none is erased. A
    // document that fails to parse is not stored, so the next call reads it again.
    static std::map<std::string, ClipSet> sets;
    if (const auto found = sets.find(name); found != sets.end()) return found->second;
    const Path file = contentPath("assets/clips") / (name + ".json");
    const Json document = readJsonFile(file);
    try {
        return sets.emplace(name, fromJson(document)).first->second;
    } catch (const std::runtime_error& error) {
        throw ContentError(file, error.what());
    }
}

ClipSet ClipSet::fromJson(const Json& document) {
    return ClipReader(document).read();
}

Vec4 ClipSet::sample(const AnimationClip& clip, std::size_t property, float time) const {
    if (property >= clip.tracks.size() || clip.tracks[property].empty()) return properties[property].resting();
    const auto& keys = clip.tracks[property];
    // The first key later than `time`, so a key exactly at `time` counts as already reached.
    const auto after = std::ranges::upper_bound(keys, time, {}, &AnimationClip::Key::time);
    if (!clip.loops && after == keys.begin()) return keys.front().value;
    if (!clip.loops && after == keys.end()) return keys.back().value;

    // In a loop, the last key leads round to the first.
    AnimationClip::Key from = after == keys.begin() ? keys.back() : *(after - 1),
                       to = after == keys.end() ? keys.front() : *after;
    // With a length of 1 and keys at 0.2 and 0.8, time 0.1 lies between -0.2 and 0.2, a fraction
    // of 0.75; time 0.9 lies between 0.8 and 1.2, a fraction of 0.25.
    if (after == keys.begin()) from.time -= clip.length;
    if (after == keys.end()) to.time += clip.length;
    // Both times can be equal, as at the end of a loop with keys at 0 and at its length.
    const float fraction = to.time > from.time ? (time - from.time) / (to.time - from.time) : 0;
    return properties[property].blend(from.value, to.value, applyEase(to.ease, fraction));
}

}  // namespace pertasa
