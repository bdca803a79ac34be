#pragma once

// assets/theme.xml holds the look: named colours, and styles, which are sets of default attributes.

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/pictures.h"
#include "engine/scene/attributes.h"

namespace pertasa {

/// Throws for a name that the theme lacks.
Color themeColor(std::string_view name);

/// An attribute of a style of the theme, its base's included; none when neither has it.
std::optional<std::string> themeStyleValue(std::string_view style, std::string_view attribute);

/// Adds the defaults of the element's `style` attribute (later words win), and then those of the style `base`.
void applyStyles(Attributes& attributes, std::string_view base);
/// A colour of the theme by name, or "#rrggbb[aa]".
bool readColor(Attributes& attributes, std::string_view name, Color& color);
/// A picture by name; "none" is no picture.
bool readPicture(Attributes& attributes, std::string_view name, const Picture*& picture);

}  // namespace pertasa
