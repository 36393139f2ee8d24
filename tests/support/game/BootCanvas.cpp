/*
 * Builds the canvas of the boot scene in an engine by reading the scene's JSON from the assets,
 * picking out one object and passing its text through the template parser.
 */
#include "support/game/BootCanvas.h"

#include "TestsDir.h"

namespace game::test {

std::string AssetText(const std::string& path) {
    std::ifstream in(std::string(GAME_TESTS_DIR) + "/../assets/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::GameObject* MakeBootCanvas(engine::Engine& engine, std::string* error) {
    const auto scene = foundation::fields::Json::parse(AssetText("Scenes/Boot.json"));
    for (const auto& object : scene["objects"]) {
        // The first match decides the result, even when it fails to parse.
        if (object["name"] != "Canvas") continue;
        const engine::Template* t = engine.ParseTemplate(object.dump(), "Boot/Canvas", error);
        return t ? engine.Instantiate(*t) : nullptr;
    }
    if (error) *error = "no Canvas in the boot scene";
    return nullptr;
}

} // namespace game::test
