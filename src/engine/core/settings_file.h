#pragma once

#include "engine/core/files.h"

namespace pertasa {

/// The values of a file of {"key": {"value": ..., "about": "..."}}.
Json readDocumentedSettings(const Path& file);
/// Lays a plain {"key": value} file over `settings`, if there is such a file. Throws ContentError for a broken file,
/// or for a key that is unknown or of another kind than its default.
void overlaySettings(Json& settings, const Path& file);

}  // namespace pertasa
