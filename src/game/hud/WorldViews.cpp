/*
 * Poses and feeds the labels that float over the world. Icons copy the main camera's rotation in
 * their frame step, zone labels add a delayed distance test with a fade, experience labels run a
 * chain of growing, waiting and being destroyed, and the event counter mirrors figures of the
 * events controller. A zone label does nothing until Init has given it a zone, and the counter
 * takes its stage from Initialize, with two event subscriptions refreshing it while it is enabled.
 */
#include "game/hud/WorldViews.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/static/tables/Units.h"
#include "game/player/EventsController.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/units/WorldRandom.h"
#include "game/world/zones/MapObjectZone.h"

namespace game {

void MapIconView::FaceMainCamera(engine::Transform& self, bool keepScale) {
    engine::Camera* camera = Game::Instance() ? Game::MainCamera() : engine::Camera::Main();
    if (!camera) return;
    const engine::Transform& eye = camera->GetTransform();
    // Unchanged poses are not written: a write marks the icon's whole subtree changed.
    const glm::quat rotation = eye.Rotation();
    if (self.Rotation() != rotation) self.SetRotation(rotation);
    // The scale is the distance over 350: an icon 700 units away gets 2 and one 175 units away
    // gets 0.5, which evens out the perspective.
    if (!keepScale) {
        const glm::vec3 scale(glm::length(eye.Position() - self.Position()) / SCALE_DISTANCE);
        if (self.LocalScale() != scale) self.SetLocalScale(scale);
    }
}

// OnEnable and LateUpdate both arrive here through the virtual call, so an override replaces the
// whole step and must call this one itself to be posed.
void MapIconView::FaceCamera() { FaceMainCamera(GetTransform(), _disableScaleChanging); }

void MapZoneLockText::Init(MapObjectZone& zone) {
    _zone = &zone;
    if (engine::ui::Text* text = _text.Get()) {
        const game::Zone* data = zone.Data();
        text->SetText(Game::Localize("need_level", {std::to_string(data ? data->NeedLevel : 0)}));
    }
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.f);
    _isVisible = false;
    _playerDelayChecker.Delay = WorldRandom().Range(MIN_DELAY, MAX_DELAY);
}

MapObjectZone* MapZoneLockText::Zone() const { return _zone.Get(); }

void MapZoneLockText::FaceCamera() {
    MapObjectZone* zone = _zone.Get();
    MapBase* map = zone ? zone->Map() : nullptr;
    if (!map || !map->Inited()) return;
    // The pose follows the camera in each step, while the distance test below waits for its delay.
    MapIconView::FaceCamera();
    if (!_playerDelayChecker.Check()) return;
    PlayerView* player = map->Player();
    if (!player) return;
    const glm::vec3 d = GetTransform().Position() - player->GetTransform().Position();
    // Squares are compared to spare the root: an offset of (30, 0, 30) gives 1800 and shows the
    // label, (40, 0, 30) gives 2500 and hides it.
    const bool visible = glm::dot(d, d) < VISIBLE_SQR_DISTANCE;
    if (visible == _isVisible) return;
    // Stored before the canvas group is looked up, so IsVisible tells nearness even with no group
    // to fade.
    _isVisible = visible;
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    engine::Handle<engine::ui::CanvasGroup> handle(group);
    foundation::TweenEngine::Default()
        .Float(group->Alpha(), visible ? 1.f : 0.f, FADE_TIME,
               [handle](float a) {
                   if (engine::ui::CanvasGroup* g = handle.Get()) g->SetAlpha(a);
               })
        .SetLink(Lifetime());
}

