/*
 * Lays out small trees of rectangles and compares the places and sizes with sums worked out by
 * hand. LayoutElement says what an item wants, the group on its parent divides the space, and the
 * results are read after ui.Update() or a forced rebuild has run. Places are measured from the
 * container's top-left corner. The last test uses controllers that log their calls and move
 * nothing, which pins down the order of the passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "support/engine/UiFixture.h"

using namespace engine::ui;

namespace {
// Makes a canvas of its own on each call. With the pivot at the top left, a change of size lets
// the row grow to the right and downwards while that corner stays put.
RectTransform& Row(test::UiFixture& ui, glm::vec2 size) {
    Canvas& canvas = ui.MakeCanvas("canvas");
    // Top left corner of the row at canvas (0, 0) relative to its parent's centre.
    return test::UiFixture::MakeRect(canvas.GetGameObject(), "row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, size);
}

// A negative value means that the element has no say on that measure, so by default an item asks
// for no share of the surplus.
RectTransform& Item(RectTransform& parent, const std::string& name, float prefW, float prefH, float flexW = -1) {
    RectTransform& r = test::UiFixture::MakeRect(parent.GetGameObject(), name);
    auto& e = r.GetGameObject().AddComponent<LayoutElement>();
    e.SetPreferredWidth(prefW);
    e.SetPreferredHeight(prefH);
    e.SetFlexibleWidth(flexW);
    return r;
}

// The item's top-left corner relative to the row's top-left corner (y down positive).
glm::vec2 TopLeftInRow(const RectTransform& row, const RectTransform& item) {
    // Corner 1 is the top left one. World y grows upwards, so the item's y is subtracted from the
    // row's to count downwards.
    const glm::vec3 rowTopLeft = row.GetWorldCorners()[1];
    const glm::vec3 itemTopLeft = item.GetWorldCorners()[1];
    return {itemTopLeft.x - rowTopLeft.x, rowTopLeft.y - itemTopLeft.y};
}
} // namespace

TEST(HorizontalLayoutGroup, PlacesChildrenInARowWithPaddingAndSpacing) {
    test::UiFixture ui;
    RectTransform& row = Row(ui, {500, 100});
    auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // The first two values are the padding at the sides and the last two those at the top and
    // bottom.
    group.SetPadding({10, 10, 5, 5});
    group.SetSpacing(20);
    // With expansion off the items keep their preferred sizes, and the rest of the 500 units stays
    // empty at the right.
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    RectTransform& a = Item(row, "a", 100, 40);
    RectTransform& b = Item(row, "b", 50, 60);
    RectTransform& skipped = Item(row, "skipped", 70, 70);
    // An ignored item takes neither its 70 units nor a gap, so "c" follows "b" directly.
    skipped.GetGameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform& c = Item(row, "c", 30, 20);
    ui.Update();

    EXPECT_EQ(TopLeftInRow(row, a), glm::vec2(10, 5));
    EXPECT_EQ(a.Size(), glm::vec2(100, 40));
    // "b" starts at 10 + 100 + 20 = 130 and "c" at 130 + 50 + 20 = 200.
    EXPECT_EQ(TopLeftInRow(row, b), glm::vec2(130, 5));
    EXPECT_EQ(TopLeftInRow(row, c), glm::vec2(200, 5));
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 10 + 100 + 20 + 50 + 20 + 30 + 10);
    // Across the row it is the tallest child that counts, not the sum: 60 plus the padding.
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 60 + 10);
}

TEST(HorizontalLayoutGroup, SharesTheSurplusByFlexibleWidthAndAlignsUnexpandedRows) {
    test::UiFixture ui;
    RectTransform& row = Row(ui, {400, 100});
    auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    RectTransform& a = Item(row, "a", 100, 50, 1);
    RectTransform& b = Item(row, "b", 100, 50, 3);
    ui.Update();
    // The items want 200 of 400 units. The surplus of 200 is split 1 to 3, which adds 50 and 150.
    EXPECT_FLOAT_EQ(a.Size().x, 100 + 50);
    EXPECT_FLOAT_EQ(b.Size().x, 100 + 150);

    // Now nobody takes the surplus, so the alignment decides where it goes: (400 - 200) / 2 = 100
    // on the left and (100 - 50) / 2 = 25 above.
    a.GetGameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(-1);
    b.GetGameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(-1);
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    ui.Update();
    EXPECT_EQ(TopLeftInRow(row, a), glm::vec2(100, 25));
    EXPECT_EQ(TopLeftInRow(row, b), glm::vec2(200, 25));
}

TEST(VerticalLayoutGroup, StacksChildrenAndStretchesThemAcross) {
    test::UiFixture ui;
    RectTransform& column = Row(ui, {200, 500});
    auto& group = column.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.SetSpacing(10);
    // Only the height is kept from expanding. The width is left at its default, so items that want
    // 50 are stretched to the column's 200.
    group.SetChildForceExpandHeight(false);
    RectTransform& a = Item(column, "a", 50, 40);
    RectTransform& b = Item(column, "b", 50, 60);
    ui.Update();
    EXPECT_EQ(TopLeftInRow(column, a), glm::vec2(0, 0));
    EXPECT_EQ(a.Size(), glm::vec2(200, 40));
    // The first item's 40 plus the spacing of 10.
    EXPECT_EQ(TopLeftInRow(column, b), glm::vec2(0, 50));
}

TEST(GridLayoutGroup, FillsRowsOfAFixedColumnCount) {
    test::UiFixture ui;
    RectTransform& grid = Row(ui, {400, 400});
    auto& group = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    group.SetCellSize({50, 30});
    group.SetSpacing({10, 5});
    group.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // The width of 400 would hold six cells in a row, so it is the constraint that breaks the rows
    // after three.
    group.SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    // These cells have no LayoutElement; the grid alone gives them their size.
    for (int i = 0; i < 7; ++i) cells.push_back(&test::UiFixture::MakeRect(grid.GetGameObject(), "cell" + std::to_string(i)));
    ui.Update();

    EXPECT_EQ(TopLeftInRow(grid, *cells[0]), glm::vec2(0, 0));
    // The step from cell to cell is size plus spacing, 60 across and 35 down. Cell 2 is two steps
    // along at 120, and cell 6 opens the third row at 70.
    EXPECT_EQ(TopLeftInRow(grid, *cells[2]), glm::vec2(120, 0));
    EXPECT_EQ(TopLeftInRow(grid, *cells[3]), glm::vec2(0, 35));
    EXPECT_EQ(TopLeftInRow(grid, *cells[6]), glm::vec2(0, 70));
    EXPECT_EQ(cells[4]->Size(), glm::vec2(50, 30));
    // Three columns have only two gaps, hence one spacing less than three full steps. Seven cells
    // need three rows, so the height follows the same rule.
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 3 * 60 - 10);
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 3 * 35 - 5);
}

TEST(GridLayoutGroup, FixedRowCountFillsColumnFirstWhenAskedAndStartsAtTheGivenCorner) {
    test::UiFixture ui;
    RectTransform& grid = Row(ui, {400, 400});
    auto& group = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    group.SetCellSize({50, 50});
    group.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    group.SetConstraintCount(2);
    // Cells 0 and 1 go down the first column and cell 2 opens the next one. The corner setting
    // puts the first column on the right.
    group.SetStartAxis(Axis::Vertical);
    group.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(&test::UiFixture::MakeRect(grid.GetGameObject(), "cell" + std::to_string(i)));
    ui.Update();
    // Two columns of two rows, the first column at the right.
    EXPECT_EQ(TopLeftInRow(grid, *cells[0]), glm::vec2(50, 0));
    EXPECT_EQ(TopLeftInRow(grid, *cells[1]), glm::vec2(50, 50));
    EXPECT_EQ(TopLeftInRow(grid, *cells[2]), glm::vec2(0, 0));
}

TEST(ContentSizeFitter, GrowsARowToItsChildrenAtOnceOnAnImmediateRebuild) {
    test::UiFixture ui;
    RectTransform& row = Row(ui, {10, 10});
    auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(5);
    auto& fitter = row.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Item(row, "a", 100, 40);
    Item(row, "b", 60, 20);

    // Here the new size is there without a frame in between. The width is 100 + 60 + 5 = 165 and
    // the height is that of the taller child.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(row.Size(), glm::vec2(165, 40));

    // The new item adds its 10 and another gap of 5, and its height of 80 now decides the row's.
    Item(row, "c", 10, 80);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(row.Size(), glm::vec2(180, 80));
}

TEST(LayoutElement, HigherPriorityWinsAndNegativeValuesHaveNoSay) {
    test::UiFixture ui;
    RectTransform& row = Row(ui, {100, 100});
    // This first element wants a width of 40 and has no say on the height.
    RectTransform& item = Item(row, "item", 40, -1);
    auto& low = item.GetGameObject().AddComponent<LayoutElement>();
    low.SetLayoutPriority(0);
    low.SetPreferredWidth(90);
    low.SetPreferredHeight(30);
    // The width of 40 beats the 90 of the element with the lower priority. For the height the
    // lower one is asked, since the other gave a negative value.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(item, Axis::Horizontal), 40);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(item, Axis::Vertical), 30);
}

TEST(LayoutGroup, ReverseArrangementPlacesTheLastChildFirstInRowsAndGrids) {
    test::UiFixture ui;
    RectTransform& row = Row(ui, {500, 100});
    auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetChildForceExpandWidth(false);
    group.SetReverseArrangement(true);
    RectTransform& a = Item(row, "a", 100, 40);
    RectTransform& b = Item(row, "b", 50, 40);
    ui.Update();
    // "b" comes first, so "a" starts after the 50 units that "b" takes.
    EXPECT_EQ(TopLeftInRow(row, b), glm::vec2(0, 0));
    EXPECT_EQ(TopLeftInRow(row, a), glm::vec2(50, 0));

    RectTransform& gridRect = test::UiFixture::MakeRect(ui.MakeCanvas("c2").GetGameObject(), "grid", {0.5f, 0.5f},
                                                        {0.5f, 0.5f}, {0, 1}, {0, 0}, {400, 400});
    auto& grid = gridRect.GetGameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({50, 30});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    // The cells are dealt out as 2, 1, 0. With two columns, cells 2 and 1 fill the first row and
    // cell 0 is left alone in the second.
    grid.SetReverseArrangement(true);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(&test::UiFixture::MakeRect(gridRect.GetGameObject(), "cell" + std::to_string(i)));
    ui.Update();
    EXPECT_EQ(TopLeftInRow(gridRect, *cells[2]), glm::vec2(0, 0));
    EXPECT_EQ(TopLeftInRow(gridRect, *cells[1]), glm::vec2(50, 0));
    EXPECT_EQ(TopLeftInRow(gridRect, *cells[0]), glm::vec2(0, 30));

    grid.SetReverseArrangement(false);
    ui.Update();
    EXPECT_EQ(TopLeftInRow(gridRect, *cells[0]), glm::vec2(0, 0));
}

namespace {
// Logs its layout calls; the one with `nested` set rebuilds that subtree from inside its
// horizontal pass, as a widget that measures its content there does.
class LoggingController : public engine::Component, public ILayoutController {
public:
    // Must be set before the first rebuild, since the callbacks write through it without a check.
    // A null `nested` simply means no inner rebuild.
    std::vector<std::string>* log = nullptr;
    RectTransform* nested = nullptr;
    void SetLayoutHorizontal() override {
        // Logged before the inner rebuild starts, so the entries of the nested tree follow this
        // one.
        log->push_back(GetGameObject().Name() + " h");
        if (nested) LayoutRebuilder::RebuildSubtree(*nested);
    }
    void SetLayoutVertical() override { log->push_back(GetGameObject().Name() + " v"); }
};
// Logs in the same way through the self-controller interface. The word "self" tells its lines from
// those of a LoggingController on the same object.
class LoggingSelfController : public engine::Component, public ILayoutSelfController {
public:
    std::vector<std::string>* log = nullptr;
    void SetLayoutHorizontal() override { log->push_back(GetGameObject().Name() + " self h"); }
    void SetLayoutVertical() override { log->push_back(GetGameObject().Name() + " self v"); }
};
} // namespace

TEST(LayoutRebuilder, RunsSelfControllersFirstAndSurvivesARebuildStartedFromALayoutCallback) {
    test::UiFixture ui;
    std::vector<std::string> log;
    Canvas& canvas = ui.MakeCanvas("canvas");
    RectTransform& root = test::UiFixture::MakeRect(canvas.GetGameObject(), "root");
    RectTransform& other = test::UiFixture::MakeRect(canvas.GetGameObject(), "other");
    // Returns the new controller so that the caller can still set `nested` on it.
    auto logging = [&](RectTransform& rect) -> LoggingController& {
        auto& c = rect.GetGameObject().AddComponent<LoggingController>();
        c.log = &log;
        return c;
    };
    // root's own controller comes before its self controller among its components.
    logging(root);
    root.GetGameObject().AddComponent<LoggingSelfController>().log = &log;
    // The nested tree is a sibling of root and not part of it, so the "o" entries can only come
    // from the inner rebuild. "other" has no controller itself and leaves no line.
    logging(test::UiFixture::MakeRect(root.GetGameObject(), "first")).nested = &other;
    logging(test::UiFixture::MakeRect(root.GetGameObject(), "second"));
    for (const char* name : {"o1", "o2", "o3"}) logging(test::UiFixture::MakeRect(other.GetGameObject(), name));

    LayoutRebuilder::RebuildSubtree(root);
    // Each rebuild finishes its horizontal pass before its vertical one, parents before children,
    // with the self controller ahead on root. The inner rebuild runs both of its passes within
    // "first h"; then the outer pass goes on with "second h", which would be lost if the two
    // rebuilds overwrote each other's list of controllers.
    const std::vector<std::string> expected{
        "root self h", "root h", "first h", "o1 h", "o2 h", "o3 h", "o1 v", "o2 v", "o3 v",
        "second h", "root self v", "root v", "first v", "second v"};
    EXPECT_EQ(log, expected);

    // A second rebuild of the same tree gives the same calls.
    log.clear();
    // Anything the inner rebuild had left behind from the first run would change the log here.
    LayoutRebuilder::RebuildSubtree(root);
    EXPECT_EQ(log, expected);
}
