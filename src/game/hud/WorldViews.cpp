#include "game/hud/WorldViews.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/data/static/tables/Units.h"

namespace game {

void MapIconView::FaceCamera() {
    engine::Camera* camera = Game::Instance() ? Game::MainCamera() : engine::Camera::Main();
    if (!camera) return;
    engine::Transform& self = GetTransform();
    const engine::Transform& eye = camera->GetTransform();
    // Unchanged poses are not written: a write marks the icon's whole subtree changed.
    const glm::quat rotation = eye.Rotation();
    if (self.Rotation() != rotation) self.SetRotation(rotation);
    if (!_disableScaleChanging) {
        const glm::vec3 scale(glm::length(eye.Position() - self.Position()) / SCALE_DISTANCE);
        if (self.LocalScale() != scale) self.SetLocalScale(scale);
    }
}

void MapZoneLockText::Init(const Zone* zone) {
    _zone = zone;
    engine::ui::Text* text = _text.Get();
    if (!text || !zone) return;
    text->SetText(Game::Localize("zone_need_level", {std::to_string(zone->NeedLevel)}));
}

void EventItemCounter::Initialize(std::int32_t stageIndex) {
    if (_initialized) return;
    _initialized = true;
    _stageIndex = stageIndex;
}

} // namespace game
