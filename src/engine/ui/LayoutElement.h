/*
 * Holds fixed layout sizes for one object and returns them unchanged through the `ILayoutElement`
 * getters, with no calculation step of its own.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

/// Sizes an object asks its layout group for, overriding its graphics (priority 1).
/// A negative value means unset.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    // Binds names straight to the members, so a visitor that writes through these pointers does
    // not pass through the setters or their change mark.
    static void Describe(auto& d) {
        d.Field("ignore_layout", &LayoutElement::_ignoreLayout);
        d.Field("min_width", &LayoutElement::_minWidth);
        d.Field("min_height", &LayoutElement::_minHeight);
        d.Field("preferred_width", &LayoutElement::_preferredWidth);
        d.Field("preferred_height", &LayoutElement::_preferredHeight);
        d.Field("flexible_width", &LayoutElement::_flexibleWidth);
        d.Field("flexible_height", &LayoutElement::_flexibleHeight);
        d.Field("layout_priority", &LayoutElement::_layoutPriority);
    }

    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    float MinWidth() const override { return _minWidth; }
    void SetMinWidth(float v) { Set(_minWidth, v); }
    float MinHeight() const override { return _minHeight; }
    void SetMinHeight(float v) { Set(_minHeight, v); }
    float PreferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float v) { Set(_preferredWidth, v); }
    float PreferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float v) { Set(_preferredHeight, v); }
    float FlexibleWidth() const override { return _flexibleWidth; }
    void SetFlexibleWidth(float v) { Set(_flexibleWidth, v); }
    float FlexibleHeight() const override { return _flexibleHeight; }
    void SetFlexibleHeight(float v) { Set(_flexibleHeight, v); }
    int LayoutPriority() const override { return _layoutPriority; }
    void SetLayoutPriority(int v);

    std::string_view TypeName() const override { return "LayoutElement"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Shared path of the six size setters; `field` must be one of this object's own members.
    void Set(float& field, float value);

    bool _ignoreLayout = false;
    // Zero is a real request, unlike -1: a minimum width of 0 is an opinion, while -1 leaves the
    // choice to other elements on the object.
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    // One above the default 0 of `ILayoutElement`, which `LayoutGroup` does not override. On an
    // object with both, a width set here wins over the group's total, and an unset one lets the
    // group's total through.
    int _layoutPriority = 1;
};

} // namespace engine::ui
