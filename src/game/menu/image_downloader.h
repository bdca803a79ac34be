#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace pertasa {

struct Picture;

/// Fetches pictures from the image host, and keeps a copy of each on the device.
class ImageDownloader : public Component {
public:
    static inline Ref<ImageDownloader> ins;

    /// `callback` runs in a later frame, with null if there is no such picture. A name without a dot is a JPEG.
    void Download(const std::string& Folder, const std::string& filename,
                  const std::function<void(const Picture*)>& callback);

private:
    void onCreate() override;

    std::string assetAddress;
};

}  // namespace pertasa
