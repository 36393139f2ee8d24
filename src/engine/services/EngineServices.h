#pragma once

#include <memory>

#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "engine/services/Input.h"
#include "engine/services/Prefs.h"
#include "engine/services/Quality.h"
#include "engine/services/Screen.h"
#include "engine/services/SecretStore.h"

namespace engine {

/// The device services an engine hands out. Any left empty gets its headless form.
/// Files come first so that they outlive the preferences that write through them.
struct EngineServices {
    std::unique_ptr<Files> files = {};
    std::unique_ptr<Prefs> prefs = {};
    std::unique_ptr<Screen> screen = {};
    std::unique_ptr<Input> input = {};
    std::unique_ptr<Device> device = {};
    std::unique_ptr<Quality> quality = {};
    std::unique_ptr<SecretStore> secrets = {};
};

} // namespace engine
