/*
 * Builds models from JSON descriptions of tubes, balls, boxes and quads, and keeps each one for
 * the rest of the run. A lookup by name reads the file, and a reader walks the entry's shapes,
 * following references to other entries. Each shape is made, painted, repeated, mirrored and
 * turned, and then joined to the part that has its material. Bone names become indexes into one
 * list that the whole model shares. Round shapes also get soft normals and the edges from which
 * outlines are drawn.
 */
#include "engine/render/model.h"

#include <algorithm>
#include <map>

#include <fmt/core.h>

#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace pertasa {

namespace {

using Part = Model::Part;

// Ends a chain of `use` entries that leads back to itself: the sixth nested name counts as
// unknown.
constexpr int kDeepestUse = 4;
/// Points of a shape that are closer than one over this are one point.
constexpr float kWeldsPerMetre = 5000;

Vec3 readVector(const Json& value) {
    // A single number fills all three axes, so a size of 2 means (2, 2, 2).
    return value.isArray() ? Vec3(value[0].asFloat(), value[1].asFloat(), value[2].asFloat()) : Vec3(value.asFloat());
}

/// Not of length 1: longer for a larger triangle.
Vec3 faceNormal(const Part& shape, const std::array<int, 3>& triangle) {
    const Vec3 corner = shape.vertices[triangle[0]].position;
    return glm::cross(shape.vertices[triangle[1]].position - corner, shape.vertices[triangle[2]].position - corner);
}

// Adds four vertices of its own, so neighbouring quads keep separate normals and a hard crease. It
// lists no edges, so quads and boxes get no outline. The order of the corners decides which side
// is the front, and they must span an area.
void addQuad(Part& shape, const std::array<Vec3, 4>& corners, std::array<int, 2> bones) {
    const std::array<Vec2, 4> uvs{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    // The cross product of the diagonals also suits four corners that are not quite in one plane.
    const Vec3 normal = glm::normalize(glm::cross(corners[2] - corners[0], corners[3] - corners[1]));
    const int first = static_cast<int>(shape.vertices.size());
    for (std::size_t i = 0; i < corners.size(); ++i) shape.vertices.push_back({corners[i], normal, uvs[i], {}, bones});
    shape.triangles.push_back({first, first + 1, first + 2});
    shape.triangles.push_back({first, first + 2, first + 3});
}

Part makeBox(Vec3 size, std::array<int, 2> bones) {
    Part shape;
    for (const Vec3& out : {kForward, -kForward, kRight, -kRight, kUp, -kUp}) {
        // `up` must not be parallel to `out`, or their cross product would be zero, so the top and
        // bottom use kForward. The size is the full length: 2 along x puts faces at -1 and 1.
        const Vec3 up = out.y == 0 ? kUp : kForward, right = glm::cross(out, up), half = size / 2.0f;
        addQuad(shape,
                {(out - right + up) * half, (out + right + up) * half, (out + right - up) * half,
                 (out - right - up) * half},
                bones);
    }
    return shape;
}

/// Gives a shape soft normals and its edges, across the seams of its picture too.
void smooth(Part& shape) {
    std::map<std::array<int, 3>, int> firstAt;
    // For each vertex, the index of the first one at the same place.
    std::vector<int> welded;
    for (const Model::Vertex& vertex : shape.vertices) {
        const Vec3 p = vertex.position * kWeldsPerMetre;
        const std::array place{roundToInt(p.x), roundToInt(p.y), roundToInt(p.z)};
        // The size before the push is this vertex's own index, and try_emplace keeps the older one
        // if the place is taken.
        welded.push_back(firstAt.try_emplace(place, static_cast<int>(welded.size())).first->second);
    }
    // Triangles with two corners in one place have no area, such as those at a ball's poles. They
    // would spoil the normals with a division by zero. They go before the edges are made, because
    // edges refer to triangles by position.
    std::erase_if(shape.triangles, [&](const auto& t) {
        return welded[t[0]] == welded[t[1]] || welded[t[1]] == welded[t[2]] || welded[t[2]] == welded[t[0]];
    });

    std::vector<Vec3> normals(welded.size());
    // Edges seen from one side only, by direction. Neighbours with the same winding walk their
    // common edge in opposite ways: (0, 1, 2) leaves 1 to 2 open, and (2, 1, 3) closes it with 2
    // to 1. What stays open is a rim and is not listed.
    std::map<std::pair<int, int>, int> openEdges;
    for (int index = 0; const auto& triangle : shape.triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            const int from = welded[triangle[corner]], to = welded[triangle[(corner + 1) % 3]];
            // Scaled to length 1 first, so that large and small triangles count alike.
            normals[from] += glm::normalize(faceNormal(shape, triangle));
            if (const auto other = openEdges.find({to, from}); other != openEdges.end()) {
                shape.edges.push_back({{from, to}, {index, other->second}});
            } else {
                openEdges[{from, to}] = index;
            }
        }
        ++index;
    }
    // All vertices at one place take the same normal, which hides the seam where the picture's
    // ends meet.
    for (std::size_t i = 0; i < welded.size(); ++i) shape.vertices[i].normal = normalized(normals[welded[i]]);
}

// One cross-section of a tube. The radii reach along x and z, `tilt` raises the +z side and lowers
// the other by as much, and `v` is the height in the picture.
struct Ring {
    Vec3 centre;
    Vec2 radii;
    float tilt, v;
    std::array<int, 2> bones;
};

// Joins each ring to the one before it. Rings listed from top to bottom face outward, and the
// other order would turn the surface inside out.
Part makeTube(const std::vector<Ring>& rings, const Json& description) {
    const int sides = description["sides"].asInt(8);
    // Degrees round the y axis: -90 is at +x, 0 at +z and 90 at -x. The default goes all the way
    // round, and a shorter arc leaves the tube open.
    const Vec2 arc(description["arc"][0].asFloat(-90), description["arc"][1].asFloat(270));
    if (rings.size() < 2 || sides < 1) throw std::runtime_error("a tube needs two rings and a side");
    Part shape;
    for (const Ring& ring : rings) {
        // One point more than there are sides, as the seam needs both u = 0 and u = 1.
        for (int side = 0; side <= sides; ++side) {
            const float u = static_cast<float>(side) / static_cast<float>(sides);
            const float angle = glm::mix(arc.x, arc.y, u) * kDegToRad, front = std::cos(angle);
            const Vec3 offset(-std::sin(angle) * ring.radii.x, front * ring.tilt, front * ring.radii.y);
            // The same side on the previous ring. With 8 sides, vertex 10 is below vertex 1, and
            // their cell gets the triangles (0, 1, 10) and (0, 10, 9).
            const int here = static_cast<int>(shape.vertices.size()), above = here - sides - 1;
            shape.vertices.push_back({ring.centre + offset, {}, {u, ring.v}, {}, ring.bones});
            // A cell needs a point before it and a ring above it.
            if (side == 0 || above < 0) continue;
            shape.triangles.push_back({above - 1, above, here});
            shape.triangles.push_back({above - 1, here, here - 1});
        }
    }
    smooth(shape);
    return shape;
}

Part moved(Part shape, Quat turn, Vec3 shift) {
    for (Model::Vertex& vertex : shape.vertices) {
        vertex.position = turn * vertex.position + shift;
        vertex.normal = turn * vertex.normal;
    }
    return shape;
}

// Joins `shape` to `whole`, moving its indexes past what is there: after 8 vertices, triangle (0,
// 1, 2) becomes (8, 9, 10). Edges need both shifts, one for vertices and one for triangles. The
// two must be different objects, since a vector cannot insert its own range.
void append(Part& whole, const Part& shape) {
    const int firstVertex = static_cast<int>(whole.vertices.size());
    const int firstTriangle = static_cast<int>(whole.triangles.size());
    const auto shifted = [](auto indexes, int by) {
        for (int& index : indexes) index += by;
        return indexes;
    };
    whole.vertices.insert(whole.vertices.end(), shape.vertices.begin(), shape.vertices.end());
    for (const auto& triangle : shape.triangles) whole.triangles.push_back(shifted(triangle, firstVertex));
    for (const Model::Edge& edge : shape.edges) {
        whole.edges.push_back({shifted(edge.vertices, firstVertex), shifted(edge.triangles, firstTriangle)});
    }
}

// Serves for one model, as `read` moves the result out. The JSON must outlive it.
class ModelReader {
public:
    explicit ModelReader(const Json& file) : file_(file) {}

