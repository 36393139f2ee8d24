#pragma once

#include "game/world/MapObjectBase.h"

namespace game {

/// The player's character on the map, as far as the map and its objects see it.
class PlayerView : public MapObjectBase {
public:
    /// False while the joystick must not move the character (camera tours).
    bool ControlAvailable = true;
    /// The joystick is off centre.
    virtual bool IsMoving() const { return false; }
    /// A harpoon holds a unit.
    virtual bool IsCatching() const { return false; }

    std::string_view TypeName() const override { return "PlayerView"; }
};

} // namespace game
