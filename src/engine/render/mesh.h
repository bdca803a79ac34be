#pragma once

#include <string_view>

#include "engine/render/model.h"
#include "engine/render/sketch.h"
#include "engine/scene/node.h"

namespace pertasa {

/// How one part of a model is drawn.
struct Material {
    const Picture* picture = nullptr;
    Color color;
    Layer layer = Layer::solid;
    bool lit = true;
    bool visible = true;
    /// The width of the ink line round the part's silhouette, in canvas pixels.
    float outline = 0;
    /// The picture's coordinates are multiplied by `tiling` and then moved by `offset`.
    Vec2 tiling{1}, offset{0};
};

/// A model in the scene, bent by the bones below its node.
///
///     <mesh model="athlete/body" outline="2"> <material name="kit" src="stage/kit"/> ...bones... </mesh>
///
/// A material takes src, color, layer, lit, visible, outline and tiling. On the mesh these hold for all its materials.
class Mesh final : public Visual {
public:
    explicit Mesh(const Model& model, const Material& material = {});

    /// Throws for a name that the model does not use. Shapes without a material have the empty name.
    Material& material(std::string_view name = {});
    std::vector<Material>& materials() { return materials_; }
    /// Finds the bones, and takes their present pose as the one the model was shaped in. Throws for a missing bone.
    void bindBones();

    void draw(Sketch& sketch) override;

private:
    struct Bone {
        Ref<Node> node;
        Mat4 fromModel{1};
    };

    const Model& model_;
    /// One for each part.
    std::vector<Material> materials_;
    std::vector<Bone> bones_;
};

}  // namespace pertasa