    Model read(std::string_view name) {
        addShapes(name, 0);
        return std::move(model_);
    }

private:
    void addShapes(std::string_view name, int depth) {
        if (!file_.has(name) || depth > kDeepestUse)
            throw std::runtime_error(fmt::format("unknown model \"{}\"", name));
        for (const Json& description : file_[name]) {
            // Shapes of a used entry land in the same model, so they share its parts and bones.
            description.has("use") ? addShapes(description["use"].asString(), depth + 1) : addShape(description);
        }
    }

    void addShape(const Json& description) {
        Part one = painted(makeShape(description), description);
        // Without edges the mesh finds no silhouette to ink.
        if (!description["outlined"].asBool(true)) one.edges.clear();
        Part all;
        for (int i = 0; i < description["repeat"].asInt(1); ++i) {
            // Copy i stands at pos + step * i, all with the same rotation. With a step of 1 along
            // z, three copies stand at 0, 1 and 2 from `pos`.
            const Vec3 place = readVector(description["pos"]) + readVector(description["step"]) * static_cast<float>(i);
            append(all, moved(one, fromEuler(readVector(description["rot"])), place));
        }
        // Mirroring takes in all the copies, and turning takes in the mirrored ones too, so a
        // shape with both appears four times.
        if (description["mirror"].asBool()) append(all, mirrored(all));
        if (description["turned"].asBool()) append(all, moved(all, fromEuler({0, 180, 0}), Vec3(0)));

        const std::string material = description["material"].asString();
        const auto part = std::ranges::find(model_.parts, material, &Part::material);
        // Shapes with the same material become one part, so one Material of a mesh governs them
        // all.
        append(part != model_.parts.end() ? *part : model_.parts.emplace_back(Part{material}), all);
    }

