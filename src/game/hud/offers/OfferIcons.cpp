/*
 * Fills a HUD offer icon from its data, answers taps and plays the reward drop that ends in a
 * shake. SetData stores the data and draws it at once; OnTimer redraws the time text and alarm
 * later. A tap does nothing until OnAdd has given the icon its panel. ShowDrop staggers calls to
 * CreateAndShowDrop, which flies a drop onto a temporary copy of the icon and then runs
 * ShakeAnimation on that copy.
 */
#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/hud/IHudController.h"
#include "game/hud/offers/Offers.h"
#include "game/ui/DropController.h"

namespace game {

glm::vec3 OfferIconBase::GetPositionGlobal() const { return GetTransform().Position(); }

void OfferIconBase::SetData(IOfferData& data) {
    _data = &data;
    OnTimer();
    // SetData can run again with other data. The listener reads _data at the moment of the tap, so
    // one binding is enough; a second would make one tap call OnClick twice.
    if (BasicButton* b = button.Get(); b && !_clickBound) {
        _clickBound = true;
        engine::Handle<OfferIconBase> self(this);
        b->onClick().AddListener([self] {
            if (OfferIconBase* icon = self.Get()) icon->OnClick();
        });
    }
}

void OfferIconBase::OnTimer() {
    if (!_data) return;
    if (engine::ui::Text* text = timeText.Get()) text->SetText(_data->TimeLeftString());
    UpdateAlarm();
}

void OfferIconBase::UpdateAlarm() {
    if (engine::GameObject* alarm = alarmPanel.Get()) alarm->SetActive(NeedShowAlarm());
}

void OfferIconBase::OnAdd(OffersPanel& newPanel) {
    _panel = &newPanel;
    if (OffersController* controller = OffersController::Current()) controller->TriggerEventOnAdd(_data);
    if (_data) _data->OnAdd();
}

void OfferIconBase::OnRemove(OffersPanel&) {
    // After DropData the pointer is null: the event then carries null and the data's own hook
    // below is skipped.
    if (OffersController* controller = OffersController::Current()) controller->TriggerEventOnRemove(_data);
    if (_data) _data->OnRemove();
}

void OfferIconBase::OnDestroy() { _shakeTween.Kill(false); }

void OfferIconBase::OnClick() {
    OffersPanel* panel = _panel.Get();
    if (!panel || !_data) return;
    // A missing group or one of another kind gives null here, and the tap goes to the controller,
    // as it does when the group holds a single icon.
    auto* group = dynamic_cast<ActionsGroup*>(panel->offersGroup.Get());
    if (group && _data->IsGroup() && group->GetOfferIcons().size() > 1) {
        group->OnClick(this);
        return;
    }
    if (OffersController* controller = OffersController::Current()) controller->OnIconClick(_data, true);
}

foundation::Promise<void> OfferIconBase::ShowDrop(int levelDifficultyMultiplier,
                                                  std::function<void(engine::GameObject&)> initAction) {
    if (!dropTemplate.Get()) return foundation::Promise<void>::Resolved();
    std::vector<foundation::Promise<void>> drops;
    engine::Handle<OfferIconBase> self(this);
    // Flight i starts after 0.1 * i seconds: a multiplier of 3 gives waits of 0, 0.1 and 0.2 s.
    // Zero or less starts none.
    for (int i = 0; i < levelDifficultyMultiplier; ++i) {
        foundation::Promise<void> done;
        foundation::Tween wait = foundation::TweenEngine::Default().Float(0.f, 1.f, 0.1f * static_cast<float>(i), [](float) {});
        wait.SetLink(GetGameObject().Lifetime());
        wait.OnComplete([self, initAction, done]() mutable {
            OfferIconBase* icon = self.Get();
            if (!icon) {
                done.TryResolve();
                return;
            }
            icon->CreateAndShowDrop(initAction).Finally([done]() mutable { done.TryResolve(); });
        });
        // A wait killed along with its object must still settle its promise, or All would stay
        // pending.
        wait.OnKill([done]() mutable { done.TryResolve(); });
        drops.push_back(done);
    }
    return foundation::Promise<void>::All(drops);
}

foundation::Promise<void> OfferIconBase::CreateAndShowDrop(std::function<void(engine::GameObject&)> initAction) {
    if (!Game::Instance() || !Game::Instance()->IsLoaded.Value()) return foundation::Promise<void>::Resolved();
    engine::Transform* top = Game::HUD().HudTopLayer();
    engine::GameObject* templ = dropTemplate.Get();
    if (!top || !templ) return foundation::Promise<void>::Resolved();
    engine::GameObject& copy = GetEngine().Instantiate(GetGameObject(), &top->GetGameObject());
    copy.GetTransform().SetPosition(GetTransform().Position());
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.f);
    engine::GameObject& drop = GetEngine().Instantiate(*templ, &copy);
    drop.SetActive(true);
    if (initAction) initAction(drop);
    const glm::vec3 from = dropStart.Get() ? dropStart.Get()->GetTransform().Position() : GetTransform().Position();
    const glm::vec3 to = copy.GetTransform().Position();
    foundation::Promise<void> done;
    engine::Handle<engine::GameObject> copyHandle(&copy);
    engine::Handle<OfferIconBase> self(this);
    // Shared by both endings below, with and without a shake. It holds handles because the icon or
    // the copy may be destroyed during the flight.
    auto restore = [copyHandle, self] {
        if (OfferIconBase* icon = self.Get())
            if (engine::ui::CanvasGroup* group = icon->canvasGroup.Get()) group->SetAlpha(1.f);
        if (engine::GameObject* c = copyHandle.Get(); c && !c->IsDestroying()) c->GetEngine().Destroy(*c);
    };
    DropController* drops = Game::HUD().DropController();
    foundation::Promise<void> flight = drops ? drops->DropClip(drop, from, to, false) : foundation::Promise<void>::Resolved();
    flight.Finally([copyHandle, restore, done]() mutable {
        engine::GameObject* c = copyHandle.Get();
        auto* shaken = c && !c->IsDestroying() ? c->GetComponent<OfferIconBase>() : nullptr;
        if (!shaken) {
            restore();
            done.TryResolve();
            return;
        }
        shaken->ShakeAnimation().Finally([restore, done]() mutable {
            restore();
            done.TryResolve();
        });
    });
    return done;
}

