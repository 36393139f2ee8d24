#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "foundation/fields/MathFields.h"
#include "foundation/math/Color.h"

namespace game {

/// Shared templates and colours beside the central object (`Game.BasePrefabs`). The view
/// templates of the world and the UI join it with their subsystems.
class BasePrefabs final : public engine::Component {
public:
    std::int32_t MapId = 1;
    foundation::Color TextGoodColor{0, 1, 0, 1};
    foundation::Color TextRedColor{1, 0, 0, 1};
    /// Resource path of the preloader's template; empty: a plain view is built in code.
    std::string PreloaderScreen;

    static void Describe(auto& d) {
        d.Field("MapId", &BasePrefabs::MapId);
        d.Field("TextGoodColor", &BasePrefabs::TextGoodColor);
        d.Field("TextRedColor", &BasePrefabs::TextRedColor);
        d.Field("PreloaderScreen", &BasePrefabs::PreloaderScreen);
    }

    std::string_view TypeName() const override { return "BasePrefabs"; }
};

} // namespace game
