/*
 * Covers creating game objects from templates through AssetsManager: the normal case, a parent
 * destroyed during the load, and an empty path. A real engine parses and owns the template, while
 * a fake source delays its delivery until Pump, so a test can change the scene between the request
 * and the arrival.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/data/assets/AssetsManager.h"
#include "support/game/LogCapture.h"

namespace game {
namespace {

// Built-in templates parsed by the engine; loads end at Pump.
class TemplateSourceFake final : public IAssetSource {
public:
    explicit TemplateSourceFake(engine::Engine& engine) : _engine(engine) {}
    // The same fake serves as catalog and as resources. Saying no here sends each load down the
    // resources path.
    bool CanLocate(const std::string&, std::type_index) const override { return false; }
    int Load(const std::string& path, std::type_index, Progress, Done done) override {
        _pending.push_back([this, path, done] {
            // The template is looked up at Pump, so the engine must still be alive then.
            const engine::Template* t = _engine.LoadTemplate(path);
            // The engine owns its templates: the pointer is shared without ownership.
            done(t ? std::shared_ptr<void>(std::shared_ptr<void>{}, const_cast<engine::Template*>(t)) : nullptr);
        });
        return 0;
    }
    void Release(int) override {}
    void Pump() {
        auto p = std::move(_pending);
        _pending.clear();
        for (auto& f : p) f();
    }

private:
    engine::Engine& _engine;
    std::vector<std::function<void()>> _pending;
};

struct ManagerFixture : ::testing::Test {
    engine::Engine engine;
    // Declared after the engine because it keeps a reference to it; the loader and manager below
    // depend on the members above them in the same way.
    TemplateSourceFake source{engine};
    AssetsLoader loader{source, source};
    AssetsManager manager{engine, loader};
    LogCapture logs;

    // Registers the template before each test; an ASSERT here stops a test whose template did not
    // parse.
    void SetUp() override { ASSERT_TRUE(engine.ParseTemplate(R"({"name": "Crate"})", "Prefabs/Crate")); }
};

TEST_F(ManagerFixture, InstantiatesTheTemplateUnderItsParent) {
    auto& parent = engine.CreateObject("Parent");
    engine::Handle<engine::GameObject> made;
    manager.Create("Prefabs/Crate", &parent, false).Then([&](const engine::Handle<engine::GameObject>& h) { made = h; });
    source.Pump();
    ASSERT_TRUE(made.IsValid());
    // The object takes the template's own name, not the last part of a path.
    EXPECT_EQ(made->Name(), "Crate");
}

TEST_F(ManagerFixture, GivesNothingWhenTheParentGoesWhileTheTemplateLoads) {
    auto& parent = engine.CreateObject("Parent");
    bool settled = false;
    engine::Handle<engine::GameObject> made;
    manager.Create("Prefabs/Crate", &parent, false).Then([&](const engine::Handle<engine::GameObject>& h) {
        settled = true;
        made = h;
    });
    // The parent is destroyed and a step is run while the template is still queued, so the
    // creation resumes at Pump with its parent gone.
    engine.Destroy(parent);
    engine.Step(0.01);
    source.Pump();
    // The promise must still settle, with an invalid handle, or the caller would wait for ever.
    EXPECT_TRUE(settled);
    EXPECT_FALSE(made.IsValid());
}

TEST_F(ManagerFixture, LogsAnEmptyPathAndGivesNothing) {
    bool settled = false;
    manager.Create("", nullptr, true).Then([&](const engine::Handle<engine::GameObject>& h) {
        // Becomes true only if the callback ran and got an invalid handle. There is no Pump, so
        // the answer must come within the call.
        settled = !h.IsValid();
    });
    EXPECT_TRUE(settled);
    EXPECT_TRUE(logs.Contains("[ERROR] path null: True loader null: False"));
}

} // namespace
} // namespace game