    Part makeShape(const Json& description) {
        // A bone name is added to the model as soon as it is read, even if every ring of a tube
        // then names its own.
        const auto bones = readBones(description["bone"]);
        if (description.has("tube")) return makeTube(tubeRings(description), description);
        if (description.has("ball")) return makeTube(ballRings(description, bones), description);
        if (description.has("box")) return makeBox(readVector(description["box"]), bones);
        const Json& quad = description["quad"];
        if (quad.size() != 4) throw std::runtime_error("a shape is a tube, a ball, a box or a quad of four corners");
        Part shape;
        addQuad(shape, {readVector(quad[0]), readVector(quad[1]), readVector(quad[2]), readVector(quad[3])}, bones);
        return shape;
    }

    std::vector<Ring> tubeRings(const Json& description) {
        std::vector<Ring> rings;
        for (const Json& ring : description["tube"]) {
            // A ring's own bone goes before the shape's, which lets one tube bend across several
            // bones.
            rings.push_back({readVector(ring["at"]), Vec2(readVector(ring["r"])), ring["tilt"].asFloat(), 0,
                             readBones(ring.has("bone") ? ring["bone"] : description["bone"])});
        }
        // A second pass, because `v` depends on the heights of the first and last ring. Between 2
        // and 1, a ring at 1.5 gets 0.5. A tube with both ends at one height gets 0 throughout and
        // avoids dividing by zero.
        for (Ring& ring : rings) {
            const float top = rings.front().centre.y, height = top - rings.back().centre.y;
            ring.v = height == 0 ? 0 : clamp01((top - ring.centre.y) / height);
        }
        return rings;
    }

