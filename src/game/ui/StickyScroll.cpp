/*
 * Compares the marked element's world corners with the scroll view's world rectangle on scroll
 * events, and swaps the element for a pinned copy when it sticks out. Start hooks the scroll
 * event; the first call of Element finds the marked child, instantiates the copy and runs one
 * comparison at once. OnScrollValueChanged2 then shows exactly one of the two: the original
 * through its alpha, the copy through its active flag. A per-frame subscription in
 * StickyScrollElement keeps the copy's size equal to the original's.
 */
#include "game/ui/StickyScroll.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "foundation/log/LogSink.h"
#include "foundation/reactive/FramePump.h"
#include "game/ui/RendererExtensions.h"

namespace game {

void StickyScrollElement::Awake() {
    // The cast gives null on an object with a plain Transform; Rect() then returns null and the
    // controller does nothing.
    _rect = engine::Handle<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(&GetTransform()));
    engine::ui::CanvasGroup* group = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    canvasGroup = engine::Handle<engine::ui::CanvasGroup>(group);
}

float StickyScrollElement::Alpha() const {
    const engine::ui::CanvasGroup* group = canvasGroup.Get();
    return group ? group->Alpha() : 0.f;
}

void StickyScrollElement::SetAlpha(float alpha) {
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

// Replaces an earlier source, and a null `t` just stops the following. Both ends are held by
// handles, so the frame callback notices when either is gone and ends its own subscription.
void StickyScrollElement::AttachForSizeSetter(engine::ui::RectTransform* t) {
    attachSub.Dispose();
    if (!t) return;
    engine::Handle<engine::ui::RectTransform> source(t);
    engine::Handle<StickyScrollElement> self(this);
    auto follow = std::make_shared<foundation::Disposable>();
    std::weak_ptr<foundation::Disposable> weak = follow;  // the subscription must not own itself
    *follow = foundation::FramePump::Default().EveryFrame().Subscribe([source, self, weak](const long long&) {
        StickyScrollElement* me = self.Get();
        engine::ui::RectTransform* from = source.Get();
        engine::ui::RectTransform* to = me ? me->Rect() : nullptr;
        if (!from || !to) {
            if (auto f = weak.lock()) f->Dispose();
            return;
        }
        const glm::vec2 size = from->Size();
        to->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, size.x);
        to->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, size.y);
    });
    // This closure holds the strong reference to the subscription, which is what lets the weak one
    // in the callback lock while the attachment lasts.
    attachSub = foundation::Disposable::Create([follow] { follow->Dispose(); });
}

void StickyScrollController::Start() {
    scroll = engine::Handle<engine::ui::ScrollRect>(GetGameObject().GetComponent<engine::ui::ScrollRect>());
    if (engine::ui::ScrollRect* s = scroll.Get()) {
        engine::Handle<StickyScrollController> self(this);
        _listener = s->OnValueChanged().AddListener([self](glm::vec2 value) {
            if (StickyScrollController* c = self.Get()) c->OnScrollValueChanged2(value);
        });
    }
}

void StickyScrollController::OnDestroy() {
    if (engine::ui::ScrollRect* s = scroll.Get()) s->OnValueChanged().RemoveListener(_listener);
}

// Searches once: a failed search is remembered too, so a marked child added later is not found.
StickyScrollElement* StickyScrollController::Element() {
    if (_searched) return element.Get();
    // Set before the work below, because OnScrollValueChanged2 at the end calls Element again;
    // without the flag that call would make another copy.
    _searched = true;
    StickyScrollElement* found = GetGameObject().GetComponentInChildren<StickyScrollElement>(true);
    if (!found) return nullptr;
    element = engine::Handle<StickyScrollElement>(found);
    engine::GameObject& copy = GetEngine().Instantiate(found->GetGameObject(), &GetGameObject());
    engine::ui::LayoutElement* layout = copy.GetComponent<engine::ui::LayoutElement>();
    if (!layout) layout = &copy.AddComponent<engine::ui::LayoutElement>();
    // The copy is placed by hand on scrolling, so layout must leave it alone.
    layout->SetIgnoreLayout(true);
    StickyScrollElement* pinned = copy.GetComponent<StickyScrollElement>();
    clone = engine::Handle<StickyScrollElement>(pinned);
    if (pinned) pinned->AttachForSizeSetter(found->Rect());
    engine::ui::ScrollRect* s = scroll.Get();
    // The handles `element` and `clone` must be filled by now, as this call reads both. It gives
    // the copy its right state before the first scroll event.
    OnScrollValueChanged2(s ? s->NormalizedPosition() : glm::vec2(0.f));
    return found;
}

