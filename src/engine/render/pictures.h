#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"

namespace pertasa {

/// Distances from the four edges of a rectangle.
struct Edges {
    float top = 0, right = 0, bottom = 0, left = 0;

    Vec2 total() const { return {left + right, top + bottom}; }
    Rect inside(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
};

/// What is known of a picture without decoding it. Pictures live as long as the program.
struct Picture {
    /// The path of its source below assets/art, without the extension: "icons/coin".
    std::string name;
    /// Its natural size, in canvas pixels.
    Vec2 size;
    /// The borders that keep their size when it is stretched.
    Edges slice;
    /// Only for a picture that was made while running.
    std::optional<Bitmap> pixels;

    /// Throws ContentError when the baked file is broken.
    Bitmap load() const;
};

/// Null when there is no picture of that name.
const Picture* findPicture(std::string_view name);
std::vector<std::string> pictureNames();
/// Adds a picture from a downloaded file's bytes, unless that name is taken. Null when they are no picture.
const Picture* addPicture(const std::string& name, std::string_view bytes);

}  // namespace pertasa
