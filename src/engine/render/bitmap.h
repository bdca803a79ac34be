#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace pertasa {

/// Red, green and blue are already multiplied by alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel of(Color color);
    bool operator==(const Pixel&) const = default;
};

/// Pixels in memory, top row first.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height);

    /// Reads a PNG or JPEG file's bytes.
    static std::optional<Bitmap> decode(std::string_view bytes);
    /// The bytes of a PNG file, without transparency.
    std::string encodePng() const;

    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Bitmap halved() const;
    /// With the edge pixels repeated once all round, so that filtering never reads a neighbour in an atlas.
    Bitmap withBorder() const;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

}  // namespace pertasa