int StickyScrollController::CountInsideCorners(const engine::ui::RectTransform& target, const engine::ui::Rect& bounds) {
    int n = 0;
    // Contains adds 1 or 0 per corner; depth is dropped, so the test is flat in world x and y.
    for (const glm::vec3& c : target.GetWorldCorners()) n += bounds.Contains(glm::vec2(c.x, c.y));
    return n;
}

// Collects a bit for each side that some corner has passed, then clears the ignored ones. With
// bounds 0..100 on both axes and a target spanning x 80..120, y 10..30, the result is Right (8);
// with ignoreSides 8 it is None.
std::int32_t StickyScrollController::CountInsideCornersWithIgnore(const engine::ui::RectTransform& target,
                                                                  const engine::ui::Rect& bounds,
                                                                  std::int32_t ignoreSides) {
    std::int32_t sides = None;
    const glm::vec2 lo = bounds.Min();
    const glm::vec2 hi = bounds.Max();
    for (const glm::vec3& c : target.GetWorldCorners()) {
        // Strict comparisons: a corner exactly on the border still counts as inside.
        if (c.x > hi.x) sides |= Right;
        if (c.x < lo.x) sides |= Left;
        if (c.y > hi.y) sides |= Top;
        if (c.y < lo.y) sides |= Bot;
    }
    return sides & ~ignoreSides;
}

// Joins the set flags in the table's order, not by bit value: 9 (Top and Right) gives "Top,
// Right".
std::string StickyScrollController::SideNames(std::int32_t sides) {
    if (sides == None) return "None";
    std::string names;
    const std::pair<std::int32_t, const char*> all[] = {{Top, "Top"}, {Bot, "Bot"}, {Left, "Left"}, {Right, "Right"}};
    for (const auto& [flag, name] : all) {
        if (!(sides & flag)) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

void StickyScrollController::OnScrollValueChanged2(glm::vec2) {
    // Element goes before reading `clone`, since its first call is what creates the copy.
    StickyScrollElement* marked = Element();
    StickyScrollElement* pinned = clone.Get();
    engine::ui::ScrollRect* s = scroll.Get();
    auto* viewRect = s ? dynamic_cast<engine::ui::RectTransform*>(&s->GetTransform()) : nullptr;
    if (!marked || !marked->Rect() || !pinned || !pinned->Rect() || !viewRect) return;
    const engine::ui::Rect bounds = RendererExtensions::WorldRectReal(*viewRect);
    const std::int32_t sides = CountInsideCornersWithIgnore(*marked->Rect(), bounds, ignoreSides);
    // Every scroll event passes here: kept at debug level.
    foundation::LogSink::Debug("sides: " + SideNames(sides));
    // Only the alpha of the original changes; its object stays active, so its corners can go on
    // being measured.
    marked->SetAlpha(sides != None ? 0.f : 1.f);
    pinned->GetGameObject().SetActive(sides != None);
    if (sides == None) return;

    const bool right = sides & Right, left = sides & Left, top = sides & Top, bot = sides & Bot;
    // One side picks that edge; both or neither pick the middle. Right alone gives 1, Left alone
    // 0, and an element wider than the view, out on both sides, 0.5.
    const float px = right && !left ? 1.f : left && !right ? 0.f : 0.5f;
    const float py = top && !bot ? 1.f : bot && !top ? 0.f : 0.5f;
    engine::ui::RectTransform& rect = *pinned->Rect();
    rect.SetPivot(glm::vec2(px, py));
    rect.SetAnchors(glm::vec2(px, py), glm::vec2(px, py));
    // With pivot and anchors at the same point, a zero offset rests the copy's edge on the
    // parent's edge: Top alone gives (0.5, 1), the middle of the upper edge.
    rect.SetAnchoredPosition(glm::vec2(0.f));
    const bool horizontal = left || right, vertical = top || bot;
    // At a corner both axes are pinned. Otherwise the free axis takes the original's world
    // coordinate, so after leaving through the top the copy still moves sideways with it.
    if (horizontal && vertical) return;
    glm::vec3 position = rect.Position();
    const glm::vec3 follow = marked->Rect()->Position();
    if (!horizontal) position.x = follow.x;
    if (!vertical) position.y = follow.y;
    rect.SetPosition(position);
}

} // namespace game
