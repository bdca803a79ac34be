#pragma once

// Models are lists of shapes in assets/models/FILE.json, one object of them, and are named "FILE/model".
//
//     { "tube": [ { "at": [0, 1, 0], "r": [0.2, 0.1], "bone": "Hips Spine", "tilt": 0.05 }, ... ],
//       "sides": 8, "arc": [-90, 270] }      rings from the top down; radius 0 closes an end, `tilt` lifts the front
//     { "ball": [0.2, 0.3, 0.2], "sides": 12 }                                       by its radii
//     { "box": [1, 2, 3] }                                                           by its sizes
//     { "quad": [topLeft, topRight, bottomRight, bottomLeft] }                       seen from one side only
//
// The front is +z. A picture wraps a tube from left to right as seen from outside, over the `arc` in degrees from the
// front, so by default its left half is the front. A ring follows its bone, or two bones equally.
//
// Any shape also takes "material" (a name that the mesh fills in), "color", "uv" (left, top, right, bottom), "bone",
// "rot", "pos", "repeat" with "step" (a row of copies), "mirror" (a copy across x = 0, on the bones that end in L
// where the shape's end in R) and "turned" (a copy half way round y).
// "outlined": false keeps a small detail free of ink. { "use": "model" } brings in another's shapes.

#include <array>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"

namespace pertasa {

struct Model {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
        Color color;
        /// Indexes of `bones`; the same one twice for a vertex that follows one bone.
        std::array<int, 2> bones{};
    };
    /// Where two triangles of a smooth surface meet; an outline can only run along these.
    struct Edge {
        std::array<int, 2> vertices, triangles;
    };
    /// Everything of one material. Triangles run clockwise as seen from outside.
    struct Part {
        std::string material;
        std::vector<Vertex> vertices;
        std::vector<std::array<int, 3>> triangles;
        std::vector<Edge> edges;
    };

    /// The names of nodes below the mesh. The first is empty and stands for the mesh's own node.
    std::vector<std::string> bones{""};
    std::vector<Part> parts;

    /// Reads the file once for the life of the program. Throws ContentError.
    static const Model& named(const std::string& name);
    /// Throws std::runtime_error for shapes that make no sense.
    static Model fromJson(const Json& file, std::string_view name);

    int triangleCount() const;
};

}  // namespace pertasa
