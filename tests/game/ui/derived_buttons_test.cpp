/*
 * Drives the button components through a real engine, with a fake clock and a player whose amounts
 * can be watched. The tests build a button on an inactive object, wire its fields, and activate
 * the object so that it wakes with the wiring in place. From then on they send pointer events,
 * change amounts or let frames run, and read the result from the label text, flags, sprites or
 * scales. The tween engine, the frame pump, the game clock and the items context's user are
 * global, so the fixture sets them up before a test, and it clears the first three again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/time/GameTime.h"
#include "game/ui/BasicToggle.h"
#include "game/ui/ButtonCheckboxText.h"
#include "game/ui/ButtonInnerScaleAnim.h"
#include "game/ui/ButtonTextIconTimer.h"
#include "support/ClockFake.h"
#include "support/game/ItemsFixture.h"

namespace game {
namespace {

// A player whose amounts are observable, as the price buttons follow them.
struct ObservedPlayer : FakePlayer {
    // Mutable because ItemReactive() is const yet creates the property for an id on first request.
    // Held by pointer and kept in the map, so the address handed out stays valid for later calls
    // and as long as the player lives.
    mutable std::map<std::int32_t, std::unique_ptr<foundation::ReactiveProperty<double>>> Reactive;
    foundation::ReactiveProperty<double>* ItemReactive(std::int32_t id) const override {
        auto& slot = Reactive[id];
        if (!slot) slot = std::make_unique<foundation::ReactiveProperty<double>>(0.0);
        return slot.get();
    }
    // Writes the plain amount before raising the reactive value, so a listener that reads the
    // player back during the notification already finds the new figure. The id and the code must
    // name the same item; nothing here checks that.
    void SetAmount(std::int32_t id, const std::string& code, float value) {
        Amounts[code] = value;
        ItemReactive(id)->SetValue(value);
    }
};

struct DerivedButtons : ItemsFixture {
    engine::Engine engine;
    ObservedPlayer observed;
    test::ClockFake clock;

    DerivedButtons() {
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
        GameTime::SetClock(&clock);
        Load();
        ItemsContext::SetUser(&observed);
    }
    // The clock is a member of this fixture, so the global pointer to it is dropped before the
    // member is destroyed.
    ~DerivedButtons() override {
        GameTime::SetClock(nullptr);
        foundation::TweenEngine::Default().Reset();
        foundation::FramePump::Default().Reset();
    }

    // An inactive object, so that fields can be set before the component wakes.
    template <class T>
    T& MakeButton(engine::GameObject*& object) {
        // The object comes back through the reference parameter and is still inactive. A test has
        // to call SetActive(true) itself once its wiring is done.
        object = &engine.CreateObject("Button");
        object->SetActive(false);
        object->AddComponent<engine::ui::RectTransform>();
        return object->AddComponent<T>();
    }
    engine::ui::Text& AddText(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = parent.CreateChild(name);
        child.AddComponent<engine::ui::RectTransform>();
        return child.AddComponent<engine::ui::Text>();
    }
    // Moves the fake clock and the engine together in tenths of a second, rounding up to whole
    // steps: 1.05 runs 11 steps, or 1.1 s, and 0 runs none. The small slack keeps rounding in the
    // running sum from adding a step, so 0.2 gives two steps and not three.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            clock.Advance(100);
            engine.Step(0.1);
        }
    }
};

// The label is the kilo-format count, coloured red when short.
bool ShowsShortfall(const std::string& label) { return label.find("#FF0000") != std::string::npos; }

TEST_F(DerivedButtons, PriceButtonFollowsTheAmountAndStaysClickableWhileShort) {
    engine::GameObject* object = nullptr;
    auto& button = MakeButton<ButtonTextIcon>(object);
    engine::ui::Text& label = AddText(*object, "Label");
    button.SetLabel(&label);
    object->SetActive(true);
    int clicks = 0;
    button.SetOnClick([&] { ++clicks; });

    // One below the price of 100, and later exactly 100, so the test pins the boundary: an amount
    // equal to the price is enough.
    observed.SetAmount(1, "Money1", 99);
    button.SetItemCount(ItemCount(1, 100));
    EXPECT_TRUE(ShowsShortfall(label.GetText())) << label.GetText();
    EXPECT_TRUE(button.Locked);
    // Locked marks the price as unpaid but does not block input; the down and up pair below still
    // has to count as one click.
    EXPECT_TRUE(button.Touchable());
    engine::ui::PointerEventData data;
    button.OnPointerDown(data);
    button.OnPointerUp(data);
    EXPECT_EQ(clicks, 1);

    // SetItemCount() is not called again here. The label and the lock have to change through the
    // reactive amount alone.
    observed.SetAmount(1, "Money1", 100);
    EXPECT_FALSE(ShowsShortfall(label.GetText())) << label.GetText();
    EXPECT_FALSE(button.Locked);

    // A further price that cannot be paid keeps the lock; an empty list is no condition.
    button.SetItemCount(ItemCount(1, 100), std::vector<ItemCount>{ItemCount(2, 5)});
    // Item 1 still covers its price of 100, so the lock can come only from the 5 of item 2.
    EXPECT_TRUE(button.Locked);
    button.SetItemCount(ItemCount(1, 100), std::vector<ItemCount>{});
    EXPECT_FALSE(button.Locked);
}

TEST_F(DerivedButtons, TimerEndsAtOnceForZeroOrNegativeAndCountsDownOtherwise) {
    struct Case {
        std::int64_t time;
        double waitSeconds;
        // How often the callback has run by the end of the wait. It is 1 for the zero and negative
        // times, whose wait is 0.
        int doneAfterWait;
        const char* shownAfterWait;
    };
    // With time 3, a wait of 1.05 runs 1.1 s and must show 00:00:02, while 3.05 runs 3.1 s and
    // passes the end.
    const Case cases[] = {
        {0, 0, 1, "00:00:00"},
        {-5, 0, 1, "00:00:00"},
        {3, 1.05, 0, "00:00:02"},
        {3, 3.05, 1, "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        engine::GameObject* object = nullptr;
        auto& button = MakeButton<ButtonTextIconTimer>(object);
        engine::ui::Text& timer = AddText(*object, "Timer");
        button.SetTimerText(&timer);
        object->SetActive(true);
        int done = 0;
        // Seconds(0) runs no frame, so for the times 0 and -5 the callback and the final text must
        // both come from inside this call.
        button.SetupTimer(c.time, [&] { ++done; });
        Seconds(c.waitSeconds);
        EXPECT_EQ(done, c.doneAfterWait);
        EXPECT_EQ(timer.GetText(), c.shownAfterWait);
        // Runs well past the end, so that a timer which kept firing would push the count above 1.
        Seconds(5);
        EXPECT_EQ(done, 1) << "the end is told once";
        engine.Destroy(*object);
        // The callback refers to this pass's local counter, so the button is destroyed before the
        // pass ends. A zero-length frame lets the engine act on that without moving time.
        engine.Step(0);
    }
}

TEST_F(DerivedButtons, ToggleTellsEveryValueAndFlipsOnClick) {
    engine::GameObject* object = nullptr;
    auto& toggle = MakeButton<BasicToggle>(object);
    engine::GameObject& on = object->CreateChild("On");
    engine::GameObject& off = object->CreateChild("Off");
    toggle.SetGraphics(&on, &off);
    std::vector<bool> heard;
    // Added before the object is activated; a later listener could miss the value told at start.
    toggle.OnValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    object->SetActive(true);
    engine.Step(0.02);
    EXPECT_EQ(heard, std::vector<bool>({false})) << "the initial value is told once at start";
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());

    toggle.SetIsOn(false);
    EXPECT_EQ(heard, std::vector<bool>({false, false})) << "an unchanged value is still told";

    // Raises the click event directly, without pointer events, so the flip from off to on is
    // tested apart from press handling.
    toggle.onClick().Invoke();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    EXPECT_EQ(heard.back(), true);
}

// The two sprites are separate allocations, and the checks compare the pointers, so the two looks
// can be told apart although neither sprite is given any content.
struct CheckboxParts {
    engine::GameObject* object = nullptr;
    engine::ui::Image* image = nullptr;
    engine::ui::SpritePtr checked = std::make_shared<engine::ui::Sprite>();
    engine::ui::SpritePtr unchecked = std::make_shared<engine::ui::Sprite>();
};

// Gives the test a way to set the inherited image handle and counts the redraws. The override
// still calls the base method, so the sprite changes as it would without the counter.
struct CheckboxCounter : ButtonCheckboxText {
    int onChecked = 0;
    void SetImage(engine::ui::Image* image) { _buttonImage = engine::Handle<engine::ui::Image>(image); }
    void OnChecked() override {
        ++onChecked;
        ButtonCheckboxText::OnChecked();
    }
};

TEST_F(DerivedButtons, CheckboxDrawsOnlyChangesAndKeepsAStateSetBeforeCreation) {
    for (bool earlyCheck : {false, true}) {
        SCOPED_TRACE(earlyCheck ? "checked before creation" : "created first");
        CheckboxParts parts;
        auto& box = MakeButton<CheckboxCounter>(parts.object);
        parts.image = &parts.object->AddComponent<engine::ui::Image>();
        // Has to be in place before activation, since the box takes the sprite it finds on its
        // image as its checked look.
        parts.image->SetSprite(parts.checked);
        box.SetImage(parts.image);
        box.SetUncheckedSprite(parts.unchecked);
        if (earlyCheck) box.SetChecked(true);
        parts.object->SetActive(true);
        EXPECT_EQ(box.CheckedSprite(), parts.checked) << "the starting sprite is the checked look";
        EXPECT_EQ(box.IsChecked, earlyCheck);
        EXPECT_EQ(parts.image->GetSprite(), earlyCheck ? parts.checked : parts.unchecked);

        // Waking may already have drawn the box, so the count is taken as a baseline and the check
        // is on the difference.
        const int drawn = box.onChecked;
        box.SetChecked(!earlyCheck);
        box.SetChecked(!earlyCheck);
        EXPECT_EQ(box.onChecked, drawn + 1) << "a repeated state draws nothing";
        EXPECT_EQ(parts.image->GetSprite(), earlyCheck ? parts.unchecked : parts.checked);
    }
}

TEST_F(DerivedButtons, InnerSquashMovesToTheInnerPartAndBackOnRelease) {
    engine::GameObject* object = nullptr;
    auto& button = MakeButton<BasicButton>(object);
    engine::GameObject& innerObject = object->CreateChild("Inner");
    auto& inner = innerObject.AddComponent<engine::ui::RectTransform>();
    auto& anim = object->AddComponent<ButtonInnerScaleAnim>();
    anim.SetInner(&inner);
    object->SetActive(true);
    // The inner animation component turns off the button's own press animation; otherwise both the
    // whole button and its inner part would shrink.
    EXPECT_FALSE(button.NeedAnimateOnClick);

    engine::ui::PointerEventData data;
    // The events are passed by hand to both components on the object, the animation and the
    // button, to show that the button's handler does not scale the whole.
    anim.OnPointerDown(data);
    button.OnPointerDown(data);
    Seconds(0.2);
    EXPECT_NEAR(inner.LocalScale().x, 0.95f, 1e-4);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.f, 1e-4) << "the button itself keeps its size";
    anim.OnPointerUp(data);
    // No frame runs between the release and this check, so the inner part has to be back at full
    // size at once, not through another tween.
    EXPECT_NEAR(inner.LocalScale().x, 1.f, 1e-4);
}

} // namespace
} // namespace game
