/*
 * Checks how a rectangle's anchors, pivot, anchored position and size delta turn into a size and
 * world corners, and how those react when the parent resizes, moves or is replaced. Most tests
 * build a parent and a child with MakeRect, change one value and compare corners worked out by
 * hand. The last test goes the other way, from a screen point to the rectangle's plane and local
 * space. Corners are indexed from the bottom left clockwise: bottom left, top left, top right,
 * bottom right.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/engine/UiFixture.h"

using engine::ui::Axis;
using engine::ui::RectTransform;
using engine::ui::RectTransformUtility;

namespace {
// Compares x and y within a small tolerance and leaves z unchecked.
void ExpectCorner(const glm::vec3& actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Sits on the same object as a RectTransform and counts how often it is told of a change in
// dimensions.
struct RecordingListener : engine::Component, engine::ui::IRectTransformListener {
    void OnRectTransformDimensionsChange() override { ++calls; }
    int calls = 0;
};
} // namespace

TEST(RectTransform, WorldCornersFollowAnchorsPivotAndParentSize) {
    struct Case {
        const char* name;
        glm::vec2 parentSize, anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 bottomLeft, topRight;  // world; the parent's lower-left corner sits at (0, 0)
    };
    // The size is the parent's size times the anchor span, plus the size delta. For "stretched
    // with insets" that is 400 - 20 = 380 by 300 - 40 = 260, centred on (200 + 5, 150), so x runs
    // from 15 to 395 and y from 20 to 280. For "top right corner" the pivot lands at (400 - 10,
    // 300 - 20) = (390, 280), which is the top right itself, and the bottom left lies 50 and 40
    // before it.
    const Case cases[] = {
        {"centred fixed size", {400, 300}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 125}, {250, 175}},
        {"pivot bottom left", {400, 300}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {200, 150}, {300, 200}},
        {"top right corner, pivot top right", {400, 300}, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 40}, {340, 240}, {390, 280}},
        {"stretched full", {400, 300}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {400, 300}},
        {"stretched with insets", {400, 300}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40}, {15, 20}, {395, 280}},
        {"stretched horizontally only", {200, 100}, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {0, 30}, {0, 45}, {200, 75}},
        {"quarter anchors", {200, 100}, {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 1}, {0, 0}, {0, 0}, {50, 25}, {150, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::UiFixture ui;
        engine::GameObject& root = ui.Engine.CreateObject("parent");
        auto& parent = root.AddComponent<RectTransform>();
        // With no parent above it, zero anchors, pivot and position put this rectangle's
        // lower-left corner at the world origin, which the expected corners count from.
        parent.SetAnchors({0, 0}, {0, 0});
        parent.SetPivot({0, 0});
        parent.SetSizeDelta(c.parentSize);
        parent.SetAnchoredPosition({0, 0});
        RectTransform& child = test::UiFixture::MakeRect(root, "child", c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        const auto corners = child.GetWorldCorners();
        ExpectCorner(corners[0], c.bottomLeft);
        ExpectCorner(corners[2], c.topRight);
        ExpectCorner(corners[1], {c.bottomLeft.x, c.topRight.y});
        ExpectCorner(corners[3], {c.topRight.x, c.bottomLeft.y});
    }
}

TEST(RectTransform, StretchedChildFollowsItsParentWhenTheParentResizes) {
    test::UiFixture ui;
    engine::GameObject& root = ui.Engine.CreateObject("parent");
    auto& parent = root.AddComponent<RectTransform>();
    parent.SetSizeDelta({200, 100});
    RectTransform& child = test::UiFixture::MakeRect(root, "child", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    RectTransform& corner = test::UiFixture::MakeRect(root, "corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
    // Added once the child has its final values, so the count starts at zero just before the
    // parent resizes.
    auto& listener = child.GetGameObject().AddComponent<RecordingListener>();

    parent.SetSizeDelta({400, 300});

    // Stretched over the whole parent with a delta of -10: 400 - 10 by 300 - 10.
    EXPECT_EQ(child.Size(), glm::vec2(390, 290));
    // Both axes changed, yet the listener hears of it once.
    EXPECT_EQ(listener.calls, 1);
    // Pinned to the top right: its anchored position is unchanged, its place moved.
    EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(0, 0));
    // The parent keeps its default pivot at the centre, so its top right is half its size away:
    // (200, 150).
    ExpectCorner(corner.GetWorldCorners()[2], {200, 150});
}

TEST(RectTransform, OffsetsAndSizeSettersAgreeWithTheAnchoredValues) {
    test::UiFixture ui;
    engine::GameObject& root = ui.Engine.CreateObject("parent");
    auto& parent = root.AddComponent<RectTransform>();
    parent.SetSizeDelta({200, 100});
    RectTransform& child = test::UiFixture::MakeRect(root, "child", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    child.SetOffsetMin({10, 5});
    child.SetOffsetMax({-30, -15});
    EXPECT_EQ(child.OffsetMin(), glm::vec2(10, 5));
    EXPECT_EQ(child.OffsetMax(), glm::vec2(-30, -15));
    // The offsets are the gaps from the anchored corners: 200 - 10 - 30 = 160 wide and 100 - 5 -
    // 15 = 80 tall.
    EXPECT_EQ(child.Size(), glm::vec2(160, 80));

    // The anchors still span the full 200, so a width of 50 has to come from a size delta of -150.
    child.SetSizeWithCurrentAnchors(Axis::Horizontal, 50);
    EXPECT_FLOAT_EQ(child.Size().x, 50);

    // Pinning to an edge moves the anchors on that axis as well, here both to the top; the
    // horizontal axis is not involved.
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    EXPECT_EQ(child.AnchorMin().y, 1.f);
    // The parent's top is at y = 50 and the inset is 10, so the child's top is at 40. The x is
    // compared with itself, so y alone is under test.
    ExpectCorner(child.GetWorldCorners()[1], {child.GetWorldCorners()[1].x, 50 - 10});
}

TEST(RectTransform, SettingTheLocalPositionMovesTheAnchoredPosition) {
    test::UiFixture ui;
    engine::GameObject& root = ui.Engine.CreateObject("parent");
    root.AddComponent<RectTransform>().SetSizeDelta({200, 100});
    RectTransform& child = test::UiFixture::MakeRect(root, "child", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The lower-left anchor lies at (-100, -50) from the parent's centre, so a local (-50, -20) is
    // (50, 30) away from it. Depth has no anchored counterpart and is kept as given.
    child.SetLocalPosition({-50, -20, 3});
    EXPECT_EQ(child.AnchoredPosition(), glm::vec2(50, 30));
    EXPECT_FLOAT_EQ(child.LocalPosition().z, 3);
}

TEST(RectTransform, KeepsItsAnchoredValuesWhenMovedWithoutKeepingTheWorldPose) {
    test::UiFixture ui;
    engine::GameObject& a = ui.Engine.CreateObject("a");
    a.AddComponent<RectTransform>().SetSizeDelta({100, 100});
    engine::GameObject& b = ui.Engine.CreateObject("b");
    b.AddComponent<RectTransform>().SetSizeDelta({400, 400});
    RectTransform& child = test::UiFixture::MakeRect(a, "child", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    // Passing false keeps the anchored values instead of the world pose, so the stretched child
    // takes the new parent's size, 400 instead of 100.
    child.GetGameObject().SetParent(&b, false);

    EXPECT_EQ(child.Size(), glm::vec2(400, 400));
    ExpectCorner(child.GetWorldCorners()[0], {-200, -200});
}

TEST(RectTransform, ChangedFlagIsSetForChildrenWhenTheParentMoves) {
    test::UiFixture ui;
    engine::GameObject& root = ui.Engine.CreateObject("parent");
    auto& parent = root.AddComponent<RectTransform>();
    RectTransform& child = test::UiFixture::MakeRect(root, "child");
    // Building the hierarchy may already have raised the flag, so it is cleared before the parent
    // moves.
    child.SetHasChanged(false);
    parent.SetAnchoredPosition({5, 5});
    EXPECT_TRUE(child.HasChanged());
}

TEST(RectTransformUtility, ScreenPointHitsTheRectanglesPlaneEvenWithAZeroScaledAxis) {
    test::UiFixture ui;
    engine::ui::Canvas& canvas = ui.MakeCanvas("canvas");
    RectTransform& rect = test::UiFixture::MakeRect(canvas.GetGameObject(), "r", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                    {0, 0}, {200, 100});
    // The canvas centre is at (400, 300) on the screen, so the rectangle covers x 300 to 500 and y
    // 200 to 400. A point at x = 550 falls outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {450, 320}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {550, 320}, nullptr));
    glm::vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {450, 320}, nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 20, 1e-3f);

    // A zero scale cannot be inverted, so the plane has to be found without dividing by it.
    rect.SetLocalScale({0, 1, 1});
    glm::vec3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {450, 320}, nullptr, world));
    EXPECT_NEAR(world.x, 450, 1e-3f);
    EXPECT_NEAR(world.y, 320, 1e-3f);
    // Even the rectangle's own centre misses, because nothing is left of its width.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {400, 300}, nullptr));
    // The flattened axis must still give a number, while the other axis stays exact: 330 - 300 =
    // 30.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {400, 330}, nullptr, local));
    EXPECT_FALSE(std::isnan(local.x));
    EXPECT_NEAR(local.y, 30, 1e-3f);
}
