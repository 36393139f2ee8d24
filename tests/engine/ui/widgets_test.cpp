/*
 * Drives the interactive widgets through simulated input: buttons, toggles, a slider, scroll views
 * and an input field. WidgetTest owns an engine with an event system and a canvas, and its helpers
 * build images and tap on screen points. Input is queued first and takes effect when Frame steps
 * the engine, so the tests step before they look at the outcome. Screen point (400, 300) is the
 * canvas centre, where MakeImage puts its rectangles.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/engine/UiFixture.h"

using namespace engine::ui;

namespace {
class WidgetTest : public ::testing::Test {
protected:
    // ui is declared before the two pointers, so the engine exists before they are set. They point
    // at components of its objects and own nothing.
    WidgetTest() {
        events = &ui.Engine.CreateObject("EventSystem").AddComponent<EventSystem>();
        canvas = &ui.MakeCanvas("canvas");
    }
    Image& MakeImage(engine::GameObject& parent, const std::string& name, glm::vec2 size = {100, 100}) {
        RectTransform& r = test::UiFixture::MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        return r.GetGameObject().AddComponent<Image>();
    }
    void Frame() { ui.Engine.Step(1.0 / 60); }
    // Press and release are given a frame each, so the event system sees the button go down and
    // then come up.
    void Tap(glm::vec2 p) {
        ui.Input->MovePointer(p);
        ui.Input->PressPointer(0);
        Frame();
        ui.Input->ReleasePointer(0);
        Frame();
    }

    test::UiFixture ui;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};
} // namespace

TEST_F(WidgetTest, ButtonListenersCanBeAddedRemovedAndInvoked) {
    auto& button = MakeImage(canvas->GetGameObject(), "button").GetGameObject().AddComponent<Button>();
    std::vector<int> calls;
    // The returned handle is what RemoveListener needs later to take out this listener and leave
    // the other.
    const auto first = button.OnClick().AddListener([&] { calls.push_back(1); });
    button.OnClick().AddListener([&] { calls.push_back(2); });
    Tap({400, 300});
    // Listeners are called in the order they were added.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    button.OnClick().RemoveListener(first);
    // Invoke calls the listeners directly, with no pointer involved, and only the second one is
    // left.
    button.OnClick().Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));

    button.OnClick().RemoveAllListeners();
    Tap({400, 300});
    // The tap still lands on the button, but with no listeners the count stays at the three
    // earlier calls.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(button.OnClick().ListenerCount(), 0u);
}

TEST_F(WidgetTest, ButtonDoesNotClickWhileNotInteractableOrUnderAClosedGroup) {
    Image& image = MakeImage(canvas->GetGameObject(), "button");
    auto& button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    button.SetInteractable(false);
    Tap({400, 300});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.CurrentState(), Selectable::State::Disabled);
    EXPECT_EQ(image.Tint(), button.Colors().disabled);

    // The button itself is open again, so the missing click below is due to the group on the
    // canvas above it.
    button.SetInteractable(true);
    canvas->GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    Tap({400, 300});
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTest, ButtonTintFollowsHoverAndPress) {
    Image& image = MakeImage(canvas->GetGameObject(), "button");
    auto& button = image.GetGameObject().AddComponent<Button>();
    // The image covers 350 to 450 by 250 to 350, so this point is inside it and (10, 10) further
    // down is outside.
    ui.Input->MovePointer({400, 300});
    Frame();
    EXPECT_EQ(button.CurrentState(), Selectable::State::Highlighted);
    ui.Input->PressPointer(0);
    Frame();
    EXPECT_EQ(image.Tint(), button.Colors().pressed);
    ui.Input->ReleasePointer(0);
    // Release and move fall into the same frame; the button must end up neither pressed nor
    // highlighted.
    ui.Input->MovePointer({10, 10});
    Frame();
    EXPECT_EQ(button.CurrentState(), Selectable::State::Normal);
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOnAndHidesTheCheckOfTheOthers) {
    auto& group = canvas->GetGameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> heard;
    for (int i = 0; i < 3; ++i) {
        Image& back = MakeImage(canvas->GetGameObject(), "toggle" + std::to_string(i));
        Image& check = MakeImage(back.GetGameObject(), "check");
        auto& t = back.GetGameObject().AddComponent<Toggle>();
        t.SetCheckGraphic(&check);
        // The starting states are set silently and before joining the group, so the group begins
        // with exactly one toggle on.
        t.SetIsOnWithoutNotify(i == 0);
        t.SetGroup(&group);
        // i is captured by value because the loop variable is gone when the listener runs.
        t.OnValueChanged().AddListener([&heard, i](bool on) { heard.emplace_back(i, on); });
        toggles.push_back(&t);
    }
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // The check mark is hidden by making it transparent, so its object need not be switched off.
    EXPECT_EQ(toggles[0]->CheckGraphic()->RendererAlpha(), 0.f);
    // The toggle that goes off reports before the one that was switched on.
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));

    toggles[2]->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    // Once the group allows it, the same call that was just refused turns the last toggle off.
    group.SetAllowSwitchOff(true);
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetTest, SliderClampsRoundsAndMovesItsFill) {
    Image& back = MakeImage(canvas->GetGameObject(), "slider", {200, 20});
    // The area spans the slider and the fill spans the area, so moving the fill's right anchor
    // sets its width as a fraction of the slider.
    RectTransform& fillArea = test::UiFixture::MakeRect(back.GetGameObject(), "area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& fill = test::UiFixture::MakeRect(fillArea.GetGameObject(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& slider = back.GetGameObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetMaxValue(10);
    // Range and rounding are set before the listener is added, so the record holds nothing from
    // the setup.
    slider.SetWholeNumbers(true);
    std::vector<float> heard;
    slider.OnValueChanged().AddListener([&](float v) { heard.push_back(v); });

    slider.SetValue(3.4f);
    slider.SetValue(3.2f);  // still 3: nothing to tell
    slider.SetValue(42);
    // 3.4 rounds to 3 and is reported, 3.2 rounds to the same 3 and is not, and 42 is clamped to
    // the maximum of 10.
    EXPECT_EQ(heard, (std::vector<float>{3, 10}));
    EXPECT_EQ(fill.AnchorMax().x, 1.f);

    Tap({400 - 50, 300});  // a quarter of the way along
    // The slider covers x 300 to 500, so 350 is at 0.25, or 2.5 out of 10.
    EXPECT_FLOAT_EQ(slider.Value(), 3);  // 2.5, rounded half away from zero
    // The fill follows the rounded value, 3 / 10, and not the pointer's 0.25.
    EXPECT_NEAR(fill.AnchorMax().x, 0.3f, 1e-6);
}

TEST_F(WidgetTest, ScrollViewNormalizedPositionFollowsContentGrowth) {
    RectTransform& view = test::UiFixture::MakeRect(canvas->GetGameObject(), "scroll", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                    {0.5f, 0.5f}, {0, 0}, {200, 300});
    auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    // Content pinned to the top of the viewport, as lists are.
    RectTransform& content = test::UiFixture::MakeRect(view.GetGameObject(), "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    // Vertically 1 is the top and 0 the bottom, so a fresh list starts at 1.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.f, 1e-5);

    scroll.SetVerticalNormalizedPosition(0.f);
    // The content is 600 tall in a view of 300, so reaching the bottom moves it up by 300.
    EXPECT_NEAR(content.AnchoredPosition().y, 300, 1e-3);
    std::vector<glm::vec2> heard;
    scroll.OnValueChanged().AddListener([&](glm::vec2 p) { heard.push_back(p); });

    content.SetSizeDelta({0, 1200});  // grows downwards; the top stays where it was
    // 300 of the now 900 hidden units lie above the view, so the position is 1 - 1/3 although
    // nothing scrolled.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.f - 300.f / 900.f, 1e-5);
    // The position is right at once, but its listeners are checked after a frame.
    Frame();
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back().y, 1.f - 300.f / 900.f, 1e-5);

    content.SetSizeDelta({0, 100});  // smaller than the view
    // With nothing to scroll, a division by the hidden height would be meaningless; the position
    // is 0 here.
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 0.f);
}

TEST_F(WidgetTest, ScrollViewDragsWithInertiaThatStopMovementCancels) {
    RectTransform& view = test::UiFixture::MakeRect(canvas->GetGameObject(), "scroll", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                    {0.5f, 0.5f}, {0, 0}, {200, 300});
    // The Image gives the pointer something to press in the view.
    view.GetGameObject().AddComponent<Image>();
    auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    // 3000 units leave 2700 to scroll, so neither the drag nor the glide after it comes near the
    // end.
    RectTransform& content = test::UiFixture::MakeRect(view.GetGameObject(), "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000});
    scroll.SetContent(&content);
    int began = 0, ended = 0;
    scroll.OnDragBegan().AddListener([&] { ++began; });
    scroll.OnDragEnded().AddListener([&] { ++ended; });

    ui.Input->MovePointer({400, 300});
    ui.Input->PressPointer(0);
    // The press needs a frame of its own, so the moves that follow are measured from this point.
    Frame();
    for (int i = 1; i <= 5; ++i) {
        ui.Input->MovePointer({400, 300 + 20.f * i});
        Frame();
    }
    // The drag starts where the pointer passed the threshold, 20 pixels in.
    EXPECT_NEAR(content.AnchoredPosition().y, 80, 1e-3);
    ui.Input->ReleasePointer(0);
    Frame();
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    // The release ends the drag but leaves the speed, which moves the content on in the next
    // frame.
    EXPECT_GT(scroll.Velocity().y, 0);
    const float before = content.AnchoredPosition().y;
    Frame();
    EXPECT_GT(content.AnchoredPosition().y, before);

    // Stopping drops the speed and leaves the content where it is.
    scroll.StopMovement();
    const float stopped = content.AnchoredPosition().y;
    Frame();
    EXPECT_EQ(content.AnchoredPosition().y, stopped);
}

TEST_F(WidgetTest, InputFieldFiltersByTypeAndLimitAndReportsEditing) {
    Image& box = MakeImage(canvas->GetGameObject(), "field", {200, 40});
    Text& shown = test::UiFixture::MakeRect(box.GetGameObject(), "text").GetGameObject().AddComponent<Text>();
    Text& placeholder = test::UiFixture::MakeRect(box.GetGameObject(), "placeholder").GetGameObject().AddComponent<Text>();
    auto& field = box.GetGameObject().AddComponent<InputField>();
    field.SetTextComponent(&shown);
    field.SetPlaceholder(&placeholder);
    field.SetContentType(InputField::ContentType::IntegerNumber);
    field.SetCharacterLimit(4);
    std::vector<std::string> changes, ends;
    field.OnValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
    field.OnEndEdit().AddListener([&](const std::string& t) { ends.push_back(t); });
    EXPECT_TRUE(placeholder.Enabled());

    // Typed text goes to the selected field, and the tap below is what selects this one.
    events->SendText("12");  // not selected yet: ignored
    Tap({400, 300});
    EXPECT_TRUE(field.IsFocused());
    events->SendText("-1a2-345");
    // The minus is accepted in first place, the letter and the second minus are dropped, and after
    // "-123" the limit of 4 shuts out 4 and 5.
    EXPECT_EQ(field.GetText(), "-123");
    EXPECT_EQ(shown.GetText(), "-123");
    EXPECT_FALSE(placeholder.Enabled());
    ui.Input->TapKey(engine::KeyCode::Backspace);
    Frame();
    EXPECT_EQ(field.GetText(), "-12");
    ui.Input->TapKey(engine::KeyCode::Return);
    Frame();
    EXPECT_FALSE(field.IsFocused());
    // The accepted text was reported as one change, not one per character, and the ignored "12"
    // left no trace.
    EXPECT_EQ(changes, (std::vector<std::string>{"-123", "-12"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"-12"}));

    field.SetContentType(InputField::ContentType::Password);
    // The limit of 4 still holds for text set from code. It counts characters and not bytes:
    // "päss" is four characters but five bytes in UTF-8.
    field.SetText("pässwörd");
    EXPECT_EQ(field.GetText(), "päss");
    // The mask is for display alone, one star per character; GetText still returns the real text.
    EXPECT_EQ(shown.GetText(), "****");
}
