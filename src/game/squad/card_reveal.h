#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace pertasa {

class Camera;
class Image;
class Label;

/// The reveal of a new card: first its flag, then the card. It is the scene "OpenNewCard", and unloads itself.
class OpenNewCard : public Component {
public:
    void bind(Binder& b) override;
    void Init(std::string_view playerID);

private:
    Routine play();
    Routine DoCountry();
    Routine DoCard();
    Routine IE_SetSideParticlas();
    /// Pulls back from the middle of the stage, between the side bursts.
    void DoCameraAnim();
    void FinalWork();
    /// Every camera but the reveal's own, so that nothing else draws under it.
    void SetAnotherCameras(bool on);

    Ref<Image> ImgCard, ImgPlayer, ImgCountry, ImgWhiteTransparent, glow_;
    Ref<Label> TxtName, TxtLevel, TxtPost;
    Ref<Node> stage_, card_, ParticleCard, ParticleSystemCountry;
    std::vector<Ref<Node>> LeftParticals, RightParticals;
    /// The cameras that ran when the reveal began.
    std::vector<Ref<Camera>> allCamera;
};

}  // namespace pertasa
