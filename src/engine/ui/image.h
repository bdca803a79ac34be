#pragma once

#include <string>

#include "engine/ui/box.h"

namespace pertasa {

/// `contain` and `cover` keep the picture's shape; `stretch` respects its slice borders.
PERTASA_ENUM(ImageFit, contain, cover, stretch, tile);
/// Where a partly filled image starts: at an edge, or at twelve o'clock.
PERTASA_ENUM(FillFrom, right, left, bottom, clockwise);

/// A picture, or without one a plain colour. It blocks pointers even when it is clear.
class Image final : public Graphic {
public:
    ImageFit fit = ImageFit::contain;
    FillFrom fillFrom = FillFrom::right;
    /// The part that shows, in 0..1.
    float amount = 1;
    /// Shifts a tiled picture, in tiles.
    Vec2 tileOffset{0};
    /// A frame lies behind a box's content and has no say in its size.
    bool isFrame = false;
    /// Whether to paint the colour when there is no picture.
    bool isPlain = false;
    bool blocks = true;

    const Picture* picture() const { return picture_; }
    void setPicture(const Picture* picture);
    /// An unknown name shows nothing, and fails the driver's picture check. An empty name just shows nothing.
    void setPicture(std::string_view name);
    const std::string& missingPicture() const { return missing_; }

    void paint(const Painter& painter, const Box& box) override;
    Vec2 naturalSize(float) override { return picture_ && !isFrame ? picture_->size : Vec2(0); }
    bool blocksAt(Vec2) const override { return blocks; }

private:
    Rect pictureRect(const Rect& box) const;
    void paintTiles(const Painter& painter, const Rect& rect) const;
    void paintSector(const Painter& painter, const Rect& rect) const;

    const Picture* picture_ = nullptr;
    std::string missing_;
};

/// Dims its box and blocks pointers, except in a hole over one widget.
class Veil final : public Graphic {
public:
    /// The hole follows this widget; with none there is no hole.
    Ref<Box> target;
    /// Added round the target.
    float margin = 8;
    /// Drawn in the hole, in the veil's colour, to round its corners.
    const Picture* edge = nullptr;

    void paint(const Painter& painter, const Box& box) override;
    bool blocksAt(Vec2 localPoint) const override;

private:
    std::optional<Rect> hole() const;
};

}  // namespace pertasa
