/*
 * Checks that a JSON template becomes working interface objects. The component types are
 * registered first, then the template is parsed, instantiated and run for a frame, and the fields,
 * the references between components and the resulting layout are compared with the JSON. A second
 * test shows that a field the component does not know makes the whole template fail with a
 * message.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/UiComponents.h"
#include "engine/WorldComponents.h"
#include "engine/rendering/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/engine/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A screen canvas with a column of two rows, a button with its label, a scroll view and a
// masked sprite: the kinds a window template holds.
const char* PANEL = R"({
  "name": "Panel", "layer": 5,
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "sorting_order": 3},
    {"type": "CanvasScaler", "ui_scale_mode": "scale_with_screen_size", "reference_resolution": {"x": 400, "y": 300}},
    {"type": "EventSystem", "drag_threshold": 4}
  ],
  "children": [
    {"name": "Column", "components": [
      {"type": "RectTransform", "anchor_min": {"x": 0, "y": 0}, "anchor_max": {"x": 0, "y": 0}, "pivot": {"x": 0, "y": 0},
       "anchored_position": {"x": 10, "y": 20}, "size_delta": {"x": 100, "y": 200}},
      {"type": "VerticalLayoutGroup", "padding": {"left": 5, "top": 10}, "spacing": 4,
       "child_force_expand_height": false, "child_alignment": "upper_left"},
      {"type": "CanvasGroup", "alpha": 0.5}
    ], "children": [
      {"name": "Row1", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "preferred_height": 30}]},
      {"name": "Row2", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "preferred_height": 40}]}
    ]},
    {"name": "Ok", "components": [
      {"type": "RectTransform", "anchored_position": {"x": 100, "y": 0}, "size_delta": {"x": 80, "y": 40}},
      {"type": "Image", "color": {"r": 1, "g": 0, "b": 0, "a": 1}},
      {"type": "Button", "target_graphic": "Ok", "interactable": false}
    ], "children": [
      {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "OK", "font_size": 20,
        "alignment": "middle_center", "raycast_target": false}]}
    ]},
    {"name": "Scroll", "components": [
      {"type": "RectTransform"}, {"type": "ScrollRect", "content": "Scroll/Content", "horizontal": false, "movement_type": "clamped"}
    ], "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]},
    {"name": "Sprite", "components": [{"type": "SpriteRenderer", "mask_interaction": "visible_inside_mask"}]}
  ]
})";

} // namespace

TEST(UiComponents, TemplateBuildsInstantiatesAndLaysOut) {
    // The template names components by type, so the types are registered before it is parsed. It
    // mixes interface components with a sprite renderer, hence both sets.
    RegisterUiComponents();
    RegisterWorldComponents();
    test::UiFixture ui;
    std::string error;
    // A null result means the parse failed, and the reason is then in error, which the assertion
    // prints.
    const Template* t = ui.Engine.ParseTemplate(PANEL, "Windows/Panel.json", &error);
    ASSERT_NE(t, nullptr) << error;
    // Twice from one template: every copy stands on its own.
    GameObject* first = ui.Engine.Instantiate(*t);
    // The checks below look at the second copy, where a reference that still led to the template
    // or to the first copy would show up.
    GameObject* panel = ui.Engine.Instantiate(*t);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(panel, nullptr);
    // The canvas scale and the layout of the rows are read after a frame and an interface update,
    // not straight after instantiation.
    ui.Engine.Step(1.f / 60);
    ui.Update();

    auto* canvas = panel->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 3);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.f);  // 800 x 600 over 400 x 300
    ASSERT_NE(panel->GetComponent<EventSystem>(), nullptr);
    EXPECT_FLOAT_EQ(panel->GetComponent<EventSystem>()->DragThreshold(), 4.f);

    GameObject* column = panel->FindChild("Column");
    // An object with a RectTransform uses it as its transform, so the cast succeeds; a plain
    // transform would give null.
    auto* columnRect = dynamic_cast<RectTransform*>(&column->GetTransform());
    ASSERT_NE(columnRect, nullptr);
    EXPECT_EQ(columnRect->AnchoredPosition(), glm::vec2(10, 20));
    // The local position follows the anchored values: bottom-left anchors of a 400 x 300 canvas.
    EXPECT_FLOAT_EQ(columnRect->LocalPosition().x, -200.f + 10.f);
    EXPECT_FLOAT_EQ(columnRect->LocalPosition().y, -150.f + 20.f);
    EXPECT_FLOAT_EQ(column->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(column->GetComponent<VerticalLayoutGroup>()->Spacing(), 4.f);

    // World corners come as bottom left, top left, top right, bottom right, so [1].y - [0].y is a
    // height and [0].x the left edge.
    auto rect = [](GameObject* go) { return dynamic_cast<RectTransform*>(&go->GetTransform())->GetWorldCorners(); };
    const auto row1 = rect(panel->FindChild("Column/Row1"));
    const auto row2 = rect(panel->FindChild("Column/Row2"));
    const auto col = rect(column);
    // Top padding 10, row of 30, spacing 4, row of 40 (world units are canvas units times 2).
    EXPECT_NEAR(col[1].y - row1[1].y, 2 * 10.f, 1e-3);
    EXPECT_NEAR(row1[1].y - row1[0].y, 2 * 30.f, 1e-3);
    EXPECT_NEAR(row1[0].y - row2[1].y, 2 * 4.f, 1e-3);
    EXPECT_NEAR(row2[1].y - row2[0].y, 2 * 40.f, 1e-3);
    // The left padding of 5 shifts the row inside its column, doubled like the heights by the
    // canvas scale.
    EXPECT_NEAR(row1[0].x - col[0].x, 2 * 5.f, 1e-3);

    GameObject* ok = panel->FindChild("Ok");
    auto* button = ok->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Interactable());
    // The JSON names the target "Ok", the button's own object; the name has to resolve to the
    // Image inside this copy.
    EXPECT_EQ(button->TargetGraphic(), ok->GetComponent<Image>());  // the copy's own image
    // Green is 0 in the template's red, which tells the loaded colour from a white one.
    EXPECT_EQ(ok->GetComponent<Image>()->GetColor().g, 0.f);
    auto* label = panel->FindChild("Ok/Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "OK");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->RaycastTarget());

    auto* scroll = panel->FindChild("Scroll")->GetComponent<ScrollRect>();
    // The content is given as a path from the template's root, "Scroll/Content", and must lead to
    // this copy's child.
    EXPECT_EQ(scroll->Content(), &panel->FindChild("Scroll/Content")->GetTransform());
    EXPECT_FALSE(scroll->Horizontal());
    EXPECT_EQ(scroll->GetMovementType(), ScrollRect::MovementType::Clamped);

    // Enumeration fields are written as lower-case words in the JSON and arrive as the matching
    // enumerator.
    EXPECT_EQ(panel->FindChild("Sprite")->GetComponent<SpriteRenderer>()->MaskInteraction(),
              SpriteMaskInteraction::VisibleInsideMask);
}

// A misspelt field is an error and is not skipped, so a typing mistake in a template cannot pass
// unnoticed.
TEST(UiComponents, UnknownFieldOfAnInterfaceComponentFailsTheTemplate) {
    RegisterUiComponents();
    test::UiFixture ui;
    std::string error;
    // "size" is not a RectTransform field; the template above uses "size_delta".
    const char* bad = R"({"name": "P", "components": [{"type": "RectTransform", "size": {"x": 1}}]})";
    EXPECT_EQ(ui.Engine.ParseTemplate(bad, "Bad.json", &error), nullptr);
    // The message has to name the offending field, so that the author of a template can find it.
    EXPECT_NE(error.find("unknown field 'size'"), std::string::npos) << error;
}
