#pragma once

#include <vector>

#include "foundation/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;

/// Base of everything drawn on a canvas: a colour, an optional material, a mesh of quads
/// made from its rectangle, and whether the pointer can hit it. The mesh is rebuilt on
/// demand after `SetVerticesDirty` (and after a size change).
class Graphic : public Component, public IRectTransformListener {
public:
    static void Describe(auto& d) {
        d.Field("color", &Graphic::_color);
        d.Field("raycast_target", &Graphic::_raycastTarget);
    }

    const foundation::Color& GetColor() const { return _color; }
    void SetColor(const foundation::Color& color);
    /// Shown or hidden state of a widget's transition, multiplied into the colour.
    const foundation::Color& Tint() const { return _tint; }
    void SetTint(const foundation::Color& tint);
    /// An extra alpha factor a widget can fade its graphics with (a toggle's check mark).
    float RendererAlpha() const { return _rendererAlpha; }
    void SetRendererAlpha(float alpha);

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    /// Null: the default interface material.
    const MaterialPtr& GetMaterial() const { return _material; }
    void SetMaterial(MaterialPtr material);

    RectTransform* GetRectTransform() const;
    /// The nearest enabled canvas on the object or above it.
    Canvas* GetCanvas() const;
    /// The texture the mesh samples; null for plain colour.
    virtual const Texture* MainTexture() const { return nullptr; }

    /// The mesh in local coordinates; rebuilt when dirty. Transient.
    const std::vector<UiVertex>& Mesh();
    void SetVerticesDirty();

    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

protected:
    /// Writes quads (4 vertices each) in local coordinates with the graphic's colour.
    virtual void PopulateMesh(std::vector<UiVertex>& out) = 0;
    /// The colour changed; the mesh is already marked for rebuilding.
    virtual void OnColorChanged() {}
    void OnEnable() override;
    void OnDisable() override;

    static void AddQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                        const foundation::Color& color);

private:
    foundation::Color _color;
    foundation::Color _tint;
    float _rendererAlpha = 1.f;
    bool _raycastTarget = true;
    MaterialPtr _material;
    std::vector<UiVertex> _mesh;
    bool _meshDirty = true;
};

} // namespace engine::ui
