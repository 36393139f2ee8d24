/*
 * Declares the image graphic, which feeds one sprite to both drawing and layout: it supplies the
 * texture and the mesh's texture area, and its pixel size gives the preferred size. The fill
 * settings are stored whatever the type is, but they shape the mesh only while the type is Filled.
 */
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

/// A sprite (or a plain colour without one) drawn over the rectangle.
class Image : public Graphic, public ILayoutElement {
public:
    // Lists the base class's fields first, then the image's own settings; the sprite is not among
    // them.
    static void Describe(auto& d) {
        Graphic::Describe(d);
        d.Field("image_type", &Image::_type);
        d.Field("fill_method", &Image::_fillMethod);
        d.Field("fill_origin", &Image::_fillOrigin);
        d.Field("fill_amount", &Image::_fillAmount);
        d.Field("fill_clockwise", &Image::_fillClockwise);
        d.Field("preserve_aspect", &Image::_preserveAspect);
    }

    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    /// 2 top, 3 left.
    using FillOrigin = int;

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    Type GetType() const { return _type; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin);
    /// 0..1 (clamped).
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);
    /// Draws the sprite at its aspect ratio, centred, inside the rectangle.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    /// Sizes the rectangle to the sprite's pixels (per canvas reference unit).
    void SetNativeSize();

    // The texture belongs to the sprite, so the raw pointer is good only while something keeps
    // that texture alive.
    const Texture* MainTexture() const override { return _sprite ? _sprite->texture.get() : nullptr; }

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // No minimum is asked for, even with a sprite set; its size counts only as preferred.
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }

    std::string_view TypeName() const override { return "Image"; }

protected:
    void PopulateMesh(std::vector<UiVertex>& out) override;

private:
    // Works out the area afresh from the current rectangle and sprite at each call, so nothing
    // cached can go stale.
    Rect DrawingRect() const;
    void Simple(std::vector<UiVertex>& out, const Rect& r, const Rect& uv) const;
    void Sliced(std::vector<UiVertex>& out, const Rect& r, const Rect& uv) const;
    void Filled(std::vector<UiVertex>& out, const Rect& r, const Rect& uv) const;

    SpritePtr _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = 0;
    float _fillAmount = 1.f;
    // Read by the radial fill alone; the straight fills take their direction from the origin.
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

} // namespace engine::ui
