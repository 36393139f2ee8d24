#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "game/ads/partners/AdmobAdvertising.h"

namespace engine {
class Collider;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}

namespace game {

/// The panel of a window that shows the mobile ads partner's native advert. Its click
/// areas are registered with the SDK, so while other interface elements lie over it the
/// view switches its own colliders off: a tap on a covering button never counts as an
/// advert click. Main thread only.
class NativeAdView : public engine::Component {
public:
    /// Elements on this layer never cover the panel.
    static constexpr int NON_COVERING_LAYER = 8;

    engine::Handle<engine::ui::RectTransform> _targetRect;  // none: the view's own rectangle
    engine::Handle<engine::ui::Image> adIcon, adChoices;
    engine::Handle<engine::ui::Text> adHeadline, adCallToAction;
    engine::Handle<engine::ui::Text> adAdvertiser, adBodyText, sponsoredText;  // each optional

    static void Describe(auto& d) {
        d.Field("_targetRect", &NativeAdView::_targetRect);
        d.Field("adIcon", &NativeAdView::adIcon);
        d.Field("adChoices", &NativeAdView::adChoices);
        d.Field("adHeadline", &NativeAdView::adHeadline);
        d.Field("adCallToAction", &NativeAdView::adCallToAction);
        d.Field("adAdvertiser", &NativeAdView::adAdvertiser);
        d.Field("adBodyText", &NativeAdView::adBodyText);
        d.Field("sponsoredText", &NativeAdView::sponsoredText);
    }

    /// Fills and registers the view once; a later call changes nothing.
    void Init(NativeAdWrapper nativeAd);
    bool IsInited() const { return _inited; }
    /// The covering state last applied.
    bool LastOverlaps() const { return _lastOverlaps; }
    /// The four corners in world space, then the position: true at the first one covered.
    bool IsAnyCornerOverlappingUI(const engine::ui::RectTransform& rect) const;
    /// True when the front-most deciding interface element at the world point lies outside
    /// this view and off the non-covering layer.
    bool IsPointerOverUIObject(const glm::vec3& world) const;
    const std::vector<engine::Handle<engine::Collider>>& Colliders() const { return _colliders; }

    std::string_view TypeName() const override { return "NativeAdView"; }

protected:
    void Update() override;

private:
    std::vector<engine::Handle<engine::Collider>> _colliders;
    bool _inited = false;
    bool _lastOverlaps = false;
};

} // namespace game
