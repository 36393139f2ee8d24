// Template and scene files: parsed as a template and copied, then loaded as a scene and
// stepped for a frame. The engine's own world components are registered.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/WorldComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool setUp = (fuzz::QuietLogs(), engine::RegisterWorldComponents(), true);
    (void)setUp;
    const std::string text(fuzz::Text(data, size));
    const std::filesystem::path dir = fuzz::TempDir() / "templates";
    std::filesystem::create_directories(dir / "Scenes");
    {
        std::ofstream out(dir / "Scenes" / "Fuzz.json", std::ios::binary);
        out << text;
    }
    engine::Engine eng{{.dataDir = (dir / "data").string(), .resourcesDir = dir.string()}};
    if (const engine::Template* t = eng.ParseTemplate(text, "Fuzz")) {
        eng.Instantiate(*t);
        eng.Step(0.02);
    }
    if (eng.LoadSceneNow("Fuzz")) eng.Step(0.02);
    return 0;
}
