/*
 * Keeps one catalogue of pictures by name, read from the baked index at first use, and hands out
 * pointers into it. Pictures added while running join the same map, whose entries stay in place as
 * it grows, so those pointers remain valid. Pixels of baked pictures are decoded anew at each
 * load.
 */
#include "engine/render/pictures.h"

#include <map>

#include "engine/core/files.h"

namespace pertasa {

namespace {

using Catalogue = std::map<std::string, Picture, std::less<>>;

Catalogue readCatalogue() {
    Catalogue pictures;
    const Json index = readJsonFile(contentPath("baked/pictures/index.json"));
    for (const auto& [name, entry] : index.members()) {
        const Json& slice = entry["slice"];
        // The slice is listed in the order of Edges: top, right, bottom, left.
        pictures[name] = {name,
                          {entry["w"].asFloat(), entry["h"].asFloat()},
                          {slice[0].asFloat(), slice[1].asFloat(), slice[2].asFloat(), slice[3].asFloat()}};
    }
    return pictures;
}

Catalogue& catalogue() {
    static Catalogue pictures = readCatalogue();
    return pictures;
}

}  // namespace

Bitmap Picture::load() const {
    // A picture made while running has no baked file, so the caller gets a copy of its pixels.
    if (pixels) return *pixels;
    const Path file = contentPath("baked/pictures") / (name + ".png");
    auto bitmap = Bitmap::decode(readFile(file).value_or(""));
    if (!bitmap) throw ContentError(file, "the picture cannot be read");
    return std::move(*bitmap);
}

const Picture* findPicture(std::string_view name) {
    const auto found = catalogue().find(name);
    return found == catalogue().end() ? nullptr : &found->second;
}

std::vector<std::string> pictureNames() {
    std::vector<std::string> names;
    for (const auto& [name, picture] : catalogue()) names.push_back(name);
    return names;
}

const Picture* addPicture(const std::string& name, std::string_view bytes) {
    // A known name wins before the bytes are even decoded.
    if (const Picture* known = findPicture(name)) return known;
    auto bitmap = Bitmap::decode(bytes);
    if (!bitmap) return nullptr;
    const Vec2 size(bitmap->width, bitmap->height);
    return &(catalogue()[name] = {name, size, {}, std::move(bitmap)});
}

}  // namespace pertasa
