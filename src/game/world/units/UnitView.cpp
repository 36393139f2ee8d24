#include "game/world/units/UnitView.h"

#include <algorithm>

namespace game {

UnitView::UnitView() = default;

UnitView::~UnitView() = default;

void UnitView::AddHarpoon(HarpoonView* harpoon) {
    if (!harpoon || std::find(_harpoons.begin(), _harpoons.end(), harpoon) != _harpoons.end()) return;
    _harpoons.push_back(harpoon);
}

void UnitView::RemoveHarpoon(HarpoonView* harpoon) {
    auto it = std::find(_harpoons.begin(), _harpoons.end(), harpoon);
    if (it != _harpoons.end()) _harpoons.erase(it);
}

engine::Transform& UnitView::CatchBone() const {
    engine::Transform* bone = _catchBone.Get();
    return bone ? *bone : GetTransform();
}

engine::GameObject& UnitView::CurrentContent() const {
    engine::GameObject* content = _currentContent.Get();
    return content ? *content : GetGameObject();
}

void UnitView::Attack(float health) {
    if (IsDead || !(health > 0.f)) return;
    Health = std::max(0.f, Health - health);
    if (Health <= 0.f) IsDead = true;
}

void UnitView::Dispose() {
    _harpoons.clear();
    OnDead.TryResolve();
    MapObjectBase::Dispose();
}

void UnitView::OnDisable() {
    CharacterBase::OnDisable();
    _onDisabled.OnNext(this);
}

void UnitView::OnDestroy() {
    // Harpoons waiting on the unit's end must hear of it also without Dispose.
    OnDead.TryResolve();
    CharacterBase::OnDestroy();
}

} // namespace game
