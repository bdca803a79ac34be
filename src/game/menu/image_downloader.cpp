/*
 * Looks for a picture in the device's cache first, and asks the host over HTTP only when no usable
 * copy is there. A fetched picture goes to the callback and then into the cache for the next
 * request. The host address comes from the settings in onCreate, which also publishes `ins`, so
 * Download depends on that having run.
 */
#include "game/menu/image_downloader.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/net/http.h"
#include "engine/scene/binder.h"
#include "engine/ui/image.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(ImageDownloader);

namespace {

/// Only the name's last part counts, so that it cannot lead out of the folder.
Path cacheFileOf(const std::string& filename) {
    // The server folder takes no part in the path, so names have to be unique across folders.
    return phone().dataFolder() / "imgcash" / Path(filename).filename();
}

// Empty bytes, as from an absent cache file, give null without adding a picture.
const Picture* pictureFrom(const std::string& filename, std::string_view bytes) {
    return bytes.empty() ? nullptr : addPicture("downloads/" + filename, bytes);
}

}  // namespace

void ImageDownloader::onCreate() {
    ins = this;
    assetAddress = settings()["imageHost"].asString();
    const Ref<Image> image = node().get<Image>();
    const std::string sample = settings()["sampleImage"].asString();
    if (!image || sample.empty()) return;
    Download(settings()["sampleImageFolder"].asString(), sample,
             [image](const Picture* picture) { image->setPicture(picture); });
}

void ImageDownloader::Download(const std::string& Folder, const std::string& filename,
                               const std::function<void(const Picture*)>& callback) {
    const Path cacheFile = cacheFileOf(filename);
    if (const Picture* cached = pictureFrom(filename, readFile(cacheFile).value_or(""))) {
        // A cache hit is posted too, so callers meet the same later-frame order as with a
        // download.
        return world().post(whileAlive([callback, cached] { callback(cached); }));
    }
    // Folder "kits/" with "blue" ends in "kits/blue.jpg", while "blue.png" keeps its ending. No
    // slash is added, so Folder must bring its own.
    const std::string address = assetAddress + Folder + filename + (contains(filename, ".") ? "" : ".jpg");
    service<Http>().get(address, this, whileAlive([=](const Reply& reply) {
                            const Picture* picture = reply.ok() ? pictureFrom(filename, reply.content) : nullptr;
                            callback(picture);
                            if (!picture && UlmoraBackEnd::Ins->DebugMode) logInfo("{}/   {}", reply.problem, address);
                            if (!picture) return;
                            std::error_code ignored;
                            std::filesystem::create_directories(cacheFile.parent_path(), ignored);
                            // The copy is PNG data whatever ending the name has.
                            writeFileAtomically(cacheFile, picture->load().encodePng());
                        }));
}

}  // namespace pertasa
