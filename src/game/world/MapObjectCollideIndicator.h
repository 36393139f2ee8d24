#pragma once

#include <cmath>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

/// Keeps the indicator disc at the size of the trigger it shows, also after an upgrade
/// changes the trigger's radius.
class MapObjectCollideIndicator : public engine::Component {
public:
    engine::Handle<engine::Collider> _collider;

    static void Describe(auto& d) { d.Field("_collider", &MapObjectCollideIndicator::_collider); }
    std::string_view TypeName() const override { return "MapObjectCollideIndicator"; }

protected:
    void Update() override {
        engine::Collider* collider = _collider.Get();
        if (!collider) return;
        const float r = collider->Radius();
        engine::Transform& t = GetTransform();
        if (std::abs(r - t.LocalScale().x) > 0.01f) t.SetLocalScale({r, r, r});
    }
};

} // namespace game
