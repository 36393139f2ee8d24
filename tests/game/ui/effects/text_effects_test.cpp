/*
 * Tests effects that rewrite a text's mesh or colours after layout, and the helpers that switch
 * them on and off. Many checks compare vertex positions or alphas before and after a step, so it
 * matters whether a test reads the mesh as it stands or lays it out afresh first. Material loads
 * go through a fake source that answers on request, which lets a test look at the state between
 * the request and the answer. The reveal tests count visible letters after a known number of 0.01
 * second steps.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "game/data/assets/AssetsLoader.h"
#include "game/ui/effects/TextEffects.h"
#include "support/engine/UiFixture.h"

using namespace game;
using engine::ui::Text;
using engine::ui::TextInfo;

namespace {

class TextEffects : public ::testing::Test {
protected:
    TextEffects() : canvas(ui.MakeCanvas("Canvas")) {}
    Text& MakeText(const std::string& s, const std::string& name = "label") {
        auto& r = test::UiFixture::MakeRect(canvas.GetGameObject(), name, glm::vec2(0.5f), glm::vec2(0.5f),
                                            glm::vec2(0.5f), {0, 0}, {100, 40});
        Text& t = r.GetGameObject().AddComponent<Text>();
        // A font with fixed metrics makes the letter positions the same on each run, without
        // loading a font asset.
        t.SetFont(std::make_shared<engine::ui::FixedMetricsFont>());
        t.SetFontSize(10);
        t.SetText(s);
        return t;
    }
    // Reads the mesh as it stands, with any warp still in it.
    static std::vector<glm::vec3> Positions(Text& t) {
        std::vector<glm::vec3> out;
        for (const auto& v : t.GetTextInfo().vertices) out.push_back(v.position);
        return out;
    }
    // Lays the text out again first, which discards a warp. A test that wants the warped positions
    // has to call Positions before this.
    static std::vector<glm::vec3> Laid(Text& t) {
        t.ForceMeshUpdate();
        return Positions(t);
    }

    test::UiFixture ui;
    engine::ui::Canvas& canvas;
};

// Answers loads from the next pump, with the material it holds (or nothing).
class MaterialSource : public IAssetSource {
public:
    std::shared_ptr<engine::ui::Material> material;
    std::vector<Done> pending;
    bool CanLocate(const std::string&, std::type_index) const override { return true; }
    // The callback is stored and not called, so the caller stays in its loading state until Pump.
    int Load(const std::string&, std::type_index, Progress, Done done) override {
        pending.push_back(std::move(done));
        return 0;
    }
    void Release(int) override {}
    // The list is moved out before the callbacks run, because a callback may ask for another load
    // and append to pending during the loop. Such a request waits for the next Pump. A null
    // material plays a failed load.
    void Pump() {
        auto now = std::move(pending);
        for (auto& d : now) d(material);
    }
};

// Locates nothing and answers a load at once with null. It fills the loader's second source, so
// that the outcome depends on the first alone.
class NoSource : public IAssetSource {
public:
    bool CanLocate(const std::string&, std::type_index) const override { return false; }
    int Load(const std::string&, std::type_index, Progress, Done done) override {
        done(nullptr);
        return 0;
    }
    void Release(int) override {}
};

} // namespace

TEST_F(TextEffects, WarpLeavesEmptyTextsAndSpacesAloneAndBendsVisibleLetters) {
    Text& empty = MakeText("", "empty");
    empty.GetGameObject().AddComponent<WarpTextUpdate>();
    ui.Engine.Step(0.01);
    EXPECT_TRUE(empty.GetTextInfo().vertices.empty());

    Text& text = MakeText("a b c");
    const auto flat = Laid(text);
    // Nothing to spread the curve over: the mesh stays as laid out.
    EXPECT_FALSE(WarpTextMesh(text.GetTextInfo(), foundation::Curve::Linear(0, 0, 1, 1), 1.f, 5.f, 5.f));
    EXPECT_EQ(Positions(text), flat);

    auto& warp = text.GetGameObject().AddComponent<WarpTextUpdate>();
    // The curve is 0 at both ends of the text and 1 in the middle, so the middle letter is raised
    // most.
    warp.VertexCurve = foundation::Curve::FromPoints({{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}});
    warp.CurveScale = 10.f;
    ui.Engine.Step(0.01);
    const auto bent = Positions(text);
    // The sizes must match, since the checks below index both lists with the same vertex number.
    ASSERT_EQ(bent.size(), flat.size());
    EXPECT_NE(bent, flat);
    // The space makes no quad; the middle letter sits under the curve's peak and rises.
    const TextInfo& info = text.GetTextInfo();
    ASSERT_FALSE(info.characters[1].isVisible);
    // The vertex index has to come from the character: the space before it has no quad, so
    // counting four vertices per character would point too far.
    const int middle = info.characters[2].vertexIndex;
    // The peak value 1 times CurveScale 10 gives a lift of up to 10; the check asks for more than
    // half of that.
    EXPECT_GT(bent[static_cast<std::size_t>(middle)].y, flat[static_cast<std::size_t>(middle)].y + 5.f);
    // A division by a zero width would show up here as an infinite or undefined coordinate.
    for (const auto& p : bent) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(TextEffects, WarpTextUpdate2RewarpsANewTextAndSkipsUnchangedFrames) {
    Text& text = MakeText("abc");
    auto& warp = text.GetGameObject().AddComponent<WarpTextUpdate2>();
    warp.CurveScale = 5.f;
    ui.Engine.Step(0.01);
    const auto first = Positions(text);
    // Laid also puts the mesh back to flat. If the component warped on each frame, the next step
    // would bend it again and the comparison with flatFirst would fail.
    const auto flatFirst = Laid(text);
    EXPECT_NE(first, flatFirst);
    ui.Engine.Step(0.01);
    const auto again = Positions(text);
    EXPECT_EQ(again, flatFirst);  // nothing changed: the earlier mesh was left as it was

    text.SetText("abcd");
    ui.Engine.Step(0.01);
    const auto second = Positions(text);
    // Four letters with four vertices each.
    EXPECT_EQ(second.size(), 16u);
    EXPECT_NE(second, Laid(text));
}

TEST_F(TextEffects, TextColorEvaluteColoursFullQuadsAndSkipsAShortMesh) {
    TextInfo info;
    info.characters.resize(2);
    info.characters[0].vertexIndex = 0;
    info.characters[0].isVisible = true;
    info.characters[1].vertexIndex = 4;  // its quad would need vertices 4..7
    info.characters[1].isVisible = true;
    // Six vertices hold one full quad and half of the next, so colouring the second character
    // would write past the end.
    info.vertices.resize(6);
    for (auto& v : info.vertices) v.color = {0, 0, 0, 0};
    // The ramp goes from black at 0 to white at 1, so the red channel equals the position at which
    // the gradient was sampled.
    const foundation::Gradient ramp({{foundation::Color{0, 0, 0, 1}, 0.f}, {foundation::Color{1, 1, 1, 1}, 1.f}},
                                    {{1.f, 0.f}});
    // At time 0.25 with no further offset, corners 0 and 3 sample at 0.25, corner 1 at 0.4 and
    // corner 2 at 0.35.
    TextColorEvalute::Colorize(info, ramp, 0.25f, 0.f);
    EXPECT_FLOAT_EQ(info.vertices[0].color.r, 0.25f);
    EXPECT_FLOAT_EQ(info.vertices[1].color.r, 0.4f);   // + 0.15
    EXPECT_FLOAT_EQ(info.vertices[2].color.r, 0.35f);  // + 0.1
    EXPECT_FLOAT_EQ(info.vertices[3].color.r, 0.25f);
    EXPECT_FLOAT_EQ(info.vertices[4].color.a, 0.f);  // skipped
    EXPECT_FLOAT_EQ(info.vertices[5].color.a, 0.f);
    // Only the fractional part of the time counts.
    TextColorEvalute::Colorize(info, ramp, 3.25f, 0.f);
    EXPECT_NEAR(info.vertices[0].color.r, 0.25f, 1e-5f);
}

TEST_F(TextEffects, GoldenShineSettlesOnceTheMaterialArrivesOrFails) {
    Text& text = MakeText("gold");
    MaterialSource source;
    source.material = std::make_shared<engine::ui::Material>("UI/Font Gradient");
    NoSource none;
    AssetsLoader loader(source, none);
    auto shine = TextUtils::MakeGoldenShineText(text, &loader);
    auto* evalute = text.GetGameObject().GetComponent<TextColorEvalute>();
    ASSERT_NE(evalute, nullptr);  // at once, before the load
    EXPECT_EQ(evalute->ColorGradient.Evaluate(0.55f), (foundation::Color{1, 1, 1, 1}));
    EXPECT_TRUE(shine.IsPending());
    // Until this call the promise is pending and the text has its gradient but not the loaded
    // material.
    source.Pump();
    EXPECT_TRUE(shine.IsResolved());
    EXPECT_EQ(text.GetMaterial(), source.material);

    Text& other = MakeText("lead", "other");
    MaterialSource failing;
    AssetsLoader badLoader(failing, none);
    // The source holds no material, so its answers are null and count as failures.
    auto failed = TextUtils::MakeGoldenShineText(other, &badLoader);
    bool caught = false;
    failed.Catch([&](std::exception_ptr) { caught = true; });
    // A retry puts a new request into pending, so one Pump is not enough. The limit of ten keeps a
    // loader that never gives up from hanging the test.
    for (int i = 0; i < 10 && !failing.pending.empty(); ++i) failing.Pump();  // the loader retries
    EXPECT_TRUE(caught);
    // The gradient component stays even though the material never came.
    EXPECT_NE(other.GetGameObject().GetComponent<TextColorEvalute>(), nullptr);
}

TEST_F(TextEffects, RemoveGoldenShineTextRemovesOnlyTheGradient) {
    Text& plain = MakeText("plain", "plain");
    TextUtils::RemoveGoldenShineText(plain);  // no shine: nothing happens
    ui.Engine.Step(0.01);
    EXPECT_NE(plain.GetGameObject().GetComponent<Text>(), nullptr);

    Text& text = MakeText("gold");
    auto material = std::make_shared<engine::ui::Material>("UI/Font Gradient");
    text.SetMaterial(material);
    text.GetGameObject().AddComponent<TextColorEvalute>();
    TextUtils::RemoveGoldenShineText(text);
    // The component is looked for after a step, which gives the removal time to take effect.
    ui.Engine.Step(0.01);
    EXPECT_EQ(text.GetGameObject().GetComponent<TextColorEvalute>(), nullptr);
    EXPECT_EQ(text.GetMaterial(), material);
}

TEST_F(TextEffects, DoubleTitleRevealsBothTextsLetterByLetterAndTheBackFollowsTheFront) {
    Text& front = MakeText("", "front");
    Text& back = MakeText("", "back");
    auto& title = canvas.GetGameObject().AddComponent<DoubleTitleText>();
    title.textFront = &front;
    title.textBack = &back;
    auto& frontPlayer = front.GetGameObject().AddComponent<TextRevealPlayer>();
    auto& backPlayer = back.GetGameObject().AddComponent<TextRevealPlayer>();
    // Ten letters per second is one letter per ten steps of 0.01.
    frontPlayer.lettersPerSecond = 10.f;
    backPlayer.lettersPerSecond = 10.f;
    title.txtAnimFront = &frontPlayer;
    title.txtAnimBack = &backPlayer;

    // Counts letters by the alpha of their first vertex, since a letter not yet revealed still has
    // its place in the mesh. Characters without a quad have a negative vertex index and are passed
    // over.
    auto visible = [](Text& t) {
        int n = 0;
        for (const auto& c : t.GetTextInfo().characters)
            if (c.vertexIndex >= 0 && t.GetTextInfo().vertices[static_cast<std::size_t>(c.vertexIndex)].color.a > 0.f) ++n;
        return n;
    };
    title.ShowText("abcd", false);
    EXPECT_EQ(front.GetText(), "abcd");
    EXPECT_EQ(back.GetText(), "abcd");
    EXPECT_EQ(visible(front), 0);
    // 21 steps make 0.21 seconds and so two letters. The extra step keeps the check off the exact
    // 0.2 boundary, where rounding could decide. Another 30 steps pass the 0.4 seconds that four
    // letters need.
    for (int i = 0; i < 21; ++i) ui.Engine.Step(0.01);
    EXPECT_EQ(visible(front), 2);
    EXPECT_EQ(visible(back), 2);
    for (int i = 0; i < 30; ++i) ui.Engine.Step(0.01);
    EXPECT_FALSE(frontPlayer.IsRevealing());
    EXPECT_EQ(visible(front), 4);

    title.RepeatShow();
    EXPECT_EQ(visible(back), 0);
    // With true the letters are visible at once, without a step.
    title.ShowText("xy", true);
    EXPECT_EQ(visible(front), 2);
    // The front text is changed directly, not through ShowText, and the back must pick it up on
    // the next step.
    front.SetText("new");
    ui.Engine.Step(0.01);
    EXPECT_EQ(back.GetText(), "new");
}
