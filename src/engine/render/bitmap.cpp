/*
 * Decodes image files into premultiplied pixels, encodes pixels as PNG, and derives smaller or
 * padded copies. Each operation gives a new result and leaves its source as it was.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <SDL_image.h>

namespace pertasa {

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(clamp01(channel) * 255));
}

}  // namespace

Pixel Pixel::of(Color c) {
    return {toByte(c.r * c.a), toByte(c.g * c.a), toByte(c.b * c.a), toByte(c.a)};
}

Bitmap::Bitmap(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

std::optional<Bitmap> Bitmap::decode(std::string_view bytes) {
    // The final 1 lets the loader close the stream itself, also on failure.
    const Surface loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
                         SDL_FreeSurface);
    if (!loaded) return std::nullopt;
    // This format keeps the bytes in the order r, g, b, a on every platform, as Pixel does. Rows
    // of four-byte pixels have no padding, so the surface reads as one array.
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return std::nullopt;

    Bitmap bitmap(rgba->w, rgba->h);
    const auto* source = static_cast<const Pixel*>(rgba->pixels);
    std::transform(source, source + bitmap.pixels.size(), bitmap.pixels.begin(), [](Pixel p) {
        // Adding 127 rounds to the nearest: 201 at alpha 128 gives 101, where plain division would
        // give 100.
        const auto scaled = [&](int channel) { return static_cast<std::uint8_t>((channel * p.a + 127) / 255); };
        return Pixel{scaled(p.r), scaled(p.g), scaled(p.b), p.a};
    });
    return bitmap;
}

std::string Bitmap::encodePng() const {
    std::vector<Pixel> opaque = pixels;
    // The colours stay multiplied by alpha, so the picture looks as if laid over black.
    for (Pixel& pixel : opaque) pixel.a = 255;
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(opaque.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    // Room for pixels that do not compress at all, with their row and chunk headers.
    std::string bytes(pixels.size() * 5 + 1024, '\0');
    SDL_RWops* output = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream stays open after saving because its position tells the length of the file. A
    // failed save gives an empty string.
    bytes.resize(IMG_SavePNG_RW(surface.get(), output, 0) == 0 ? static_cast<std::size_t>(SDL_RWtell(output)) : 0);
    SDL_RWclose(output);
    return bytes;
}

// Odd sizes round up: a width of 3 becomes 2, and the last column is averaged with itself. A
// single pixel stays a single pixel, so repeated halving needs its own end.
Bitmap Bitmap::halved() const {
    Bitmap half((width + 1) / 2, (height + 1) / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const int right = std::min(2 * x + 1, width - 1), below = std::min(2 * y + 1, height - 1);
            const auto mean = [&](std::uint8_t Pixel::*c) {
                return static_cast<std::uint8_t>(
                    (at(2 * x, 2 * y).*c + at(right, 2 * y).*c + at(2 * x, below).*c + at(right, below).*c + 2) / 4);
            };
            half.at(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
    return half;
}

Bitmap Bitmap::withBorder() const {
    Bitmap padded(width + 2, height + 2);
    // Without pixels there is no edge to repeat and the clamp would have an upper limit below its
    // lower one, so the border stays transparent.
    for (int y = 0; y < padded.height && !pixels.empty(); ++y) {
        for (int x = 0; x < padded.width; ++x) {
            padded.at(x, y) = at(std::clamp(x - 1, 0, width - 1), std::clamp(y - 1, 0, height - 1));
        }
    }
    return padded;
}

}  // namespace pertasa
