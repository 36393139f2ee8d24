/*
 * Edits colours by value, channel by channel, writes such an edit back into a graphic or sprite
 * renderer through its own getter and setter, and prints a colour as hex digits.
 */
#include "game/ui/ColorUtils.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/rendering/Renderers.h"
#include "engine/ui/Graphic.h"

namespace game::ColorUtils {

foundation::Color Set(foundation::Color c, Channel r, Channel g, Channel b, Channel a) {
    if (r) c.r = *r;
    if (g) c.g = *g;
    if (b) c.b = *b;
    if (a) c.a = *a;
    return c;
}

foundation::Color SetAlpha(foundation::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// The sums are not clamped, so a channel can leave 0..1 here; ToByte clamps it when the colour is
// printed.
foundation::Color Add(foundation::Color c, Channel r, Channel g, Channel b, Channel a) {
    if (r) c.r += *r;
    if (g) c.g += *g;
    if (b) c.b += *b;
    if (a) c.a += *a;
    return c;
}

engine::ui::Graphic* SetColor(engine::ui::Graphic* i, Channel r, Channel g, Channel b, Channel a) {
    if (i) i->SetColor(Set(i->GetColor(), r, g, b, a));
    return i;
}

engine::SpriteRenderer* SetColor(engine::SpriteRenderer* i, Channel r, Channel g, Channel b, Channel a) {
    if (i) i->SetColor(Set(i->GetColor(), r, g, b, a));
    return i;
}

namespace {
// Gives 0..255, halves rounded away from zero: 0.5 becomes 127.5, then 128, printed as 80.
int ToByte(float channel) {
    // Out-of-range and not-a-number channels are clamped first, as the engine does.
    const float c = std::isnan(channel) ? 0.f : std::clamp(channel, 0.f, 1.f);
    return static_cast<int>(std::lround(c * 255.f));
}
} // namespace

std::string ColorToHex(const foundation::Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b));
}

} // namespace game::ColorUtils
