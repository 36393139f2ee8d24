/*
 * Checks the sizing and placement arithmetic of the screen-fitting and layout helpers. The first
 * tests pass plain numbers to static functions or set up a camera and a box collider, while the
 * later ones build rects under a canvas, run a component and read the transforms back. Some
 * components act as soon as they are added, some during an engine step and some on a direct call,
 * so the place of a step within a test matters. The expected numbers rest on the 800 x 600 screen
 * of the fixture or on sizes chosen to make the two axes disagree.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutUtility.h"
#include "game/ui/effects/LayoutHelpers.h"
#include "game/ui/effects/ScreenFitting.h"
#include "support/engine/UiFixture.h"

using namespace game;
using engine::ui::RectTransform;

namespace {

// One row of the table below. The flags keep and expand are passed on as the last two arguments,
// and an empty expected means that no scale may be returned.
struct CoverCase {
    const char* name;
    glm::vec2 collider, scale, view;
    bool keep, expand;
    std::optional<glm::vec3> expected;
};

} // namespace

TEST(CoverOrFitScale, ChoosesTheAxisByAspectAndRefusesZeroSizes) {
    // The expected values follow scale * view / collider on each axis. For the 40 x 10 view over a
    // 10 x 10 collider that is 4 and 1: with keep set, expand takes the larger and its absence the
    // smaller. Without keep the axes stay independent, as in 20 / 10 = 2 and 20 / 5 = 4.
    const CoverCase cases[] = {
        // Equal aspect: both flags give the same uniform factor.
        {"equal aspect, cover", {10, 5}, {1, 1}, {20, 10}, true, true, glm::vec3(2, 2, 1)},
        {"equal aspect, fit", {10, 5}, {1, 1}, {20, 10}, true, false, glm::vec3(2, 2, 1)},
        // A wide view: covering takes the width factor, fitting the height factor.
        {"wide view, cover", {10, 10}, {1, 1}, {40, 10}, true, true, glm::vec3(4, 4, 1)},
        {"wide view, fit", {10, 10}, {1, 1}, {40, 10}, true, false, glm::vec3(1, 1, 1)},
        {"tall view, cover", {10, 10}, {1, 1}, {10, 40}, true, true, glm::vec3(4, 4, 1)},
        // The collider is measured at the current scale.
        {"scaled target", {10, 10}, {2, 2}, {10, 10}, true, true, glm::vec3(2, 2, 1)},
        {"free aspect", {10, 5}, {1, 1}, {20, 20}, false, true, glm::vec3(2, 4, 1)},
        // No finite scale: the target is left alone.
        {"zero collider width", {0, 5}, {1, 1}, {20, 10}, true, true, std::nullopt},
        {"zero collider width, free aspect", {0, 5}, {1, 1}, {20, 10}, false, true, std::nullopt},
        {"zero target scale", {10, 5}, {0, 1}, {20, 10}, true, true, std::nullopt},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = CoverOrFitScale(c.collider, c.scale, c.view, c.keep, c.expand);
        // This must be an ASSERT: if a value came back where none is expected, the lines below
        // would dereference an empty optional. It also ends the test at that row, and the trace
        // above names it.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(got->x, c.expected->x);
            EXPECT_FLOAT_EQ(got->y, c.expected->y);
            EXPECT_FLOAT_EQ(got->z, 1.f);
        }
    }
}

TEST(ScaleToFitScreen, CentresAndCoversTheCameraViewAndKeepsAZeroSizedTarget) {
    test::UiFixture ui;  // 800 x 600
    engine::GameObject& camObject = ui.Engine.CreateObject("cam");
    auto& cam = camObject.AddComponent<engine::Camera>();
    cam.SetOrthographic(true);
    // The orthographic size is half the view height, so 5 gives a height of 10 and a width of 10 *
    // 800 / 600 = 13.33.
    cam.SetOrthographicSize(5.f);
    // The camera stands off the origin so that centring shows in x and y. Its z differs from the
    // target's, so a fit that copied the whole camera position would fail the z check.
    camObject.GetTransform().SetPosition({3.f, 2.f, -10.f});
    engine::GameObject& back = ui.Engine.CreateObject("back");
    engine::ColliderDef box;
    box.shape = engine::ShapeKind::Box;
    box.size = {10.f, 10.f, 1.f};
    auto& collider = back.AddComponent<engine::Collider>(box);
    auto& fit = back.AddComponent<ScaleToFitScreen>();
    fit.target = &back.GetTransform();
    fit.sizeCollider = &collider;
    fit.cam = &cam;
    fit.Apply();
    const glm::vec3 pos = back.GetTransform().Position();
    EXPECT_NEAR(pos.x, 3.f, 1e-4f);
    EXPECT_NEAR(pos.y, 2.f, 1e-4f);
    EXPECT_FLOAT_EQ(pos.z, 0.f);
    // View 13.33 x 10 over a 10 x 10 box: covering takes the width.
    EXPECT_NEAR(back.GetTransform().LocalScale().x, 800.f / 600.f, 1e-4f);
    EXPECT_NEAR(back.GetTransform().LocalScale().y, 800.f / 600.f, 1e-4f);

    // With a zero width there is no finite factor. The scale is first set to 0.5, which differs
    // from the 1.333 of the first Apply, so a leftover result cannot pass for an untouched target.
    box.size = {0.f, 10.f, 1.f};
    collider.SetDef(box);
    back.GetTransform().SetLocalScale({0.5f, 0.5f, 1.f});
    fit.Apply();
    EXPECT_EQ(back.GetTransform().LocalScale(), glm::vec3(0.5f, 0.5f, 1.f));
}

// Fit takes the smaller of the two ratios of target to own size, Fill the larger. A zero own width
// gives ratio 0 instead of infinity, so Fit drops to 0 while Fill still uses the height, 100 / 50
// = 2. For a 50 x 25 rect the ratios are 2 and 4.
TEST(RectScale, ZeroOwnWidthCountsAsRatioZero) {
    EXPECT_FLOAT_EQ(RectScale::Fit({0, 50}, {100, 100}), 0.f);
    EXPECT_FLOAT_EQ(RectScale::Fill({0, 50}, {100, 100}), 2.f);
    EXPECT_FLOAT_EQ(RectScale::Fill({50, 25}, {100, 100}), 4.f);
    EXPECT_FLOAT_EQ(RectScale::Fit({50, 25}, {100, 100}), 2.f);
    // The minimum zone must fit, the maximum zone fills: the larger wins.
    EXPECT_FLOAT_EQ(RectScale::FillWithMinZone({50, 50}, {200, 200}, {100, 100}), 2.f);
    // Above, the 50 x 50 zone fits at 2 and the 200 x 200 zone fills at 0.5, so 2 wins. Here the
    // 100 x 100 zone fits at 1 and the 400 x 100 zone fills at max(0.25, 1) = 1, so both agree.
    EXPECT_FLOAT_EQ(RectScale::FillWithMinZone({100, 100}, {400, 100}, {100, 100}), 1.f);
}

class UiHelpers : public ::testing::Test {
protected:
    UiHelpers() : canvas(ui.MakeCanvas("Canvas")) {}
    // Anchors and pivot sit at the centre with no offset, so the given size is the real size
    // whatever the parent measures. Without a parent the rect goes directly under the canvas.
    RectTransform& Rect(const std::string& name, glm::vec2 size, engine::GameObject* parent = nullptr) {
        return test::UiFixture::MakeRect(parent ? *parent : canvas.GetGameObject(), name, glm::vec2(0.5f),
                                         glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.f), size);
    }
    // Has to stay declared before canvas: members are initialised in declaration order, and the
    // canvas is made from ui.
    test::UiFixture ui;
    engine::ui::Canvas& canvas;
};

TEST_F(UiHelpers, FitRectTransformScaleFitsCentresAndKeepsZAtOne) {
    RectTransform& box = Rect("box", {200, 100});
    RectTransform& item = Rect("item", {100, 100}, &box.GetGameObject());
    // A corner pivot makes the expected local position non-zero, so a fit that never wrote the
    // position would be caught.
    item.SetPivot({0.f, 1.f});
    EXPECT_EQ(RectFitter::FitRectTransformScale(&item, &box, 10.f), &item);
    // min(190 / 100, 90 / 100)
    EXPECT_FLOAT_EQ(item.LocalScale().x, 0.9f);
    EXPECT_FLOAT_EQ(item.LocalScale().y, 0.9f);
    // The factor goes to x and y only. A z scale of 0 would leave the matrix without an inverse,
    // and the round trip below would fail.
    EXPECT_FLOAT_EQ(item.LocalScale().z, 1.f);
    EXPECT_EQ(item.LocalPosition(), glm::vec3(-50.f, 50.f, 0.f));
    // The transform stays invertible: a point comes back where it went.
    const glm::vec3 p{7.f, -3.f, 0.f};
    const glm::vec3 back = item.InverseTransformPoint(item.TransformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);

    // A border larger than the constraint is not subtracted; a zero width gives 0.
    RectTransform& small = Rect("small", {4, 4});
    RectTransform& flat = Rect("flat", {0, 10}, &small.GetGameObject());
    // The border comes off once per axis, as in 200 - 10 = 190 above. Here 4 - 5 would be
    // negative, so the full 4 is used; the ratios are 0 for the zero width and 4 / 10 for the
    // height, and the smaller wins.
    RectFitter::FitRectTransformScale(&flat, &small, 5.f);
    EXPECT_FLOAT_EQ(flat.LocalScale().x, 0.f);
    EXPECT_FLOAT_EQ(flat.LocalScale().z, 1.f);
    EXPECT_EQ(RectFitter::FitRectTransformScale(nullptr, &small, 5.f), nullptr);
}

TEST_F(UiHelpers, FixedScreenScalerFollowsTheCanvasHeightOnlyWhenItChanges) {
    auto& scaler = canvas.GetGameObject().AddComponent<engine::ui::CanvasScaler>();
    scaler.SetReferenceResolution({800, 300});
    // The canvas size has to be settled before FixedScreenScaler is added, because its result is
    // checked right after AddComponent with no step between.
    ui.Update();
    RectTransform& part = Rect("part", {10, 10});
    part.SetLocalScale({1.f, 1.f, 3.f});
    auto& fixed = part.GetGameObject().AddComponent<FixedScreenScaler>();
    const float expected = canvas.GetGameObject().GetComponent<RectTransform>()->Size().y / 300.f;
    EXPECT_FLOAT_EQ(part.LocalScale().x, expected);
    EXPECT_FLOAT_EQ(part.LocalScale().z, 3.f);

    // The 7 plays a scale written from outside. It survives the step because the canvas kept its
    // size, and only the forced calculation replaces it.
    part.SetLocalScale({7.f, 7.f, 3.f});
    ui.Engine.Step(0.01);
    EXPECT_EQ(part.LocalScale(), glm::vec3(7.f, 7.f, 3.f));  // same canvas size: untouched
    fixed.CalculateScale(true);
    EXPECT_FLOAT_EQ(part.LocalScale().x, expected);
}

TEST_F(UiHelpers, ContentSizeScalerKeepsTheAspectAndOnlyReanchorsAFlatTarget) {
    RectTransform& box = Rect("box", {300, 100});
    RectTransform& content = Rect("content", {40, 20}, &box.GetGameObject());
    auto& scaler = box.GetGameObject().AddComponent<ContentSizeScaler>();
    // The content has an aspect of 2. The box allows factors of 300 / 40 = 7.5 and 100 / 20 = 5,
    // and the smaller gives 200 x 100.
    scaler.Validate(&content);
    EXPECT_EQ(content.Size(), glm::vec2(200, 100));
    box.SetSizeDelta({100, 100});
    // Called without an argument, Validate works on the content it was given before: 200 x 100
    // shrinks by half to fit the 100 wide box.
    scaler.Validate();
    EXPECT_EQ(content.Size(), glm::vec2(100, 50));

    // A height of 0 leaves no aspect to keep, so the size is not touched and just the anchors and
    // pivot move to center.
    RectTransform& flat = Rect("flat", {40, 0}, &box.GetGameObject());
    flat.SetAnchors({0, 0}, {0, 0});
    scaler.center = {0.25f, 0.75f};
    scaler.Validate(&flat);
    EXPECT_EQ(flat.AnchorMin(), glm::vec2(0.25f, 0.75f));
    EXPECT_EQ(flat.AnchorMax(), glm::vec2(0.25f, 0.75f));
    EXPECT_EQ(flat.Pivot(), glm::vec2(0.25f, 0.75f));
    EXPECT_EQ(flat.Size(), glm::vec2(40, 0));
}

TEST_F(UiHelpers, LayoutElementWithMaxValuesCapsPreferredSizes) {
    auto& e = Rect("e", {10, 10}).GetGameObject().AddComponent<LayoutElementWithMaxValuesNew>();
    e.maxHeight = 50;
    e.maxWidth = 80;
    EXPECT_FLOAT_EQ(e.PreferredHeight(), -1.f);  // no caps asked for
    e.useMaxHeight = true;
    e.useMaxWidth = true;
    EXPECT_FLOAT_EQ(e.PreferredHeight(), 50.f);  // unset height reports the maximum
    EXPECT_FLOAT_EQ(e.PreferredWidth(), -1.f);   // an unset width stays unset
    // 30 lies under its cap of 50 and is reported as it is, while 120 exceeds 80 and is cut.
    e.SetPreferredHeight(30);
    e.SetPreferredWidth(120);
    EXPECT_FLOAT_EQ(e.PreferredHeight(), 30.f);
    EXPECT_FLOAT_EQ(e.PreferredWidth(), 80.f);
    EXPECT_EQ(e.LayoutPriority(), 1);
    e.ignoreOnGettingPreferedSize = true;
    EXPECT_EQ(e.LayoutPriority(), -1);
}

TEST_F(UiHelpers, StufferPutsOneItemIntoEachGroupAndNothingPastTheLast) {
    RectTransform& rowA = Rect("a", {200, 50});
    RectTransform& rowB = Rect("b", {200, 50});
    auto& stuffer = canvas.GetGameObject().AddComponent<AutoFlowLayoutStuffer>();
    stuffer.layout = {&rowA.GetGameObject().AddComponent<AutoFlowLayout>(),
                      &rowB.GetGameObject().AddComponent<AutoFlowLayout>()};
    RectTransform& item = Rect("item", {10, 10});
    engine::GameObject* first = stuffer.Add(item.GetGameObject());
    // The same item is passed twice, yet the results end under two different parents, so the two
    // calls must yield separate objects.
    engine::GameObject* second = stuffer.Add(item.GetGameObject());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Parent(), &rowA.GetGameObject());
    EXPECT_EQ(second->Parent(), &rowB.GetGameObject());
    EXPECT_FALSE(stuffer.CanAdd());
    // Two groups are used up after two adds. The refused third add must also leave no stray child
    // behind, which the count below confirms.
    EXPECT_EQ(stuffer.Add(item.GetGameObject()), nullptr);
    EXPECT_EQ(rowA.GetGameObject().ChildCount() + rowB.GetGameObject().ChildCount(), 2u);
    stuffer.ResetOrder();
    EXPECT_TRUE(stuffer.CanAdd());
}

TEST_F(UiHelpers, TextSmartAnchorsSquaresOnTheWiderSide) {
    RectTransform& wide = Rect("wide", {300, 100});
    RectTransform& label = Rect("label", {10, 10});
    auto& anchors = label.GetGameObject().AddComponent<TextSmartAnchors>();
    anchors.parent = &wide;
    // The label starts as a sibling of wide; it is the step that moves it under the parent set
    // above.
    ui.Engine.Step(0.01);
    EXPECT_EQ(label.Parent(), &wide);
    EXPECT_EQ(label.OffsetMin(), glm::vec2(-100, 0));
    EXPECT_EQ(label.OffsetMax(), glm::vec2(-100, 0));
}

TEST_F(UiHelpers, ImageAnchorsScalerKeepsThePlaceAndStretchesWithTheParent) {
    RectTransform& parent = Rect("parent", {200, 100});
    RectTransform& child = test::UiFixture::MakeRect(parent.GetGameObject(), "child", glm::vec2(0.5f), glm::vec2(0.5f),
                                                     glm::vec2(0.5f), {50, 0}, {40, 20});
    const auto before = child.GetWorldCorners();
    // The child spans 130 to 170 of the 200 wide parent, which as anchors is 0.65 to 0.85.
    // Converting offsets into anchors must not move the corners.
    ImageAnchorsScaler::SetupRect(child);
    const auto after = child.GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3f);
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3f);
    }
    // Anchors that span 0.2 of the parent give 0.2 * 400 = 80, where fixed offsets would have kept
    // the width at 40.
    parent.SetSizeDelta({400, 100});
    EXPECT_NEAR(child.Size().x, 80.f, 1e-3f);
}
