#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"
#include "foundation/reactive/Disposable.h"

namespace game {

/// The element a sticky scroll keeps in sight.
class StickyScrollElement : public engine::Component {
public:
    float Alpha() const;
    void SetAlpha(float alpha);
    /// From now on this element's size follows `t` every frame, until either goes.
    void AttachForSizeSetter(engine::ui::RectTransform* t);
    engine::ui::RectTransform* Rect() const { return _rect.Get(); }

    std::string_view TypeName() const override { return "StickyScrollElement"; }

protected:
    void Awake() override;
    void OnDestroy() override { attachSub.Dispose(); }

private:
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::RectTransform> _rect;
    foundation::Disposable attachSub;
};

/// Keeps the marked element of a scroll view in sight: while it sticks out, it turns
/// transparent and a copy of it is pinned to the edge where it left.
class StickyScrollController : public engine::Component {
public:
    enum Sides : std::int32_t { None = 0, Top = 1, Bot = 2, Left = 4, Right = 8 };

    static void Describe(auto& d) { d.Field("ignore_sides", &StickyScrollController::ignoreSides); }

    /// The marked element; the first read makes the pinned copy.
    StickyScrollElement* Element();
    StickyScrollElement* Clone() const { return clone.Get(); }
    void OnScrollValueChanged2(glm::vec2 value);
    void SetIgnoreSides(std::int32_t sides) { ignoreSides = sides; }

    static std::int32_t CountInsideCornersWithIgnore(const engine::ui::RectTransform& target,
                                                     const engine::ui::Rect& bounds, std::int32_t ignoreSides);
    static int CountInsideCorners(const engine::ui::RectTransform& target, const engine::ui::Rect& bounds);
    static std::string SideNames(std::int32_t sides);

    std::string_view TypeName() const override { return "StickyScrollController"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::ui::ScrollRect> scroll;
    engine::Handle<StickyScrollElement> element;
    engine::Handle<StickyScrollElement> clone;
    std::int32_t ignoreSides = None;
    bool _searched = false;
    engine::ui::UiEvent<glm::vec2>::ListenerId _listener = 0;
};

} // namespace game
