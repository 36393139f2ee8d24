/*
 * Tests the smaller UI controls on a canvas: tab pages, the gliding slider, the settings switch,
 * the label, the loader overlay and the headless HUD that creates a loader. Controls takes its
 * canvas, child creation and clock from UiControlsFixture, and Seconds moves tweens forward
 * between checks. The Make helpers assemble a control with its parts and return borrowed pointers
 * to them. Several controls are put together on an inactive object and then activated, so their
 * parts and settings are in place when they start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Locker.h"
#include "game/hud/IHudController.h"
#include "game/ui/Label.h"
#include "game/ui/Loader.h"
#include "game/ui/SettingsToggler.h"
#include "game/ui/TabPages.h"
#include "game/ui/TweenSlider.h"
#include "UiControlsFixture.h"
#include "support/engine/UiFixture.h"

namespace game {
namespace {

struct Controls : test::UiControlsFixture {};

TEST_F(Controls, TabsSelectOneAndAnIndexOutsideSelectsNone) {
    TabPages tabs;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& button = Child(*root, "Tab" + std::to_string(i));
        engine::GameObject& page = Child(*root, "Page" + std::to_string(i));
        tabs.Tabs().push_back({engine::Handle<BasicButton>(&button.AddComponent<BasicButton>()),
                               engine::Handle<engine::GameObject>(&page)});
    }
    tabs.SetDefaultIndex(1);
    tabs.Init();
    // The selected tab shows its page and has a locked, untouchable button; the others are the
    // reverse. An index of -1 matches no tab, so it checks that nothing is selected.
    auto selectedOnly = [&](int index) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const TabPages::Tab& tab = tabs.Tabs()[static_cast<std::size_t>(i)];
            EXPECT_EQ(tab.Page.Get()->ActiveSelf(), i == index);
            EXPECT_EQ(tab.Button.Get()->Locked, i == index);
            EXPECT_EQ(tab.Button.Get()->Touchable(), i != index);
        }
    };
    selectedOnly(1);
    // Invokes the listeners that Init attached directly, without pointer events.
    tabs.Tabs()[2].Button.Get()->onClick().Invoke();
    selectedOnly(2);
    // The valid indices are 0 to 2, so these are the nearest ones outside at either end.
    for (int outside : {-1, 3}) {
        SCOPED_TRACE(outside);
        // Selecting a real tab first gives each outside index something to clear.
        tabs.SelectTab(2);
        tabs.SelectTab(outside);
        selectedOnly(-1);
    }
}

struct SliderParts {
    TweenSliderFloat* slider = nullptr;
    engine::ui::Slider* bar = nullptr;
    engine::ui::Text* text = nullptr;
};

SliderParts MakeSlider(Controls& c, bool asPercent) {
    engine::GameObject& go = c.Child(*c.root, "Slider");
    // Kept inactive until the bar, the percent setting and the text child exist, so the slider
    // does not start half built.
    go.SetActive(false);
    SliderParts parts;
    parts.bar = &go.AddComponent<engine::ui::Slider>();
    parts.slider = &go.AddComponent<TweenSliderFloat>();
    parts.slider->TextAsPercent = asPercent;
    parts.text = &c.Child(go, "Value").AddComponent<engine::ui::Text>();
    go.SetActive(true);
    parts.slider->SetupText(parts.text);
    return parts;
}

TEST_F(Controls, GlideCutShortEarlyGoesOnWithoutASecondSlowStart) {
    struct Case {
        double cutAt;
        foundation::Ease second;
    };
    // A glide cut at 0.2 s is still in its slow start, so the next one uses OutCubic, which sets
    // off fast. At 0.5 s it is well under way, and the usual InOutCubic is used again.
    const Case cases[] = {{0.2, foundation::Ease::OutCubic}, {0.5, foundation::Ease::InOutCubic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutAt);
        SliderParts parts = MakeSlider(*this, false);
        TweenSliderFloat& s = *parts.slider;
        // The second argument chooses between a glide (false) and an instant change (true).
        s.Set(0.5f, false);
        EXPECT_EQ(s.LastEasing(), foundation::Ease::InOutCubic);
        // Taken before the second Set, so it belongs to the first glide; anyone waiting on it must
        // be released when that glide is cut.
        auto first = s.TweenPromise();
        Seconds(c.cutAt);
        const float reached = s.DisplayValue.Value();
        EXPECT_GT(reached, 0.f);
        EXPECT_LT(reached, 0.5f);
        s.Set(0.8f, false);
        EXPECT_EQ(s.LastEasing(), c.second);
        EXPECT_TRUE(first.IsResolved()) << "the cut glide settles";
        EXPECT_NEAR(s.DisplayValue.Value(), reached, 1e-6) << "the new glide starts where the old one stood";
        EXPECT_TRUE(s.IsMoving.Value());
        Seconds(1.1);
        EXPECT_FLOAT_EQ(s.DisplayValue.Value(), 0.8f);
        EXPECT_FLOAT_EQ(parts.bar->Value(), 0.8f) << "the bar follows the shown value";
        EXPECT_TRUE(s.TweenPromise().IsResolved());
        // The value has arrived, but IsMoving is read after one more engine step.
        ui.Engine.Step(0.05);
        EXPECT_FALSE(s.IsMoving.Value());

        s.Set(0.1f, true);
        EXPECT_FLOAT_EQ(s.DisplayValue.Value(), 0.1f);
        EXPECT_TRUE(s.TweenPromise().IsResolved()) << "an instant set settles the glide it started";
        // Each row builds its own slider. The step of 0 completes the removal without moving time
        // on.
        ui.Engine.Destroy(s.GetGameObject());
        ui.Engine.Step(0);
    }
}

TEST_F(Controls, SliderTextsAsPercentOrTwoDecimals) {
    struct Case {
        float value;
        bool percent;
        const char* text;
    };
    // Percentages are rounded to the nearest whole number, not cut off: 0.456 is 45.6 and gives
    // 46%, while 0.004 is 0.4 and gives 0%. A plain value is not scaled and keeps two decimals.
    const Case cases[] = {{1.f, true, "100%"}, {0.004f, true, "0%"}, {0.456f, true, "46%"}, {3.f, false, "3.00"}};
    for (const Case& c : cases) EXPECT_EQ(TweenSliderFloat::FormatValue(c.value, c.percent), c.text) << c.value;

    SliderParts parts = MakeSlider(*this, true);
    parts.slider->Set(1.f, true);
    EXPECT_EQ(parts.text->GetText(), "100%");
}

TEST_F(Controls, SwitchTellsItsInitialValueAndSlidesTheKnob) {
    engine::GameObject& go = Child(*root, "Switch");
    go.SetActive(false);
    auto& toggler = go.AddComponent<SettingsToggler>();
    auto& track = go.AddComponent<engine::ui::Slider>();
    engine::GameObject& on = Child(go, "On");
    auto& onImage = on.AddComponent<engine::ui::Image>();
    engine::GameObject& off = Child(go, "Off");
    auto& offImage = off.AddComponent<engine::ui::Image>();
    auto& onOff = Child(go, "OnOff").AddComponent<engine::ui::Text>();
    toggler.SetParts(nullptr, &onOff, &on, &off, &track);
    go.SetActive(true);

    std::vector<bool> heard;
    toggler.Init(true, [&](bool v) { heard.push_back(v); });
    // Init reports the starting value at once, so a listener needs no separate first read.
    EXPECT_EQ(heard, std::vector<bool>({true}));
    EXPECT_EQ(onOff.GetText(), "tg_on");
    Seconds(0.3);
    EXPECT_FLOAT_EQ(track.Value(), 1.f);
    EXPECT_FLOAT_EQ(onImage.GetColor().a, 1.f);
    EXPECT_FLOAT_EQ(offImage.GetColor().a, 0.f);

    engine::ui::PointerEventData data;
    // The press alone flips the switch; no release is sent.
    toggler.OnPointerDown(data);
    EXPECT_EQ(heard, std::vector<bool>({true, false}));
    EXPECT_FALSE(toggler.Value);
    EXPECT_EQ(onOff.GetText(), "tg_off");
    Seconds(0.3);
    EXPECT_FLOAT_EQ(track.Value(), 0.f);
}

TEST_F(Controls, LabelLocalizesOnceUnlessItsTextWasSet) {
    for (bool setFirst : {false, true}) {
        engine::GameObject& go = Child(*root, "Label");
        go.SetActive(false);
        auto& text = go.AddComponent<engine::ui::Text>();
        auto& label = go.AddComponent<Label>();
        label.SetKey("tg_on", ":");
        // Set before the object is activated, so the start-up localization must leave this text
        // alone. The suffix ":" is added in both cases.
        if (setFirst) label.SetText("Music");
        go.SetActive(true);
        ui.Engine.Step(0.02);
        EXPECT_EQ(text.GetText(), setFirst ? "Music:" : "tg_on:");
    }
}

struct LoaderParts {
    Loader* loader = nullptr;
    engine::ui::Image* back = nullptr;
};

// Without a back image, parts.back stays null and the loader has nothing to fade. The object is
// returned inactive, so Show has to activate it.
LoaderParts MakeLoader(Controls& c, bool withBack) {
    engine::GameObject& go = c.Child(*c.root, "Loader");
    LoaderParts parts;
    if (withBack) parts.back = &go.AddComponent<engine::ui::Image>();
    parts.loader = &go.AddComponent<Loader>();
    parts.loader->SetParts(nullptr, parts.back);
    go.SetActive(false);
    return parts;
}

TEST_F(Controls, LoaderTapRunsTheLatestActionThenHides) {
    LoaderParts parts = MakeLoader(*this, true);
    Loader& loader = *parts.loader;
    std::vector<std::string> taps;
    loader.Show([&] { taps.push_back("first"); });
    EXPECT_TRUE(loader.IsShowing());
    // 0.6 s is enough for the fade to finish, so the back must have reached its full AlphaBack.
    Seconds(0.6);
    EXPECT_NEAR(parts.back->GetColor().a, loader.AlphaBack, 1e-4);
    loader.Show([&] { taps.push_back("second"); });
    // A second Show replaces the earlier tap action instead of adding to it, or one tap would run
    // both.
    EXPECT_EQ(loader.Button().OnClick().ListenerCount(), 1u);
    loader.Button().OnClick().Invoke();
    EXPECT_EQ(taps, std::vector<std::string>({"second"}));
    // The tap just begins the hide: the loader counts as hiding first, and stops showing when the
    // fade is over.
    EXPECT_TRUE(loader.IsHiding());
    Seconds(0.6);
    EXPECT_FALSE(loader.IsShowing());
    EXPECT_NEAR(parts.back->GetColor().a, 0.f, 1e-4);
}

TEST_F(Controls, LoaderShownDuringItsHideFadeStaysShown) {
    LoaderParts parts = MakeLoader(*this, true);
    Loader& loader = *parts.loader;
    loader.Show();
    Seconds(0.6);
    loader.Hide(false);
    // Stops part of the way through the hide fade, so the next Show meets a hide that has not
    // finished.
    Seconds(0.2);
    loader.Show();
    // A full second is longer than the rest of the old fade, so a hide that had not been cancelled
    // would show up in the checks below.
    Seconds(1.0);
    EXPECT_TRUE(loader.IsShowing());
    EXPECT_NEAR(parts.back->GetColor().a, loader.AlphaBack, 1e-4);
}

TEST_F(Controls, LoaderWithoutABackHidesAtOnce) {
    LoaderParts parts = MakeLoader(*this, false);
    parts.loader->Show();
    EXPECT_TRUE(parts.loader->IsShowing());
    parts.loader->Hide(false);
    EXPECT_FALSE(parts.loader->IsShowing()) << "no fade to wait for: a shown overlay would block the screen";
}

TEST_F(Controls, HeadlessHudMakesItsLoaderUnderTheHudHolder) {
    engine::GameObject& holder = Child(*root, "HUD");
    engine::GameObject& lockerObject = Child(holder, "Locker");
    auto& locker = lockerObject.AddComponent<game::Locker>();
    // The HUD is given just the locker; the loader is expected beside it, under the locker's
    // parent.
    HudControllerHeadless hud(&locker);
    ILoadingOverlay* overlay = hud.Loader();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(hud.Loader(), overlay) << "made once";
    Loader* loader = hud.LoaderView();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetGameObject().Parent(), &holder);
    EXPECT_FALSE(loader->IsShowing());
    // Showing through the interface must act on the same Loader that LoaderView returns.
    overlay->Show();
    EXPECT_TRUE(loader->IsShowing());
}

} // namespace
} // namespace game