foundation::Promise<void> OfferIconBase::ShakeAnimation() {
    // A new shake replaces the running one, so two tweens never write the same scale.
    _shakeTween.Kill(false);
    engine::Handle<engine::Transform> t(&GetTransform());
    const glm::vec3 steps[] = {{0.95f, 1.01f, 1.f}, {1.05f, 0.9f, 1.f}, {0.95f, 1.01f, 1.f}, {1.f, 1.f, 1.f}};
    const glm::vec3 start = GetTransform().LocalScale();
    foundation::Promise<void> done;
    engine::Handle<OfferIconBase> self(this);
    _shakeTween = foundation::TweenEngine::Default().Float(0.f, 4.f, 0.2f, [t, steps, start](float u) {
        engine::Transform* tr = t.Get();
        if (!tr) return;
        // The whole part of u picks the segment and the fraction is the way through it. At u = 1.5
        // the scale is halfway from steps[0] to steps[1], so x is 1.0 and y 0.955. At u = 4 the
        // step is held at 3 and the fraction is 1, which ends on scale 1 whatever the start was.
        const int step = std::min(3, static_cast<int>(u));
        const glm::vec3 a = step == 0 ? start : steps[step - 1];
        tr->SetLocalScale(a + (steps[step] - a) * std::min(1.f, u - static_cast<float>(step)));
    });
    _shakeTween.SetLink(GetGameObject().Lifetime());
    _shakeTween.OnComplete([self]() {
        if (OfferIconBase* icon = self.Get()) icon->_shakeTween = {};
    });
    _shakeTween.OnKill([done]() mutable { done.TryResolve(); });
    return done;
}

void SoftUpdateIcon::SetData(IOfferData& data) {
    OfferIconBase::SetData(data);
    if (engine::ui::Text* text = timeText.Get()) text->SetText(Game::Localize("update_icon"));
    // The base reaches UpdateAlarm through OnTimer, which this class overrides with an empty body
    // to keep the caption from being replaced by a countdown, so the alarm is set here.
    UpdateAlarm();
}

} // namespace game
