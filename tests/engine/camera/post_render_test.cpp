/*
 * Checks how image hooks on a camera object are chained: within a frame each enabled one gets the
 * image the one before it produced, in the order they were added, and the camera keeps the final
 * result.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/scene/GameObject.h"

namespace {

class Tint : public engine::Component, public engine::ICameraPostRender {
public:
    explicit Tint(std::string shader) : material(std::make_shared<engine::Material>("m", std::move(shader))) {}
    void OnRenderImage(const engine::RenderImage& source, engine::RenderImage& destination) override {
        // Noted before the blit, which adds one to the count: the first hook sees 0, the second 1,
        // and the final image has 2. The count starts again from 0 each frame.
        seenPasses.push_back(source.passes);
        engine::Blit(source, destination, material);
    }
    std::shared_ptr<engine::Material> material;
    std::vector<int> seenPasses;
};

} // namespace

TEST(CameraPostRender, RunsEachHookOnceAFrameInOrderAndSkipsDisabledOnes) {
    engine::Engine e;
    engine::GameObject& go = e.CreateObject("cam");
    auto& cam = go.AddComponent<engine::Camera>();
    cam.SetPixelSize({640, 480});
    auto& first = go.AddComponent<Tint>("A");
    auto& second = go.AddComponent<Tint>("B");
    e.Step(0.01);
    e.Step(0.01);
    EXPECT_EQ(first.seenPasses, (std::vector<int>{0, 0}));
    EXPECT_EQ(second.seenPasses, (std::vector<int>{1, 1}));  // takes the first one's output
    EXPECT_EQ(cam.LastImage().passes, 2);
    EXPECT_EQ(cam.LastImage().material, second.material);
    EXPECT_EQ(cam.LastImage().size, glm::vec2(640, 480));

    second.SetEnabled(false);
    e.Step(0.01);
    // Still the two entries from the enabled frames; the first hook's output is now the final
    // image.
    EXPECT_EQ(second.seenPasses.size(), 2u);
    EXPECT_EQ(cam.LastImage().material, first.material);
}
