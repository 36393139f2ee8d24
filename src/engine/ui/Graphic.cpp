/*
 * Keeps a graphic's mesh behind a dirty flag: a colour change or enabling only sets the flag, and
 * the next Mesh call has the subclass rebuild the vertices through PopulateMesh. Changes that
 * leave the vertices alone are reported to UiChanges without touching the flag.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiChanges.h"
#include "engine/ui/UiKind.h"

namespace engine::ui {

void Graphic::SetColor(const foundation::Color& color) {
    if (color == _color) return;
    _color = color;
    OnColorChanged();
    SetVerticesDirty();
}
// The tint is stored apart from the colour, so the mesh stays valid and only the change is
// reported.
void Graphic::SetTint(const foundation::Color& tint) {
    if (tint == _tint) return;
    _tint = tint;
    UiChanges::Mark();
}
void Graphic::SetRendererAlpha(float alpha) {
    if (alpha == _rendererAlpha) return;
    _rendererAlpha = alpha;
    UiChanges::Mark();
}
void Graphic::SetMaterial(MaterialPtr material) {
    _material = std::move(material);
    UiChanges::Mark();
}

RectTransform* Graphic::GetRectTransform() const {
    Transform& t = GetTransform();
    // The static cast checks nothing itself, so the kind flag must be tested first.
    return UiKindOf(t) & UI_KIND_RECT_TRANSFORM ? static_cast<RectTransform*>(&t) : nullptr;
}

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

const std::vector<UiVertex>& Graphic::Mesh() {
    if (_meshDirty) {
        // PopulateMesh appends, so the old vertices must go first.
        _mesh.clear();
        PopulateMesh(_mesh);
        _meshDirty = false;
    }
    return _mesh;
}

void Graphic::SetVerticesDirty() {
    _meshDirty = true;
    UiChanges::Mark();
}

void Graphic::OnEnable() { SetVerticesDirty(); }
void Graphic::OnDisable() { UiChanges::Mark(); }

void Graphic::AddQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                      const foundation::Color& color) {
    // Goes round from the lower left through the upper left, with texture corners paired to match.
    out.push_back({{min.x, min.y, 0}, {uvMin.x, uvMin.y}, color});
    out.push_back({{min.x, max.y, 0}, {uvMin.x, uvMax.y}, color});
    out.push_back({{max.x, max.y, 0}, {uvMax.x, uvMax.y}, color});
    out.push_back({{max.x, min.y, 0}, {uvMax.x, uvMin.y}, color});
}

} // namespace engine::ui
