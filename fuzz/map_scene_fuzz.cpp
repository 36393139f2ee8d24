// Map scenes, in the map form and in the template form of the built-in maps: loaded and
// their navigation built, which must end in a mesh or a logged refusal, never a fault.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/WorldComponents.h"
#include "engine/maps/MapScene.h"
#include "foundation/fields/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool setUp = (fuzz::QuietLogs(), engine::RegisterWorldComponents(), true);
    (void)setUp;
    const std::string text(fuzz::Text(data, size));
    std::optional<foundation::fields::Json> document = foundation::fields::ParseJson(text);
    if (!document) return 0;
    const std::filesystem::path dir = fuzz::TempDir() / "map_scene";
    std::filesystem::create_directories(dir / "Scenes");
    {
        std::ofstream out(dir / "Scenes" / "Fuzz.json", std::ios::binary);
        out << text;
    }
    engine::Engine eng{{.dataDir = (dir / "data").string(), .resourcesDir = dir.string()}};
    if (engine::Scene* scene = engine::MapScene::Load(eng, *document)) {
        engine::MapScene::BuildNavigation(*scene);
        eng.Step(0.02);
    }
    if (engine::Scene* scene = eng.LoadSceneNow("Fuzz")) {
        engine::MapScene::BuildNavigation(*scene);
        eng.Step(0.02);
    }
    return 0;
}
