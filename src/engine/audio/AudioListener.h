#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

/// The ears of the scene: sounds are heard from the object that carries it (the main
/// camera). A marker without settings of its own.
class AudioListener final : public Component {
public:
    std::string_view TypeName() const override { return "AudioListener"; }
};

} // namespace engine
