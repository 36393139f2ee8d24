#pragma once

#include <glm/vec3.hpp>

namespace game {

/// A reward-flight target: where the flight goes and the effect when it lands.
class IItemDropAnimated {
public:
    virtual ~IItemDropAnimated() = default;
    virtual void OnItemDropArrival() = 0;
    /// World position of the target.
    virtual glm::vec3 GetPositionGlobal() const = 0;
};

} // namespace game
