/*
 * Fits, scales and anchors rectangles against one another, and deals items out to layout groups.
 * The rect scalers and the text anchoring recompute in Update, so values written elsewhere last
 * only until the next one. The aspect keeper reacts to size changes of its own rectangle or to
 * Validate. Where the own rectangle or a target is missing, the step is skipped.
 */
#include "game/ui/effects/LayoutHelpers.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
float Ratio(float a, float b) { return b != 0.f ? a / b : 0.f; }
engine::ui::RectTransform* OwnRect(const engine::Component& c) {
    return dynamic_cast<engine::ui::RectTransform*>(&c.GetTransform());
}
void SetUniformScale(engine::Transform& t, float s) { t.SetLocalScale({s, s, 1.f}); }
} // namespace

// ---- ContentSizeScaler ----

void ContentSizeScaler::Validate(engine::ui::RectTransform* t) {
    target = t;
    Validate();
}

void ContentSizeScaler::Validate() {
    engine::ui::RectTransform* t = target.Get();
    engine::ui::RectTransform* own = OwnRect(*this);
    if (!t || !own) return;
    // With both anchors on one point the size delta set below is the full size.
    t->SetAnchors(center, center);
    t->SetPivot(center);
    const glm::vec2 size = t->Size();
    if (size.x == 0.f || size.y == 0.f) return;
    const float aspect = size.x / size.y;
    const glm::vec2 room = own->Size();
    // Starts from the full height and falls back to the full width. A target of 300 by 100 in a
    // room of 200 by 200 first gets 600 by 200, which is too wide, so it ends at 200 by 66.7.
    float height = room.y;
    float width = height * aspect;
    if (width > room.x) {
        width = room.x;
        height = width / aspect;
    }
    t->SetSizeDelta({width, height});
}

// ---- rect scalers ----

float RectScale::Fill(glm::vec2 own, glm::vec2 target) {
    // Own 100 by 50 against a target of 200 by 200 gives ratios 2 and 4: Fill takes 4 and covers
    // the target, Fit takes 2 and stays inside it.
    return std::max(Ratio(target.x, own.x), Ratio(target.y, own.y));
}
float RectScale::Fit(glm::vec2 own, glm::vec2 target) {
    return std::min(Ratio(target.x, own.x), Ratio(target.y, own.y));
}
float RectScale::FillWithMinZone(glm::vec2 minZone, glm::vec2 maxZone, glm::vec2 target) {
    return std::max(Fill(maxZone, target), Fit(minZone, target));
}

void RectScalerToFill::Update() {
    engine::ui::RectTransform* own = OwnRect(*this);
    if (own && target) SetUniformScale(*own, RectScale::Fill(own->Size(), target->Size()));
}

void RectScalerToFit::Update() {
    engine::ui::RectTransform* own = OwnRect(*this);
    if (own && target) SetUniformScale(*own, RectScale::Fit(own->Size(), target->Size()));
}

void RectScalerToFillWithMinZone::Update() {
    engine::ui::RectTransform* own = OwnRect(*this);
    if (own && _selfMax && _target)
        SetUniformScale(*own, RectScale::FillWithMinZone(own->Size(), _selfMax->Size(), _target->Size()));
}

// ---- TextSmartAnchors ----

void TextSmartAnchors::Update() {
    engine::ui::RectTransform* p = parent.Get();
    engine::ui::RectTransform* own = OwnRect(*this);
    if (!p || !own) return;
    if (own->Parent() != p) own->SetParent(p, false);
    own->SetLocalScale({1.f, 1.f, 1.f});
    own->SetAnchors(anchorMin, anchorMax);
    own->SetAnchoredPosition({0.f, 0.f});
    own->SetSizeDelta({0.f, 0.f});
    if (!anchorToSquare) return;
    const glm::vec2 size = p->Size();
    // The same offset on both corners moves the rectangle without resizing it. In a 300 by 100
    // parent d is 100, so a centre at 150 shifts to 50, the middle of the left-hand square; a tall
    // parent shifts it down instead.
    const float d = (size.x - size.y) / 2.f;
    const glm::vec2 offset = d > 0.f ? glm::vec2(-d, 0.f) : glm::vec2(0.f, d);
    own->SetOffsetMin(offset);
    own->SetOffsetMax(offset);
}

// ---- ImageAnchorsScaler ----

void ImageAnchorsScaler::SetupAnchors() {
    std::vector<engine::ui::RectTransform*> rects;
    GetGameObject().ForEachInTree([&](engine::GameObject& go) {
        if (&go == &GetGameObject() && !includeSelf) return;
        if (auto* r = dynamic_cast<engine::ui::RectTransform*>(&go.GetTransform())) rects.push_back(r);
    });
    for (engine::ui::RectTransform* r : rects) SetupRect(*r);
}

void ImageAnchorsScaler::SetupRect(engine::ui::RectTransform& t) {
    auto* parent = dynamic_cast<engine::ui::RectTransform*>(t.Parent());
    if (!parent) return;
    const engine::ui::Rect pr = parent->GetRect();
    if (pr.width == 0.f || pr.height == 0.f) return;
    const engine::ui::Rect r = t.GetRect();
    const glm::vec3 l = t.LocalPosition();
    // Rect edges are relative to the pivot, so the local position brings them into the parent's
    // space. Parent from -100 to 100, child from -25 to 25 at local x 50: the anchors become 0.625
    // and 0.875. Zero offsets then put the edges exactly on the anchors.
    const glm::vec2 min{(r.x + l.x - pr.x) / pr.width, (r.y + l.y - pr.y) / pr.height};
    const glm::vec2 max{1.f - (pr.Max().x - (r.Max().x + l.x)) / pr.width,
                        1.f - (pr.Max().y - (r.Max().y + l.y)) / pr.height};
    t.SetAnchors(min, max);
    t.SetOffsetMin({0.f, 0.f});
    t.SetOffsetMax({0.f, 0.f});
}

// ---- LayoutElementWithMaxValuesNew ----

float LayoutElementWithMaxValuesNew::PreferredHeight() const {
    const float stored = LayoutElement::PreferredHeight();
    // A negative stored height also yields the cap, so -1 with a maxHeight of 80 gives 80. The
    // width passes a negative value through.
    if (useMaxHeight && (stored > maxHeight || stored < 0.f)) return maxHeight;
    return stored;
}

float LayoutElementWithMaxValuesNew::PreferredWidth() const {
    const float stored = LayoutElement::PreferredWidth();
    if (useMaxWidth && stored > maxWidth) return maxWidth;
    return stored;
}

int LayoutElementWithMaxValuesNew::LayoutPriority() const {
    return ignoreOnGettingPreferedSize ? -1 : LayoutElement::LayoutPriority();
}

// ---- AutoFlowLayoutStuffer ----

engine::GameObject* AutoFlowLayoutStuffer::Add(const engine::GameObject& templateObject) {
    // The index moves on only after a group is found. With two live groups the calls fill the
    // first, then the second, then return null until ResetOrder.
    if (!CanAdd()) return nullptr;
    AutoFlowLayout* group = layout[_current].Get();
    if (!group) return nullptr;
    ++_current;
    return &GetEngine().Instantiate(templateObject, &group->GetGameObject());
}

} // namespace game
