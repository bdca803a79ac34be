#pragma once

// Clips are key poses in assets/clips/NAME.json, one object of states:
//
//     "Wave": { "length": 1.0, "loop": false, "next": "Idle",
//               "events": [[0, "Gate", 1], [0.5, "Gate", 0], [1.0, "Done"]],
//               "keys": [ { "t": 0,   "pose": "Rest" },
//                         { "t": 0.5, "pose": "Rest", "ease": "OutBack",
//                           "Arm": { "rot": [0, 0, 90], "pos": [0, 1, 0], "scale": 1.2, "opacity": 0.5 } } ] },
//     "Hello": { "like": "Wave", "events": [] },
//     "poses": { "Rest": { "Arm": { "rot": [0, 0, 0] } } }
//
// A key names nodes below the animator (the nearest of that name; "." is its own). Each channel of each node runs
// through the keys that mention it; `ease` is for the way into a key, and is InOutSine unless given. `pose` takes one
// or several named poses, under the key's own entries. `pos` is an offset from the node's place in its layout, `rot`
// turns it from there and `scale` multiplies. `like` starts from another state, and `next` follows a clip that ends.
//
// A state can answer the animator's parameters by mixing in the pose of other states at the same time:
//
//     "Dig": { ..., "blend": [ { "by": "power", "with": "DigHard", "from": 12, "to": 20 },
//                              { "by": "turned", "with": "DigTurned" } ] }
//
// Only the channels that the other state keys are mixed, so that several blends can each change a part of the body.
// The share of "DigHard" grows from nothing at a power of 12 to all at 20. A trigger counts as 1 from the moment a
// state that blends by it takes it, at its start or while it plays, to the end of that state.

#include <map>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/tween.h"

namespace pertasa {

PERTASA_ENUM(Channel, pos, rot, scale, opacity);

/// One channel of one node.
struct Property {
    std::string node;
    Channel channel;

    bool operator==(const Property&) const = default;
    /// The value that leaves the node as its layout made it.
    Vec4 resting() const;
    /// A rotation is a quaternion, and is blended as one.
    Vec4 blend(Vec4 from, Vec4 to, float amount) const;
};

struct AnimationClip {
    struct Key {
        float time;
        Vec4 value;
        Ease ease;
    };
    struct Event {
        float time;
        std::string action;
        Json argument;
    };
    struct Blend {
        std::string parameter, state;
        float from = 0, to = 1;

        /// The share of `state` for a value of the parameter.
        float share(float value) const;
    };

    std::string name;
    float length = 0;
    bool loops = false;
    std::string next;
    /// In order of time.
    std::vector<Event> events;
    std::vector<Blend> blends;
    /// By the index of the property; empty, or missing at the end, for one that this clip leaves at rest.
    std::vector<std::vector<Key>> tracks;
};

/// The clips of one file.
struct ClipSet {
    std::vector<Property> properties;
    std::map<std::string, AnimationClip, std::less<>> clips;

    /// Reads assets/clips/NAME.json once for the life of the program. Throws ContentError.
    static const ClipSet& named(const std::string& name);
    /// Throws std::runtime_error for a document that makes no sense.
    static ClipSet fromJson(const Json& document);

    Vec4 sample(const AnimationClip& clip, std::size_t property, float time) const;
};

}  // namespace pertasa
