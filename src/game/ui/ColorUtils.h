#pragma once

#include <optional>
#include <string>

#include "foundation/math/Color.h"

namespace engine {
class SpriteRenderer;
}
namespace engine::ui {
class Graphic;
}

/// Small colour helpers of the views: channels replaced or shifted one by one, and the
/// hexadecimal form of a colour for rich texts. Channels are 0..1.
namespace game::ColorUtils {

using Channel = std::optional<float>;

/// A copy with every given channel replaced.
foundation::Color Set(foundation::Color c, Channel r = {}, Channel g = {}, Channel b = {}, Channel a = {});
foundation::Color SetAlpha(foundation::Color color, float alpha);
/// A copy with every given value added to its channel.
foundation::Color Add(foundation::Color c, Channel r = {}, Channel g = {}, Channel b = {}, Channel a = {});

/// The colour of an interface image or text, or of a sprite renderer, becomes `Set` of
/// it with the given channels; returns what it was given (null stays null).
engine::ui::Graphic* SetColor(engine::ui::Graphic* i, Channel r = {}, Channel g = {}, Channel b = {}, Channel a = {});
engine::SpriteRenderer* SetColor(engine::SpriteRenderer* i, Channel r = {}, Channel g = {}, Channel b = {},
                                 Channel a = {});

/// "RRGGBB" in upper case from the colour's 8-bit channels (rounded); alpha left out.
std::string ColorToHex(const foundation::Color& color);

} // namespace game::ColorUtils