XPIconView* XPIconView::Show(const glm::vec3& position, float value, engine::GameObject* parent) {
    engine::Engine* engine = engine::Engine::Current();
    BasePrefabs* prefabs = Game::Instance() ? Game::FindBasePrefabs() : nullptr;
    if (!engine || !prefabs || prefabs->XPIconTemplate.empty()) return nullptr;
    std::string error;
    const engine::Template* original = engine->LoadTemplate(prefabs->XPIconTemplate, &error);
    if (!original) {
        GameLogger::warning("[XPIconView] " + error);
        return nullptr;
    }
    engine::GameObject* copy = engine->Instantiate(*original, parent);
    XPIconView* view = copy ? copy->GetComponent<XPIconView>() : nullptr;
    // A copy without the view component is destroyed again, so a failed call leaves no stray
    // object in the scene.
    if (!view) {
        if (copy) engine->Destroy(*copy);
        return nullptr;
    }
    if (engine::ui::Text* text = view->_text.Get()) text->SetText("+" + TextFormatting::ToKiloFormat(value));
    engine::Transform& transform = copy->GetTransform();
    transform.SetPosition(position);
    transform.SetLocalScale(glm::vec3(0.f));
    // Aiming at a point one forward step from the label makes it parallel to the view direction
    // instead of turning it towards the camera's position. This is done once, so the label does
    // not follow later camera turns.
    if (engine::Camera* camera = Game::MainCamera()) transform.LookAt(position + camera->GetTransform().Forward());
    engine::Handle<engine::GameObject> handle(copy);
    // Growing and staying take 0.5 seconds each. The growth is linked to the copy's lifetime; the
    // delayed call is not, so it checks through the handle that the copy still exists and is not
    // already being destroyed.
    engine::DOScale(transform, 1.f, SCALE_TIME).SetLink(copy->Lifetime()).OnComplete([handle] {
        foundation::TweenEngine::Default().DelayedCall(STAY_TIME, [handle] {
            if (engine::GameObject* o = handle.Get(); o && !o->IsDestroying()) o->GetEngine().Destroy(*o);
        }, false);
    });
    return view;
}

void EventItemCounter::Initialize(std::int32_t stageIndex) {
    if (_initialized) return;
    _initialized = true;
    _stageIndex = stageIndex;
    engine::Handle<EventItemCounter> self(this);
    if (BasicButton* bank = _bankButton.Get())
        bank->SetOnClick([self] {
            if (EventItemCounter* counter = self.Get()) counter->ShowBankWindow();
        });
    UpdateView();
}

float EventItemCounter::Requirement() const { return _slider.Get() ? _slider.Get()->MaxValue() : -1.f; }

void EventItemCounter::UpdateView() {
    EventsController* events = Game::Instance() ? dynamic_cast<EventsController*>(&Game::EventsController()) : nullptr;
    const bool current = events && events->CurrentEvent;
    if (GetGameObject().ActiveSelf() != current) GetGameObject().SetActive(current);
    if (!current) return;
    const float amount = events->GetEventItemsAmount(-1);
    const float requirement = events->GetStageRequirements(_stageIndex);
    if (ItemCountView* view = _itemCountView.Get()) {
        if (const Item* item = events->GetEventItem(-1)) view->SetItemCount(ItemCount(item->Id, amount));
        if (!_showTotalItemsAmount) view->SetCount2(requirement);
    }
    if (engine::ui::Slider* slider = _slider.Get()) {
        // The maximum goes first, so an amount of 300 under a new requirement of 500 is not held
        // against an older maximum of 100.
        slider->SetMaxValue(requirement);
        slider->SetValue(amount);
    }
}

void EventItemCounter::ShowBankWindow() {
    EventsController* events = Game::Instance() ? dynamic_cast<EventsController*>(&Game::EventsController()) : nullptr;
    if (events) events->ShowBankWindow();
}

void EventItemCounter::OnEnable() {
    EventsController* events = Game::Instance() ? dynamic_cast<EventsController*>(&Game::EventsController()) : nullptr;
    if (!events) return;
    engine::Handle<EventItemCounter> self(this);
    // Earlier subscriptions are dropped first, so enabling twice does not refresh the counter
    // twice per event.
    _received.Dispose();
    _rewarded.Dispose();
    _received = events->OnEventItemReceived().Subscribe([self](const float&) {
        if (EventItemCounter* counter = self.Get()) counter->UpdateView();
    });
    _rewarded = events->OnStageRewardReceived().Subscribe([self](const foundation::Unit&) {
        if (EventItemCounter* counter = self.Get()) counter->UpdateView();
    });
    // Before Initialize the stage index is still its default, so the first refresh is left to
    // Initialize.
    if (_initialized) UpdateView();
}

void EventItemCounter::OnDisable() {
    _received.Dispose();
    _rewarded.Dispose();
}

} // namespace game
