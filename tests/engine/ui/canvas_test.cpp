/*
 * Builds small canvases and checks the numbers that come out of scaling, group alpha, sorting,
 * clipping and image meshes. Tests of whole canvases go through Canvas::BuildDrawList, whose
 * commands index into one vertex array in screen pixels, while the image tests read Mesh() in the
 * rectangle's own units around its centre. The screen is 800 by 600, so something at the centre of
 * an unscaled canvas lies at (400, 300).
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "support/engine/LogCapture.h"
#include "support/engine/UiFixture.h"

using namespace engine::ui;

namespace {
// Anchors and pivot are all at the centre, so pos is the offset from the middle of the parent to
// the middle of the image.
Image& MakeImage(engine::GameObject& parent, const std::string& name, glm::vec2 pos = {0, 0}, glm::vec2 size = {100, 100}) {
    RectTransform& r = test::UiFixture::MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return r.GetGameObject().AddComponent<Image>();
}

// Reduces the draw list to the names of its graphics in command order, so that a test can compare
// the order as a plain list.
std::vector<std::string> DrawOrder(const engine::Engine& engine) {
    DrawList list;
    Canvas::BuildDrawList(engine, list);
    std::vector<std::string> names;
    for (const auto& cmd : list.commands) names.push_back(cmd.graphic->GetGameObject().Name());
    return names;
}

// Builds the list afresh on each call, so a change to a group or a colour shows at once. The
// result is -1 when the object has no command, which no expected alpha equals.
float FirstVertexAlpha(const engine::Engine& engine, const std::string& name) {
    DrawList list;
    Canvas::BuildDrawList(engine, list);
    for (const auto& cmd : list.commands) {
        if (cmd.graphic->GetGameObject().Name() == name) return list.vertices[cmd.firstVertex].color.a;
    }
    return -1;
}
} // namespace

TEST(Canvas, RootCanvasCoversTheScreenInPixelsScaledByItsFactor) {
    test::UiFixture ui;
    Canvas& canvas = ui.MakeCanvas("canvas");
    auto& scaler = canvas.GetGameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // 800 / 400 and 600 / 300 both give 2, so the result does not depend on how width and height
    // are weighed. The canvas stays 400 by 300 in its own units and its world corners carry the
    // factor.
    scaler.SetReferenceResolution({400, 300});
    ui.Update();

    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.f);
    auto& rect = static_cast<RectTransform&>(canvas.GetTransform());
    EXPECT_EQ(rect.Size(), glm::vec2(400, 300));
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[2].x, 800, 1e-3);
    EXPECT_NEAR(corners[2].y, 600, 1e-3);
}

TEST(CanvasScaler, BlendsWidthAndHeightLogarithmically) {
    CanvasScaler scaler;
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({800, 600});
    // In powers of two the ratios are 1 and -1, whose mean is 0, and 2 to the 0 is 1. A plain mean
    // of 2 and 0.5 would give 1.25.
    scaler.SetMatchWidthOrHeight(0.5f);
    // Width ratio 2, height ratio 0.5: the logarithmic middle is 1.
    EXPECT_NEAR(scaler.ComputeScaleFactor({1600, 300}), 1.f, 1e-5);
    // Expand takes the smaller of the two ratios and Shrink, below, the larger one.
    scaler.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NEAR(scaler.ComputeScaleFactor({1600, 300}), 0.5f, 1e-5);
    scaler.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_NEAR(scaler.ComputeScaleFactor({1600, 300}), 2.f, 1e-5);
    // A reference width of zero gives no usable ratio, so the factor falls back to 1 although the
    // height is valid.
    scaler.SetReferenceResolution({0, 600});
    EXPECT_EQ(scaler.ComputeScaleFactor({1600, 300}), 1.f);
}

TEST(CanvasGroup, AlphaMultipliesThroughNestedGroupsUntilOneIgnoresItsParents) {
    test::UiFixture ui;
    Canvas& canvas = ui.MakeCanvas("canvas");
    RectTransform& outer = test::UiFixture::MakeRect(canvas.GetGameObject(), "outer");
    outer.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& inner = test::UiFixture::MakeRect(outer.GetGameObject(), "inner");
    auto& innerGroup = inner.GetGameObject().AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.4f);
    Image& image = MakeImage(inner.GetGameObject(), "image");
    image.SetColor({1, 1, 1, 0.5f});

    // EffectiveAlpha covers the groups alone: 0.5 * 0.4 = 0.2. The vertex also carries the image's
    // own alpha of 0.5, which makes 0.1.
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(image.GetGameObject()), 0.2f, 1e-6);
    EXPECT_NEAR(FirstVertexAlpha(ui.Engine, "image"), 0.1f, 1e-6);

    // The outer 0.5 drops out, leaving 0.4 * 0.5 = 0.2.
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_NEAR(FirstVertexAlpha(ui.Engine, "image"), 0.2f, 1e-6);

    // A disabled group loses its ignore flag along with its alpha, so the outer group counts
    // again: 0.5 * 0.5 = 0.25.
    innerGroup.SetEnabled(false);
    EXPECT_NEAR(FirstVertexAlpha(ui.Engine, "image"), 0.25f, 1e-6);
}

TEST(CanvasGroup, InteractionStopsAtTheFirstGroupThatForbidsIt) {
    test::UiFixture ui;
    Canvas& canvas = ui.MakeCanvas("canvas");
    RectTransform& outer = test::UiFixture::MakeRect(canvas.GetGameObject(), "outer");
    auto& outerGroup = outer.GetGameObject().AddComponent<CanvasGroup>();
    RectTransform& inner = test::UiFixture::MakeRect(outer.GetGameObject(), "inner");
    auto& innerGroup = inner.GetGameObject().AddComponent<CanvasGroup>();
    outerGroup.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(inner.GetGameObject()));
    // The inner group forbids nothing itself; the refusal came from the outer one, which is no
    // longer asked.
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner.GetGameObject()));
}

TEST(Canvas, DrawListKeepsANestedCanvasInlineUnlessItOverridesSorting) {
    test::UiFixture ui;
    Canvas& canvas = ui.MakeCanvas("canvas");
    MakeImage(canvas.GetGameObject(), "a");
    RectTransform& nestedRect = test::UiFixture::MakeRect(canvas.GetGameObject(), "nested");
    auto& nested = nestedRect.GetGameObject().AddComponent<Canvas>();
    MakeImage(nestedRect.GetGameObject(), "b");
    MakeImage(canvas.GetGameObject(), "c");

    EXPECT_EQ(DrawOrder(ui.Engine), (std::vector<std::string>{"a", "b", "c"}));

    // With the override set, the nested canvas is sorted against its parent as a whole: 5 puts "b"
    // after everything in the parent, -1 before it.
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(5);
    EXPECT_EQ(DrawOrder(ui.Engine), (std::vector<std::string>{"a", "c", "b"}));

    nested.SetSortingOrder(-1);
    EXPECT_EQ(DrawOrder(ui.Engine), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(Canvas, DrawListOrdersRootCanvasesBySortingLayerThenOrder) {
    test::LogCapture logs;
    Canvas::SetSortingLayers({"Default", "Foreground"});
    test::UiFixture ui;
    Canvas& high = ui.MakeCanvas("high", 15);
    MakeImage(high.GetGameObject(), "onHigh");
    Canvas& low = ui.MakeCanvas("low", 2);
    MakeImage(low.GetGameObject(), "onLow");
    EXPECT_EQ(DrawOrder(ui.Engine), (std::vector<std::string>{"onLow", "onHigh"}));

    // The layer counts before the order: "low" has order 2 against 15, yet it is drawn last
    // because Foreground follows Default in the layer list.
    low.SetSortingLayerName("Foreground");
    EXPECT_EQ(DrawOrder(ui.Engine), (std::vector<std::string>{"onHigh", "onLow"}));

    // An unknown name is logged and leaves the former layer in place.
    low.SetSortingLayerName("Missing");
    EXPECT_TRUE(logs.Contains("unknown sorting layer \"Missing\""));
    EXPECT_EQ(low.SortingLayerName(), "Foreground");
    // The layer list is static and outlives this test, so it is cut back to Default for the tests
    // that follow.
    Canvas::SetSortingLayers({"Default"});
}

TEST(Canvas, DrawListIsInScreenPixelsWithInactiveObjectsLeftOut) {
    test::UiFixture ui;
    Canvas& canvas = ui.MakeCanvas("canvas");
    Image& image = MakeImage(canvas.GetGameObject(), "image", {100, 50}, {20, 10});
    image.SetColor({1, 0, 0, 1});
    MakeImage(canvas.GetGameObject(), "hidden").GetGameObject().SetActive(false);

    DrawList list;
    Canvas::BuildDrawList(ui.Engine, list);
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_EQ(list.commands[0].vertexCount, 4u);
    const UiVertex& bottomLeft = list.vertices[list.commands[0].firstVertex];
    // The screen centre plus the offset minus half the size gives (490, 345) for the lower-left
    // vertex, which comes first.
    EXPECT_NEAR(bottomLeft.position.x, 400 + 100 - 10, 1e-3);
    EXPECT_NEAR(bottomLeft.position.y, 300 + 50 - 5, 1e-3);
    EXPECT_EQ(bottomLeft.color, (foundation::Color{1, 0, 0, 1}));
}

TEST(RectMask, ClipsItsGraphicsToItsRectangleShrunkByTheInsets) {
    test::UiFixture ui;
    Canvas& canvas = ui.MakeCanvas("canvas");
    RectTransform& viewport = test::UiFixture::MakeRect(canvas.GetGameObject(), "viewport", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                        {0.5f, 0.5f}, {0, 0}, {200, 100});
    // The insets are left, bottom, right and top. The viewport starts at (300, 250), so the clip
    // starts at (310, 270) and loses 10 + 30 in width and 20 + 40 in height, leaving 160 by 40.
    viewport.GetGameObject().AddComponent<RectMask>().SetPadding({10, 20, 30, 40});
    MakeImage(viewport.GetGameObject(), "inside");

    DrawList list;
    Canvas::BuildDrawList(ui.Engine, list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].clipped);
    EXPECT_EQ(list.commands[0].clip, (Rect{300 + 10, 250 + 20, 200 - 40, 100 - 60}));
}

TEST(Image, FilledHorizontallyDrawsTheFillFractionFromItsOrigin) {
    test::UiFixture ui;
    Canvas& canvas = ui.MakeCanvas("canvas");
    Image& image = MakeImage(canvas.GetGameObject(), "bar", {0, 0}, {200, 20});
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0.25f);
    const auto& mesh = image.Mesh();
    ASSERT_EQ(mesh.size(), 4u);
    // A quarter of 200 is 50, so the quad runs from -100 to -50. The texture coordinate stops at
    // 0.25 as well: the picture is cut off, not squeezed.
    EXPECT_FLOAT_EQ(mesh[0].position.x, -100);
    EXPECT_FLOAT_EQ(mesh[2].position.x, -50);
    EXPECT_FLOAT_EQ(mesh[2].uv.x, 0.25f);

    // Origin 1 fills from the right end, so the quad's left edge is at 100 - 50 = 50.
    image.SetFillOrigin(1);
    EXPECT_FLOAT_EQ(image.Mesh()[0].position.x, 50);
    image.SetFillAmount(0);
    EXPECT_TRUE(image.Mesh().empty());
}

TEST(Image, SlicedKeepsItsBordersAndPreserveAspectCentresTheSprite) {
    test::UiFixture ui;
    Canvas& canvas = ui.MakeCanvas("canvas");
    Image& sliced = MakeImage(canvas.GetGameObject(), "panel", {0, 0}, {300, 200});
    sliced.SetSprite(Sprite::Create("panel", 100, 100, {10, 10, 10, 10}));
    sliced.SetType(Image::Type::Sliced);
    // The borders cut the rectangle into three columns and three rows, each piece with four
    // vertices of its own. The corner pieces keep the sprite's 10 units although the rectangle is
    // larger than the sprite.
    EXPECT_EQ(sliced.Mesh().size(), 9u * 4u);
    EXPECT_FLOAT_EQ(sliced.Mesh()[2].position.x, -150 + 10);  // top right of the bottom-left corner piece

    Image& icon = MakeImage(canvas.GetGameObject(), "icon", {0, 0}, {200, 100});
    icon.SetSprite(Sprite::Create("icon", 50, 50));
    // A square sprite in a 200 by 100 rectangle is limited by the height, so it is drawn 100 by
    // 100 in the middle, from -50 to 50 on both axes.
    icon.SetPreserveAspect(true);
    const auto& mesh = icon.Mesh();
    EXPECT_FLOAT_EQ(mesh[0].position.x, -50);
    EXPECT_FLOAT_EQ(mesh[2].position.x, 50);
    EXPECT_FLOAT_EQ(mesh[2].position.y, 50);
}

TEST(Image, RadialFillSweepsFromItsOriginAndKeepsTheCornersOfAWideRectangle) {
    test::UiFixture ui;
    Canvas& canvas = ui.MakeCanvas("canvas");
    Image& image = MakeImage(canvas.GetGameObject(), "dial", {0, 0}, {200, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillAmount(0.5f);  // from the bottom, clockwise: the left half
    bool sawLowerLeft = false, sawUpperLeft = false;
    for (const UiVertex& v : image.Mesh()) {
        EXPECT_LE(v.position.x, 1e-3f);
        // The half sweep must pass through both left corners, (-100, -50) and (-100, 50). Without
        // vertices there the wedges would cut the corners off.
        sawLowerLeft |= std::abs(v.position.x + 100) < 1e-3f && std::abs(v.position.y + 50) < 1e-3f;
        sawUpperLeft |= std::abs(v.position.x + 100) < 1e-3f && std::abs(v.position.y - 50) < 1e-3f;
    }
    EXPECT_TRUE(sawLowerLeft);
    EXPECT_TRUE(sawUpperLeft);
    image.SetFillAmount(1.f);
    EXPECT_EQ(image.Mesh().size(), 5u * 4u);  // four corners split the sweep into five wedges
}

TEST(Image, RadialFillFromTheTopCounterClockwiseCoversTheLeftHalf) {
    test::UiFixture ui;
    Canvas& canvas = ui.MakeCanvas("canvas");
    Image& image = MakeImage(canvas.GetGameObject(), "dial", {0, 0}, {100, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    // Origin 2 is the top. Going counter-clockwise from there covers the left side first, so no
    // vertex may lie right of the centre.
    image.SetFillOrigin(2);
    image.SetFillClockwise(false);
    image.SetFillAmount(0.5f);
    for (const UiVertex& v : image.Mesh()) EXPECT_LE(v.position.x, 1e-3f);
}
