#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "foundation/fields/Json.h"

namespace game::test {

/// A file of the repository's assets, read as text; empty when missing.
std::string AssetText(const std::string& path);

/// The boot scene's "Canvas" object built into the engine; null (with the reason) when it
/// does not build.
engine::GameObject* MakeBootCanvas(engine::Engine& engine, std::string* error);

} // namespace game::test
