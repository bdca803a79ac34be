/*
 * Draws models bent by bones, with light worked out for each vertex here and an ink line round the
 * silhouette. A layout tag or code makes the mesh, which then records where each bone stood in the
 * model's rest pose. At every draw the bones' present places become matrices, each visible part is
 * posed with them, and its triangles and outline go into the sketch's sheets. Parts, materials and
 * bones are matched by index, so their orders must agree with the model's.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/scene/attributes.h"
#include "engine/ui/theme.h"

namespace pertasa {

namespace {

/// The hall's lights: a warm lamp high on the camera's side, and a cool glow from everywhere.
const Vec3 kToLamp = glm::normalize(Vec3(-0.35f, 0.68f, -0.64f));
// Colours are multiplied by the first where they face the lamp and by the second where they turn
// away.
const Vec3 kLampLight{1.06f, 1.04f, 1.0f}, kShadeLight{0.66f, 0.64f, 0.78f};

constexpr Color kOutlineInk = Color::rgb(0x0a0f2b);
/// An outline starts this many pixels inside the silhouette, to cover its jagged edge.
constexpr float kOutlineOverlap = 1.1f;
/// And floats this many metres toward the eye, so that its own surface does not hide it.
constexpr float kOutlineLift = 0.03f;

/// Across an outline: solid in the middle and fading to both edges.
const Picture& outlineProfile() {
    // Lives for the whole run, because sheets are asked for by the address of their picture.
    static const Picture profile = [] {
        constexpr std::array kAlphas{0.0f, 1.0f, 1.0f, 0.0f};
        Bitmap bitmap(kAlphas.size(), 1);
        for (int x = 0; x < bitmap.width; ++x) bitmap.at(x, 0) = Pixel::of(Color().withAlpha(kAlphas.at(x)));
        return Picture{"outline", Vec2(1), {}, bitmap};
    }();
    return profile;
}

Color lighted(Color color, Vec3 normal) {
    // The light wraps past the edge of the lit half. A normal whose dot product with the lamp is
    // 0.2 sits midway, so red is multiplied by 0.86, and full shade begins only at -0.35.
    const float facing = glm::smoothstep(-0.35f, 0.75f, glm::dot(normal, kToLamp));
    const Vec3 light = glm::mix(kShadeLight, kLampLight, facing);
    return color * Color{light.r, light.g, light.b, 1};
}

/// One part of a model where it stands in the world.
class PosedPart {
public:
    // Poses the points once for both surface and outline, and notes which triangles face the eye.
    // It keeps a reference to `part`, which must outlive it.
    PosedPart(const Model::Part& part, const std::vector<Mat4>& bones, Vec3 eye) : part_(part) {
        points_.reserve(part.vertices.size());
        for (const Model::Vertex& vertex : part.vertices) {
            const auto [first, second] = vertex.bones;
            // A vertex follows one bone, or two in equal shares when the indexes differ.
            const Mat4 pose = first == second ? bones[first] : (bones[first] + bones[second]) * 0.5f;
            // The 0 keeps a bone's shift out of the normal, and a scaled bone would change its
            // length.
            points_.push_back({pose * Vec4(vertex.position, 1), normalized(Vec3(pose * Vec4(vertex.normal, 0)))});
        }
        facesEye_.reserve(part.triangles.size());
        for (const auto& [a, b, c] : part.triangles) {
            const Vec3 corner = points_[a].position;
            const Vec3 out = glm::cross(points_[b].position - corner, points_[c].position - corner);
            // Seen exactly edge-on, or without area, a triangle counts as facing away.
            facesEye_.push_back(glm::dot(out, eye - corner) > 0);
        }
    }

    void addSurface(Sketch::Sheet& sheet, const Material& material) const {
        // A sheet may already hold other shapes, so the part's indexes start after their vertices.
        const auto first = static_cast<std::uint32_t>(sheet.vertices.size());
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const Model::Vertex& vertex = part_.vertices[i];
            const Color color = vertex.color * material.color;
            sheet.vertices.push_back({points_[i].position, vertex.uv * material.tiling + material.offset,
                                      Pixel::of(material.lit ? lighted(color, points_[i].normal) : color)});
        }
        for (std::size_t i = 0; i < facesEye_.size(); ++i) {
            // Back faces are dropped here. Their vertices are still in the sheet, so that the
            // indexes of the rest stay true.
            if (!facesEye_[i]) continue;
            for (const int corner : part_.triangles[i]) sheet.indices.push_back(first + corner);
        }
    }

    /// A strip along every edge between a triangle that faces the eye and one that does not.
    void addOutline(Sketch& sketch, float width) const {
        Sketch::Sheet& sheet = sketch.sheet(Layer::outline, &outlineProfile());
        const Pixel ink = Pixel::of(kOutlineInk);
        // Makes the inner and outer end of the strip at one vertex. The normal without its share
        // toward the eye points outward on the screen, and the pixel size scales it. With a width
        // of 2 the strip runs from 1.1 pixels inside to 2 outside.
        const auto across = [&](const Point& point) {
            const Vec3 toEye = normalized(sketch.eye() - point.position), base = point.position + toEye * kOutlineLift;
            const Vec3 pixelOut =
                normalized(point.normal - toEye * glm::dot(point.normal, toEye)) * sketch.pixelSizeAt(base);
            // Of four pixels in a row, 0.125 and 0.875 are the centres of the first and last,
            // where the ink is clear.
            return std::pair(Sketch::Vertex{base - pixelOut * kOutlineOverlap, {0.125f, 0}, ink},
                             Sketch::Vertex{base + pixelOut * width, {0.875f, 0}, ink});
        };
        for (const Model::Edge& edge : part_.edges) {
            // Only edges shared by two triangles are listed, so an open rim or a lone quad gets no
            // line.
            if (facesEye_[edge.triangles[0]] == facesEye_[edge.triangles[1]]) continue;
            const auto from = across(points_[edge.vertices[0]]), to = across(points_[edge.vertices[1]]);
            sheet.addQuad({from.first, from.second, to.second, to.first});
        }
    }

private:
    struct Point {
        Vec3 position, normal;
    };

    const Model::Part& part_;
    std::vector<Point> points_;
    std::vector<char> facesEye_;
};

// Runs on the mesh tag first and then on each material tag, which starts from a copy of the mesh's
// values.
void readMaterial(Attributes& a, Material& material) {
    readPicture(a, "src", material.picture);
    readColor(a, "color", material.color);
    a.read("layer", material.layer);
    a.read("lit", material.lit);
    a.read("visible", material.visible);
    a.read("outline", material.outline);
    a.read("tiling", material.tiling);
}

void buildMesh(Node& node, Attributes& a) {
    Material shared;
    readMaterial(a, shared);
    const Model& model = Model::named(a.require<std::string>("model"));
    Mesh& mesh = node.add<Mesh>(model, shared);
    a.eachChild("material", [&](Attributes& child) {
        const auto name = child.require<std::string>("name");
        // Checked here so that the error comes from the layout tag and not from Mesh::material.
        if (std::ranges::count(model.parts, name, &Model::Part::material) == 0) child.fail("unknown material " + name);
        readMaterial(child, mesh.material(name));
    });
    // The bones are nodes inside this tag, so they are looked up later.
    a.later([&mesh] { mesh.bindBones(); });
}

const LayoutTag meshTag("mesh", buildMesh);

}  // namespace

Mesh::Mesh(const Model& model, const Material& material) : model_(model), materials_(model.parts.size(), material) {}

Material& Mesh::material(std::string_view name) {
    const auto part = std::ranges::find(model_.parts, name, &Model::Part::material);
    if (part == model_.parts.end()) throw std::logic_error(fmt::format("there is no material \"{}\"", name));
    return materials_[part - model_.parts.begin()];
}

// Keeps the bones in the model's order, since vertices refer to them by index. Calling it again
// takes a new rest pose.
void Mesh::bindBones() {
    bones_.clear();
    for (const std::string& name : model_.bones) {
        // The empty name stands for the mesh's own node.
        const Ref<Node> bone = name.empty() ? Ref<Node>(node()) : node().findNearest(name);
        if (!bone) throw std::logic_error(fmt::format("{} has no bone \"{}\"", node().path(), name));
        Mat4 toModel(1);
        // Climbs from the bone to the mesh, putting each parent's matrix on the left. For a hand
        // below an arm this gives arm * hand. The mesh's node must be above the bone, as the climb
        // ends there.
        for (Ref<Node> at = bone; at != &node(); at = at->parent()) toModel = at->localMatrix() * toModel;
        // The inverse takes a point of the model into the bone's space. In the rest pose it
        // cancels the bone's own matrix and leaves only the mesh's place in the world.
        bones_.push_back({bone, glm::inverse(toModel)});
    }
}

void Mesh::draw(Sketch& sketch) {
    // A mesh made in code and never bound takes the pose of its first draw as the rest pose.
    if (bones_.empty()) bindBones();
    std::vector<Mat4> poses;
    poses.reserve(bones_.size());
    for (const Bone& bone : bones_) poses.push_back(bone.node->worldMatrix() * bone.fromModel);

    for (std::size_t i = 0; i < materials_.size(); ++i) {
        const Material& material = materials_[i];
        if (!material.visible) continue;
        const PosedPart part(model_.parts[i], poses, sketch.eye());
        part.addSurface(sketch.sheet(material.layer, material.picture), material);
        if (material.outline > 0) part.addOutline(sketch, material.outline);
    }
}

}  // namespace pertasa