    // Slices the ball from the top pole to the bottom one. With 8 sides there are 4 bands and 5
    // rings, and the middle ring has the full radii at height 0. The poles have no radius, and
    // `smooth` removes the empty triangles there.
    static std::vector<Ring> ballRings(const Json& description, std::array<int, 2> bones) {
        const Vec3 radii = readVector(description["ball"]);
        const int bands = std::max(2, description["sides"].asInt(8) / 2);
        std::vector<Ring> rings;
        for (int band = 0; band <= bands; ++band) {
            const float v = static_cast<float>(band) / static_cast<float>(bands);
            rings.push_back(
                {kUp * radii.y * std::cos(v * kPi), Vec2(radii.x, radii.z) * std::sin(v * kPi), 0, v, bones});
        }
        return rings;
    }

    static Part painted(Part shape, const Json& description) {
        const auto color = Color::parse(description["color"].asString("#ffffff"));
        if (!color) throw std::runtime_error(fmt::format("{} is no colour", description["color"].dump()));
        const Json& uv = description["uv"];
        // Fits the shape's picture into a rectangle given as left, top, right, bottom. With (0.5,
        // 0, 1, 0.5) the middle (0.5, 0.5) moves to (0.75, 0.25).
        const Vec2 from(uv[0].asFloat(0), uv[1].asFloat(0)), to(uv[2].asFloat(1), uv[3].asFloat(1));
        for (Model::Vertex& vertex : shape.vertices) {
            vertex.color = *color;
            vertex.uv = glm::mix(from, to, vertex.uv);
        }
        return shape;
    }

    // Reflects in x and hands the vertices to the other side's bones: "armR" becomes "armL". Other
    // names stay, so a mirrored shape is described on the R side.
    Part mirrored(Part shape) {
        for (Model::Vertex& vertex : shape.vertices) {
            vertex.position.x *= -1;
            vertex.normal.x *= -1;
            for (int& bone : vertex.bones) {
                // A copy, because boneIndex may grow the list and move its strings.
                std::string name = model_.bones[bone];
                if (name.ends_with('R')) name.back() = 'L';
                bone = boneIndex(name);
            }
        }
        // A reflection turns the winding round, and swapping two corners makes the front face
        // outward again.
        for (auto& triangle : shape.triangles) std::swap(triangle[1], triangle[2]);
        return shape;
    }

    // One name stands for both bones, and two names share the vertex equally. Without any, both
    // indexes are 0, the model's first bone.
    std::array<int, 2> readBones(const Json& names) {
        if (!names.exists()) return {};
        const auto words = split(names.asString(), ' ');
        return {boneIndex(words.front()), boneIndex(words.back())};
    }

    // Adds a name on first sight. Names are only appended, so indexes already given to vertices
    // stay valid.
    int boneIndex(const std::string& name) {
        const auto index = std::ranges::find(model_.bones, name) - model_.bones.begin();
        if (index == std::ssize(model_.bones)) model_.bones.push_back(name);
        return static_cast<int>(index);
    }

    const Json& file_;
    Model model_;
};

}  // namespace

// The references stay valid for the whole run, since a std::map does not move its entries as it
// grows.
const Model& Model::named(const std::string& name) {
    static std::map<std::string, Model> models;
    if (const auto found = models.find(name); found != models.end()) return found->second;
    // "athlete/body" is the entry "body" in athlete.json. Without a slash the whole name serves as
    // both file and entry, because npos + 1 is 0.
    const auto slash = name.find('/');
    const Path file = contentPath("assets/models") / (name.substr(0, slash) + ".json");
    const Json document = readJsonFile(file);
    try {
        // The model is built before it is stored, so one that fails leaves no entry and is read
        // again next time.
        return models.emplace(name, fromJson(document, name.substr(slash + 1))).first->second;
    } catch (const std::runtime_error& error) {
        throw ContentError(file, fmt::format("{}: {}", name, error.what()));
    }
}

Model Model::fromJson(const Json& file, std::string_view name) {
    return ModelReader(file).read(name);
}

int Model::triangleCount() const {
    std::size_t count = 0;
    for (const Part& part : parts) count += part.triangles.size();
    return static_cast<int>(count);
}

}  // namespace pertasa
