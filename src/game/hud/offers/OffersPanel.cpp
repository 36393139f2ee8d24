/*
 * Keeps the offer icons of a HUD panel: which ones it holds, their order and parent, and when the
 * panel is on or faded. Add and OnOfferFinish change All and then call CheckButtons, which
 * refreshes the group and switches the panel by whether live icons remain. UpdateIconsParent sorts
 * All and places the icons from it, so the order in All decides the order on screen. Show and Hide
 * fade the canvas group through one shared _tween.
 */
#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/hud/offers/Offers.h"

namespace game {

namespace {

std::int32_t SortIndexOf(const engine::Handle<OfferIconBase>& icon) {
    const OfferIconBase* alive = icon.Get();
    return alive && alive->Data() ? alive->Data()->SortIndex() : 0;
}

bool Hides(const OfferIconBase* icon) { return icon && icon->Data() && icon->Data()->HideFromPanel(); }

} // namespace

void OffersPanel::Awake() {
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.f);
    GetGameObject().SetActive(false);
}

void OffersPanel::OnDestroy() {
    All.clear();
    _tween.Kill(false);
}

void OffersPanel::Add(OfferIconBase& offerIcon) {
    offerIcon.OnAdd(*this);
    All.emplace_back(&offerIcon);
    UpdateIconsParent();
    CheckButtons();
}

// Takes the icon out of both lists before OnRemove and the destruction, so code that reads the
// panel from there no longer finds it. An icon in neither list is left untouched.
void OffersPanel::OnOfferFinish(OfferIconBase& offerIcon) {
    auto it = std::find_if(All.begin(), All.end(), [&](const auto& h) { return h.Get() == &offerIcon; });
    const bool inAll = it != All.end();
    if (inAll) All.erase(it);
    const IOfferData* data = offerIcon.Data();
    auto load = std::find(ToLoadList.begin(), ToLoadList.end(), data);
    // Null data is ruled out so that it can't match an empty entry and erase it.
    const bool inLoad = data && load != ToLoadList.end();
    if (inLoad) ToLoadList.erase(load);
    if (!inAll && !inLoad) return;
    offerIcon.OnRemove(*this);
    if (!offerIcon.GetGameObject().IsDestroying()) GetEngine().DestroyImmediate(offerIcon.GetGameObject());
    CheckButtons();
}

OfferIconBase* OffersPanel::GetIconByData(const IOfferData* data) const {
    for (const auto& h : All)
        if (OfferIconBase* icon = h.Get(); icon && icon->Data() == data) return icon;
    return nullptr;
}

bool OffersPanel::AlreadyAddToLoad(const IOfferData* data) const {
    return std::find(ToLoadList.begin(), ToLoadList.end(), data) != ToLoadList.end();
}

void OffersPanel::RemoveFromLoad(const IOfferData* data) {
    auto it = std::find(ToLoadList.begin(), ToLoadList.end(), data);
    if (it != ToLoadList.end()) ToLoadList.erase(it);
}

std::vector<OfferIconBase*> OffersPanel::Icons() const {
    std::vector<OfferIconBase*> out;
    for (const auto& h : All)
        if (OfferIconBase* icon = h.Get()) out.push_back(icon);
    return out;
}

int OffersPanel::GetIconsCount() const {
    int shown = 0;
    bool grouped = false;
    // Icons that hide share one place: three plain icons and two hiding ones count as 4.
    for (OfferIconBase* icon : Icons()) {
        if (Hides(icon)) grouped = true;
        else ++shown;
    }
    return shown + (grouped ? 1 : 0);
}

void OffersPanel::SortIcons() {
    // Stable, so icons with equal indexes keep the order they had in All.
    std::stable_sort(All.begin(), All.end(), [](const auto& a, const auto& b) { return SortIndexOf(a) < SortIndexOf(b); });
}

void OffersPanel::UpdateIconsParent() {
    SortIcons();
    engine::ui::RectTransform* content = ScrollContent.Get();
    if (content && (PanelType() == OffersPanelType::Left || PanelType() == OffersPanelType::Right)) {
        const float scale = Game::IsTablet() ? 0.8f : 0.9f;
        content->GetTransform().SetLocalScale({scale, scale, 0.f});
    }
    IconsGroupBase* group = offersGroup.Get();
    int hidden = 0;
    if (group)
        for (OfferIconBase* icon : Icons())
            if (Hides(icon)) ++hidden;
    if (!content) return;
    for (OfferIconBase* icon : Icons()) {
        engine::GameObject& object = icon->GetGameObject();
        // The group takes hiding icons from two upwards; a single one goes into the content like a
        // plain icon.
        if (group && hidden > 1 && Hides(icon)) group->AddContent(object);
        else object.SetParent(&content->GetGameObject(), false);
        object.GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
        object.GetTransform().SetLocalScale({1.f, 1.f, 1.f});
        // Icons are visited in ascending order, so flagged ones end up reversed at the front: with
        // indexes 1, 2, 3 in the content and 2 and 3 flagged, it reads 3, 2, 1.
        if (icon->AddAsFirstSibling()) object.SetAsFirstSibling();
        else object.SetAsLastSibling();
    }
}

void OffersPanel::CheckButtons() {
    if (IconsGroupBase* group = offersGroup.Get()) {
        // When one of two grouped icons finishes, the other no longer passes the hidden > 1 test,
        // and this call moves it back to the content.
        if (group->IconsCount() <= 1) UpdateIconsParent();
        group->UpdateVisual();
    }
    SetActive(!Icons().empty());
}

void OffersPanel::SetActive(bool state) {
    if (!GetGameObject().IsDestroying()) GetGameObject().SetActive(state);
}

void OffersPanel::FadeTo(float alpha, std::function<void()> onComplete) {
    // The earlier fade ends first, or two tweens would drive the same alpha.
    _tween.Kill(false);
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    // With nothing to fade, the completion runs at once, so Hide still switches the panel off.
    if (!group) {
        if (onComplete) onComplete();
        return;
    }
    engine::Handle<engine::ui::CanvasGroup> handle(group);
    _tween = foundation::TweenEngine::Default()
                 .To<float>([handle] { return handle.Get() ? handle.Get()->Alpha() : 0.f; },
                            [handle](const float& a) {
                                if (engine::ui::CanvasGroup* g = handle.Get()) g->SetAlpha(a);
                            },
                            alpha, FADE_TIME)
                 .SetLink(group->GetGameObject().Lifetime());
    if (onComplete) _tween.OnComplete(std::move(onComplete));
}

void OffersPanel::Show(bool needVisibleUnlock) {
    // After Hide(true), Show(false) returns here, while Show(true) clears the lock and fades in.
    // Hide(false) leaves the lock as it was.
    if (needVisibleUnlock) visibleLock = false;
    else if (visibleLock) return;
    // An empty panel stays off: only holding icons switches it on.
    SetActive(!Icons().empty());
    FadeTo(1.f, {});
}

void OffersPanel::Hide(bool needVisibleLock) {
    if (needVisibleLock) visibleLock = true;
    engine::Handle<OffersPanel> self(this);
    FadeTo(0.f, [self] {
        if (OffersPanel* panel = self.Get()) panel->SetActive(false);
    });
}

} // namespace game
