/*
 * Turns a sprite, or a plain colour, into quads for the rectangle. PopulateMesh first settles the
 * drawing rectangle and the texture rectangle, then hands both to the builder for the current
 * type. Sliced falls back to the simple quad when there is no border, and a radial fill writes
 * triangles as quads with a repeated vertex. The setters only mark the mesh dirty, so several
 * changes in a row cost one rebuild.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine::ui {

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    SetVerticesDirty();
}
void Image::SetType(Type type) {
    _type = type;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    SetVerticesDirty();
}
void Image::SetFillOrigin(FillOrigin origin) {
    _fillOrigin = origin;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image counts as no change.
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool value) {
    _fillClockwise = value;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool value) {
    _preserveAspect = value;
    SetVerticesDirty();
}

namespace {
// Sprite pixels per canvas unit. A sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels become 32 units. Without a canvas the reference is 100, and a sprite value of zero or
// less gives 1, which keeps the later divisions valid.
float PixelsPerUnit(const Image& image, const Sprite& sprite) {
    const Canvas* canvas = image.GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.f;
    return sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit / reference : 1.f;
}
} // namespace

float Image::PreferredWidth() const {
    if (!_sprite) return 0;
    return _sprite->rect.width / PixelsPerUnit(*this, *_sprite);
}
float Image::PreferredHeight() const {
    if (!_sprite) return 0;
    return _sprite->rect.height / PixelsPerUnit(*this, *_sprite);
}

void Image::SetNativeSize() {
    auto* rect = GetRectTransform();
    if (!rect || !_sprite) return;
    // Puts both anchors at the same point before the size delta is written, so they no longer span
    // part of the parent.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({PreferredWidth(), PreferredHeight()});
}

Rect Image::DrawingRect() const {
    const auto* rect = GetRectTransform();
    Rect r = rect ? rect->GetRect() : Rect{};
    // Zero heights leave here because both ratios below divide by a height.
    if (!_preserveAspect || !_sprite || _sprite->rect.height <= 0 || r.height == 0) return r;
    const float spriteRatio = _sprite->rect.width / _sprite->rect.height;
    const float rectRatio = r.width / r.height;
    // The wider shape keeps its full width and loses height. A 200 x 100 sprite in a 100 x 100
    // rectangle has ratio 2 against 1, so the height becomes 50 and y moves up by 25.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    }
    return r;
}

void Image::PopulateMesh(std::vector<UiVertex>& out) {
    const Rect r = DrawingRect();
    const Rect uv = _sprite ? _sprite->UvRect() : Rect{0, 0, 1, 1};
    switch (_type) {
    case Type::Simple: Simple(out, r, uv); break;
    case Type::Sliced: Sliced(out, r, uv); break;
    case Type::Filled: Filled(out, r, uv); break;
    }
}

void Image::Simple(std::vector<UiVertex>& out, const Rect& r, const Rect& uv) const {
    AddQuad(out, r.Min(), r.Max(), uv.Min(), uv.Max(), GetColor());
}

void Image::Sliced(std::vector<UiVertex>& out, const Rect& r, const Rect& uv) const {
    if (!_sprite || _sprite->border == glm::vec4(0.f)) {
        Simple(out, r, uv);
        return;
    }
    const float ppu = PixelsPerUnit(*this, *_sprite);
    glm::vec4 border = _sprite->border / ppu;  // left, bottom, right, top in canvas units
    // Borders wider than the rect shrink together so the corners still meet.
    const float sx = border.x + border.z > r.width && border.x + border.z > 0 ? r.width / (border.x + border.z) : 1.f;
    // The scale applies to the geometry only; the texture borders below keep their full size. Two
    // borders of 30 in a height of 40 scale by 2/3 to 20 each, which leaves a middle row of no
    // height.
    const float sy = border.y + border.w > r.height && border.y + border.w > 0 ? r.height / (border.y + border.w) : 1.f;
    border.x *= sx;
    border.z *= sx;
    border.y *= sy;
    border.w *= sy;
    const float xs[4] = {r.x, r.x + border.x, r.x + r.width - border.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + border.y, r.y + r.height - border.w, r.y + r.height};
    // Texture coordinates run over the whole texture, so border pixels are divided by the
    // texture's size, not the sprite's: 16 pixels of a 256 wide texture are 0.0625. The lower
    // bound of 1 prevents division by zero.
    const glm::vec4 uvBorder(_sprite->border.x / std::max(1.f, static_cast<float>(_sprite->texture ? _sprite->texture->width : 1)),
                             _sprite->border.y / std::max(1.f, static_cast<float>(_sprite->texture ? _sprite->texture->height : 1)),
                             _sprite->border.z / std::max(1.f, static_cast<float>(_sprite->texture ? _sprite->texture->width : 1)),
                             _sprite->border.w / std::max(1.f, static_cast<float>(_sprite->texture ? _sprite->texture->height : 1)));
    const float us[4] = {uv.x, uv.x + uvBorder.x, uv.x + uv.width - uvBorder.z, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uvBorder.y, uv.y + uv.height - uvBorder.w, uv.y + uv.height};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // A missing border or a squeezed-out middle gives a cell without area, which adds no
            // quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddQuad(out, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, GetColor());
        }
    }
}

void Image::Filled(std::vector<UiVertex>& out, const Rect& r, const Rect& uv) const {
    if (_fillAmount <= 0) return;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        glm::vec2 min = r.Min(), max = r.Max(), uvMin = uv.Min(), uvMax = uv.Max();
        const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Origin 1 holds the maximum edge still; other values hold the minimum edge. Position and
        // texture are cut by the same share, so the image is revealed, not squeezed. From 0 to 200
        // with a fill of 0.25 and origin 1, the quad runs from 150 to 200.
        if (_fillOrigin == 1) {
            min[axis] = max[axis] - (max[axis] - min[axis]) * _fillAmount;
            uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * _fillAmount;
        } else {
            max[axis] = min[axis] + (max[axis] - min[axis]) * _fillAmount;
            uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * _fillAmount;
        }
        AddQuad(out, min, max, uvMin, uvMax, GetColor());
        return;
    }
    // Radial: a fan of triangles (degenerate quads) from the centre, swept from the
    // origin edge's middle, through the rectangle's corners, up to the fill angle.
    const glm::vec2 c = r.Center();
    const glm::vec2 h(r.width * 0.5f, r.height * 0.5f);
    auto uvAt = [&](glm::vec2 p) {
        // A rectangle without area has no usable fraction, so the middle of the texture stands in.
        const glm::vec2 t = r.width != 0 && r.height != 0 ? (p - r.Min()) / r.Size() : glm::vec2(0.5f);
        return uv.Min() + t * uv.Size();
    };
    // Angles measured clockwise from straight down (origin 0), in turns.
    // Turns are measured in the fill's own direction from straight down.
    auto turnOf = [&](glm::vec2 d) {
        float turn = std::atan2(-d.x, -d.y) / 6.2831853f;
        if (!_fillClockwise) turn = -turn;
        // Subtracting the floor wraps the result into one turn: straight right is -0.25 clockwise
        // and becomes 0.75.
        return turn - std::floor(turn);
    };
    const glm::vec2 origins[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
    // The double remainder also brings negative origins into 0..3, so -1 picks the left edge.
    const float startTurn = turnOf(origins[((_fillOrigin % 4) + 4) % 4]);
    auto pointAt = [&](float turn) {
        const float a = (_fillClockwise ? turn : -turn) * 6.2831853f;
        const glm::vec2 dir(-std::sin(a), -std::cos(a));  // turn 0: down, 0.25: left (clockwise seen on screen)
        // Follows the ray until it meets the nearer pair of sides. A direction parallel to one
        // pair never meets it, so a huge distance lets the other pair win.
        const float sx = dir.x != 0 ? h.x / std::abs(dir.x) : 1e30f;
        const float sy = dir.y != 0 ? h.y / std::abs(dir.y) : 1e30f;
        return c + dir * std::min(sx, sy);
    };
    // The rectangle's corners, as turns from the start; between two stops the boundary
    // is one straight edge.
    std::vector<float> stops{0.f};
    const glm::vec2 corners[4] = {{-h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}};
    for (const glm::vec2& k : corners) {
        float turn = turnOf(k) - startTurn;
        turn -= std::floor(turn);
        // Keeps just the corners strictly inside the sweep, as both ends are added separately. A
        // square half filled clockwise from the bottom has stops 0, 0.125, 0.375 and 0.5, which
        // makes three triangles.
        if (turn > 0 && turn < _fillAmount) stops.push_back(turn);
    }
    std::sort(stops.begin(), stops.end());
    // Larger than every corner kept above, so the list stays sorted.
    stops.push_back(_fillAmount);
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const glm::vec2 p1 = pointAt(startTurn + stops[i]);
        const glm::vec2 p2 = pointAt(startTurn + stops[i + 1]);
        const foundation::Color& col = GetColor();
        out.push_back({{c.x, c.y, 0}, uvAt(c), col});
        out.push_back({{p1.x, p1.y, 0}, uvAt(p1), col});
        out.push_back({{p2.x, p2.y, 0}, uvAt(p2), col});
        // Repeats the last point because the mesh is read in groups of four vertices.
        out.push_back({{p2.x, p2.y, 0}, uvAt(p2), col});
    }
}

} // namespace engine::ui
