#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
}

namespace game {

/// Keeps `target` at its aspect inside the own rectangle, anchored at `center`.
class ContentSizeScaler : public engine::Component, public engine::ui::IRectTransformListener {
public:
    static void Describe(auto& d) {
        d.Field("center", &ContentSizeScaler::center);
    }

    engine::Handle<engine::ui::RectTransform> target;
    glm::vec2 center{0.5f, 0.5f};

    void Validate();
    void Validate(engine::ui::RectTransform* t);
    void OnRectTransformDimensionsChange() override { Validate(); }
    std::string_view TypeName() const override { return "ContentSizeScaler"; }
};

/// Scales the own rectangle uniformly against `target` every frame: to cover it (fill)
/// or to fit inside it (fit).
class RectScalerToFill : public engine::Component {
public:
    engine::Handle<engine::ui::RectTransform> target;
    std::string_view TypeName() const override { return "RectScalerToFill"; }

protected:
    void Update() override;
};

class RectScalerToFit : public engine::Component {
public:
    engine::Handle<engine::ui::RectTransform> target;
    std::string_view TypeName() const override { return "RectScalerToFit"; }

protected:
    void Update() override;
};

/// Fills `_target` with the `_selfMax` zone while the own (minimum) zone still fits.
class RectScalerToFillWithMinZone : public engine::Component {
public:
    engine::Handle<engine::ui::RectTransform> _selfMax;
    engine::Handle<engine::ui::RectTransform> _target;
    std::string_view TypeName() const override { return "RectScalerToFillWithMinZone"; }

protected:
    void Update() override;
};

/// The uniform scales of the rect scalers; a ratio with a zero denominator counts as 0.
namespace RectScale {
float Fill(glm::vec2 own, glm::vec2 target);
float Fit(glm::vec2 own, glm::vec2 target);
float FillWithMinZone(glm::vec2 minZone, glm::vec2 maxZone, glm::vec2 target);
} // namespace RectScale

/// Re-parents the own rectangle under `parent` with fixed anchors, squared when asked.
class TextSmartAnchors : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("anchorToSquare", &TextSmartAnchors::anchorToSquare);
        d.Field("anchorMin", &TextSmartAnchors::anchorMin);
        d.Field("anchorMax", &TextSmartAnchors::anchorMax);
    }

    bool anchorToSquare = true;
    engine::Handle<engine::ui::RectTransform> parent;
    glm::vec2 anchorMin{0.f}, anchorMax{1.f};
    std::string_view TypeName() const override { return "TextSmartAnchors"; }

protected:
    void Update() override;
};

/// Rewrites anchors so that rectangles keep their place and stretch with their parent.
class ImageAnchorsScaler : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("includeSelf", &ImageAnchorsScaler::includeSelf);
    }

    bool includeSelf = false;

    void SetupAnchors();
    static void SetupRect(engine::ui::RectTransform& t);
    std::string_view TypeName() const override { return "ImageAnchorsScaler"; }
};

/// A layout element whose preferred sizes are capped by maximum values.
class LayoutElementWithMaxValuesNew : public engine::ui::LayoutElement {
public:
    static void Describe(auto& d) {
        d.Field("maxHeight", &LayoutElementWithMaxValuesNew::maxHeight);
        d.Field("maxWidth", &LayoutElementWithMaxValuesNew::maxWidth);
        d.Field("useMaxWidth", &LayoutElementWithMaxValuesNew::useMaxWidth);
        d.Field("useMaxHeight", &LayoutElementWithMaxValuesNew::useMaxHeight);
        d.Field("ignoreOnGettingPreferedSize", &LayoutElementWithMaxValuesNew::ignoreOnGettingPreferedSize);
    }

    float maxHeight = 0, maxWidth = 0;
    bool useMaxWidth = false, useMaxHeight = false;
    bool ignoreOnGettingPreferedSize = false;

    float PreferredHeight() const override;
    float PreferredWidth() const override;
    int LayoutPriority() const override;
    std::string_view TypeName() const override { return "LayoutElementWithMaxValuesNew"; }
};

/// The flow group the stuffer fills: cells of one size along the start axis, with
/// fixed rows or columns; its inverted order places the children last first.
class AutoFlowLayout : public engine::ui::GridLayoutGroup {
public:
    bool InvertOrder() const { return ReverseArrangement(); }
    void SetInvertOrder(bool invert) { SetReverseArrangement(invert); }
    std::string_view TypeName() const override { return "AutoFlowLayout"; }
};

/// Puts one item into each group of `layout`, in list order.
class AutoFlowLayoutStuffer : public engine::Component {
public:
    std::vector<engine::Handle<AutoFlowLayout>> layout;

    void ResetOrder() { _current = 0; }
    bool CanAdd() const { return _current < layout.size(); }
    /// A copy of `templateObject` under the next group; null past the last group (or
    /// when that group is gone).
    engine::GameObject* Add(const engine::GameObject& templateObject);
    std::size_t Current() const { return _current; }
    std::string_view TypeName() const override { return "AutoFlowLayoutStuffer"; }

private:
    std::size_t _current = 0;
};

} // namespace game
