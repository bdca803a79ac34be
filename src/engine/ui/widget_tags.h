#pragma once

#include "engine/scene/attributes.h"
#include "engine/ui/box.h"

namespace pertasa {

/// What every widget's tag does first: applies the styles, then reads the box, its frame and its tap.
/// The theme's style named `tag` holds the tag's defaults.
Box& buildWidget(Node& node, Attributes& attributes, std::string_view tag);

}  // namespace pertasa
