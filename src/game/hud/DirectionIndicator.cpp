#include "game/hud/DirectionIndicator.h"

#include <algorithm>

#include "game/world/units/UnitView.h"

namespace game {

void QuestsIndicatorsController::OnUnitCreated(UnitView* unit) {
    if (!unit) return;
    // Destroyed units never say they died: drop them here so the list stays small.
    std::erase_if(_units, [unit](const engine::Handle<UnitView>& h) { return !h.IsValid() || h.Get() == unit; });
    _units.emplace_back(unit);
}

void QuestsIndicatorsController::OnUnitDied(UnitView* unit) {
    std::erase_if(_units, [unit](const engine::Handle<UnitView>& h) { return !h.IsValid() || h.Get() == unit; });
}

std::vector<UnitView*> QuestsIndicatorsController::Units() const {
    std::vector<UnitView*> out;
    for (const engine::Handle<UnitView>& h : _units)
        if (UnitView* u = h.Get()) out.push_back(u);
    return out;
}

} // namespace game
