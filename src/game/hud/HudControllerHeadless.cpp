#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "game/net/records/ServerUser.h"
#include "game/hud/IHudController.h"

#include "game/ads/IAdvertisingController.h"
#include "game/ui/DropController.h"
#include "game/ui/SimpleItemDropAnimated.h"

namespace game {

namespace {
constexpr const char* TARGET_NAMES[] = {"Money1Panel", "Money2Panel", "Money3Panel", "OtherResourcesPanel",
                                        "LevelPanel"};
}

HudControllerHeadless::HudControllerHeadless(game::Locker* locker) : _locker(locker) {}

HudControllerHeadless::~HudControllerHeadless() = default;

void HudControllerHeadless::InitHud() {
    if (_inited) return;
    _inited = true;
    _dropController = std::make_unique<game::DropController>(*this);
    engine::Transform* layer = HudTopLayer();
    if (!layer) return;
    for (const char* name : TARGET_NAMES) {
        engine::GameObject& target = layer->GetGameObject().GetEngine().CreateObject(name, &layer->GetGameObject());
        target.AddComponent<engine::ui::RectTransform>();
        target.AddComponent<SimpleItemDropAnimated>();
        _targets.emplace_back(&target);
    }
}

void HudControllerHeadless::Free() {
    _inited = false;
    if (_dropController) _dropController->Free();
    _dropController.reset();
    for (auto& target : _targets) {
        if (engine::GameObject* o = target.Get(); o && !o->IsDestroying()) o->GetEngine().Destroy(*o);
    }
    _targets.clear();
}

void HudControllerHeadless::DropItemsFromScreenCenter(const std::vector<ItemCount>& items, bool needUp,
                                                      bool moneyPiles) {
    if (_dropController) _dropController->DropItems(items, glm::vec3(0.f), needUp, moneyPiles);
}

IItemDropAnimated* HudControllerHeadless::Target(std::size_t index) const {
    if (index >= _targets.size()) return nullptr;
    engine::GameObject* o = _targets[index].Get();
    return o ? o->GetComponent<SimpleItemDropAnimated>() : nullptr;
}

game::AdOfferIcon* HudControllerHeadless::OfferIcon() {
    if (!_offerIcon) _offerIcon = std::make_unique<game::AdOfferIcon>();
    return _offerIcon.get();
}

namespace {
/// The joystick of a HUD without one: the engine input's stick.
class InputStickController final : public IPlayerController {
public:
    float Horizontal() const override { return Axis().x; }
    float Vertical() const override { return Axis().y; }

private:
    static glm::vec2 Axis() {
        engine::Engine* engine = engine::Engine::Current();
        return engine ? engine->GetInput().Stick() : glm::vec2(0.f);
    }
};
} // namespace

IPlayerController* HudControllerHeadless::PlayerController() {
    if (!_playerController) _playerController = std::make_unique<InputStickController>();
    return _playerController.get();
}

void IHudController::HandlePlayerDeath() {
    ServerUser* user = Game::Instance() ? Game::ServerUser() : nullptr;
    if (!user) return;
    user->ToxicLevel.SetValue(0);
    user->ToxicZoneEntered = false;
}

} // namespace game
