/*
 * Measures copying a parsed JSON template of 50 objects into a live engine. The template text is
 * built in code and parsed once, before timing; each iteration then instantiates it and destroys
 * the copy with the clock stopped.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
struct Part : engine::Component {
    float speed = 0;
    std::string label;
    engine::Handle<engine::GameObject> target;
    static void Describe(auto& d) {
        d.Field("speed", &Part::speed);
        d.Field("label", &Part::label);
        d.Field("target", &Part::target);
    }
};

// A root with 7 branches of 7 leaves: 50 objects, each with one component whose
// reference points at the root.
std::string FiftyObjects() {
    auto object = [](const std::string& name, const std::string& children) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "Part", "speed": 2, "label": ")" + name +
               R"(", "target": ""}], "children": [)" + children + "]}";
    };
    std::string branches;
    for (int b = 0; b < 7; ++b) {
        std::string leaves;
        // Six leaves under each of the seven branches, so with the root 1 + 7 + 42 = 50 objects.
        for (int l = 0; l < 6; ++l) leaves += (l ? "," : "") + object("leaf" + std::to_string(l), "");
        branches += (b ? "," : "") + object("branch" + std::to_string(b), leaves);
    }
    return object("root", branches);
}
} // namespace

static void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
    // Registered under the name the JSON uses as "type", before the template is parsed.
    engine::ComponentRegistry::Register<Part>("Part");
    engine::Engine engine;
    const engine::Template* t = engine.ParseTemplate(FiftyObjects(), "Fifty.json");
    std::size_t objects = 0;
    for (auto _ : state) {
        engine::GameObject* copy = engine.Instantiate(*t);
        objects = engine.ObjectCount();
        // Destroying the copy untimed keeps the engine from filling up with copies from earlier
        // iterations.
        state.PauseTiming();
        engine.DestroyImmediate(*copy);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);
