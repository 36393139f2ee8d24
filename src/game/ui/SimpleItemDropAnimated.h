/*
 * Holds the rest scale and the running wobble of a flight target, so that a new landing or the
 * object's destruction can kill the wobble and IsPlaying can report on it.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "foundation/tween/Tween.h"
#include "game/ui/IItemDropAnimated.h"

namespace game {

/// A ready-made flight target: squashes briefly when a flight lands.
class SimpleItemDropAnimated : public engine::Component, public IItemDropAnimated {
public:
    void OnItemDropArrival() override;
    glm::vec3 GetPositionGlobal() const override;
    bool IsPlaying() const { return _sequence.IsActive(); }

    std::string_view TypeName() const override { return "SimpleItemDropAnimated"; }

protected:
    void Awake() override;
    void OnDestroy() override { _sequence.Kill(); }

private:
    glm::vec3 _baseScale{1.f};
    foundation::Sequence _sequence;
};

} // namespace game
