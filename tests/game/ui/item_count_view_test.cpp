/*
 * Builds item views from JSON templates and checks the count text, icon and visibility they show
 * for a given item and amount. The fixture supplies a small item table, registers the view
 * components and gives IconPlacer an asset source but no downloader. A test calls Make for a view,
 * hands it an ItemCount and reads the text at once; the icon needs Frames first, because pictures
 * load while the engine steps. The tween engine and IconPlacer's sources are shared between tests,
 * so both are reset on the way in and out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/UiComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/data/assets/AssetsLoader.h"
#include "game/data/assets/AssetsManager.h"
#include "game/data/assets/BuiltInAssetSource.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/ItemCountView.h"
#include "support/game/ItemsFixture.h"

namespace game {
namespace {

using Style = ItemCountView::ItemCountStyle;

// An engine over the repository's assets, the built-in asset source, and a view template
// of an icon and a count text.
struct ItemViews : ItemsFixture {
    engine::Engine engine;
    BuiltInAssetSource builtIn{engine};
    AssetsLoader loader{builtIn, builtIn};
    AssetsManager assets{engine, loader};

    ItemViews() {
        // The default tween engine outlives a single test, so animations left by an earlier one
        // are dropped before this one starts.
        foundation::TweenEngine::Default().Reset();
        engine::RegisterUiComponents();
        // Templates name components by string, so these names must be registered before Make
        // parses one.
        engine::ComponentRegistry::Register<ItemCountView>("ItemCountView");
        engine::ComponentRegistry::Register<ItemCountViewWithTape>("ItemCountViewWithTape");
        // No downloader is given: the icons in these tests come from asset paths.
        IconPlacer::SetSources(&assets, nullptr);
        // The design's first money and a time boost with its eternal form.
        File("items", R"({"1":{"id":1,"#id":"Money1"},"2":{"id":2,"#id":"Money2"},"4":{"id":4,"#id":"Exp"},
                          "5":{"id":5,"#id":"Shell","type":"quest"},"6":{"id":6,"#id":"Missing"},
                          "8":{"id":8,"#id":"speed_boost","time_item":"speed_boost","val":3600}})");
        // Comes after the table above is written, so that the load finds it. Item 5 has a picture,
        // while item 6 is named so that its picture is missing.
        Load();
    }
    ~ItemViews() override {
        // Clears the static pointers while the fixture's asset manager still exists; members are
        // destroyed after this body.
        IconPlacer::SetSources(nullptr, nullptr);
        foundation::TweenEngine::Default().Reset();
    }

    // The extra text is pasted straight after the "count" property, so it must be empty or begin
    // with a comma, as in: , "hide_if_null": true. The Green, Pink and PinkText children are
    // present for each view type, but a view refers to them only if the extra text names them.
    static std::string ViewJson(const std::string& type, const std::string& extra) {
        return R"({"name": "View", "components": [{"type": "RectTransform"},
                   {"type": ")" + type + R"(", "icon": "Icon", "count": "Count")" + extra + R"(}],
                   "children": [
                     {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                     {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                     {"name": "Green", "components": [{"type": "RectTransform"}]},
                     {"name": "Pink", "components": [{"type": "RectTransform"}]},
                     {"name": "PinkText", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
    }
    template <class T = ItemCountView>
    T& Make(const std::string& extra = "", const std::string& type = "ItemCountView") {
        std::string error;
        // The type and extra text together serve as the template's name, so views with different
        // settings do not share one.
        const engine::Template* t = engine.ParseTemplate(ViewJson(type, extra), type + extra, &error);
        EXPECT_NE(t, nullptr) << error;
        // T has to match the type string: the string decides which component is created, T which
        // one is looked up.
        return *engine.Instantiate(*t)->GetComponent<T>();
    }
    // Valid only after Load has filled the item table.
    const Item* ItemOf(int id) { return data->Items().Get(id); }
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
};

TEST_F(ItemViews, CountTextPerStyle) {
    struct Case {
        Style style;
        float count, count2;
        const char* text;
    } cases[] = {
        {Style::COMMON, 1500, 0, "1.5K"}, {Style::X, 3, 0, "x3"},      {Style::PLUS, 20, 0, "+20"},
        {Style::SLASH, 1500, 3000, "1.5K/3K"}, {Style::INFINITY_SIGN, 77, 0, "∞"}, {Style::PERCENT, 5, 0, "+5%"},
    };
    // One view serves all the cases, so each style must also replace the text left by the one
    // before.
    ItemCountView& view = Make();
    for (const Case& c : cases) {
        view.CountStyle = c.style;
        // Set ahead of the item count, because the text is read right after SetItemCount. For
        // SLASH, 1500 and 3000 give "1.5K/3K"; the other styles shown ignore it.
        view.SetCount2(c.count2);
        view.SetItemCount(ItemCount(1, c.count));
        EXPECT_EQ(view.CountText()->GetText(), c.text) << static_cast<int>(c.style);
    }
}

TEST_F(ItemViews, ColoredCountIsRedOnlyWhenThePlayerIsShort) {
    ItemCountView& view = Make();
    view.CountStyle = Style::COLORED;
    // The player's amounts are keyed by the item's text id, while ItemCount takes the number: item
    // 1 is Money1.
    player.Amounts["Money1"] = 100;
    view.SetItemCount(ItemCount(1, 150));
    EXPECT_EQ(view.CountText()->GetText(), "<color=#FF0000>150</color>");
    // Having exactly the needed amount is enough: 100 of 100 is white, 150 of 100 is red.
    view.SetItemCount(ItemCount(1, 100));
    EXPECT_EQ(view.CountText()->GetText(), "<color=#FFFFFF>100</color>");
}

TEST_F(ItemViews, NoCountIfOneHidesOnlyCountsOfOneOrLess) {
    ItemCountView& view = Make(R"(, "no_count_if_one": true)");
    view.SetItemCount(ItemCount(5, 1));
    EXPECT_FALSE(view.CountText()->GetGameObject().ActiveSelf());
    // The same view must show its text again at 2, so the hiding is decided anew for each count.
    view.SetItemCount(ItemCount(5, 2));
    EXPECT_TRUE(view.CountText()->GetGameObject().ActiveSelf());
}

TEST_F(ItemViews, IconLoadsFromTheBuiltInPicturesOnce) {
    ItemCountView& view = Make();
    engine::ui::SpritePtr first;
    view.SetItemCount(ItemCount(5, 3)).Then([&](const engine::ui::SpritePtr& s) { first = s; });
    // Read before any frame, so the view has to turn transparent within the call.
    EXPECT_EQ(view.Icon()->GetColor().a, 0.f) << "transparent while loading";
    Frames();
    ASSERT_NE(first, nullptr) << Logged();
    EXPECT_EQ(first->name, "Shell");
    EXPECT_EQ(first->texture->width, 64);
    EXPECT_EQ(view.Icon()->GetColor().a, 1.f);
    // The same item again: settled at once with the picture shown, nothing reloaded.
    bool again = false;
    view.SetItemCount(ItemCount(5, 4)).Then([&](const engine::ui::SpritePtr& s) { again = s == first; });
    // No frame runs in between, so this holds only if the callback fired during the call and
    // received the very same sprite object as the first time.
    EXPECT_TRUE(again);
    EXPECT_EQ(view.Icon()->GetColor().a, 1.f);
}

TEST_F(ItemViews, NoItemClearsTheViewOrHidesIt) {
    for (bool hide : {false, true}) {
        ItemCountView& view = Make(hide ? R"(, "hide_if_null": true)" : "");
        view.SetItemCount(ItemCount(5, 3));
        Frames();
        // Without a picture here, the check below for a cleared sprite would prove nothing.
        ASSERT_NE(view.Icon()->GetSprite(), nullptr);
        // A default ItemCount carries no item. The view then either stays active with an empty
        // icon and text, or deactivates both objects.
        view.SetItemCount(ItemCount());
        EXPECT_EQ(view.Item(), nullptr);
        EXPECT_EQ(view.Icon()->GetGameObject().ActiveSelf(), !hide);
        EXPECT_EQ(view.CountText()->GetGameObject().ActiveSelf(), !hide);
        if (!hide) {
            EXPECT_EQ(view.Icon()->GetSprite(), nullptr);
            EXPECT_EQ(view.CountText()->GetText(), "");
        }
    }
}

TEST_F(ItemViews, MissingPictureWarnsAndStaysTransparent) {
    ItemCountView& view = Make();
    view.SetItemCount(ItemCount(6, 1));
    Frames();
    EXPECT_TRUE(log.Contains("No image img/icons/Missing")) << Logged();
    // Unlike a load told not to hide, which puts the old picture back, the view leaves its icon
    // invisible.
    EXPECT_EQ(view.Icon()->GetColor().a, 0.f);
}

TEST_F(ItemViews, AnIconLoadsAgainOnlyWhenThePathItShowsChanges) {
    // A missing picture warns at each load, so the warnings count the loads.
    struct Step {
        int item;
        const char* replacePath;
        const char* expectedWarning;  // null: nothing loaded
    };
    // The order matters, since each step is judged against what the previous one left showing. The
    // last step loads again although "Missing" was tried before: item 5 came between.
    const std::vector<Step> steps = {
        {6, "", "No image img/icons/Missing"},
        {6, "", nullptr},                       // the same item and path
        {6, "icons/Missing", nullptr},          // another spelling of the same path
        {6, "icons/Other", "No image img/icons/Other"},
        {6, "icons/Other", nullptr},
        {6, "", "No image img/icons/Missing"},  // back to the item's own icon
        {5, "", nullptr},                       // another item: loads, and its picture exists
        {6, "", "No image img/icons/Missing"},
    };
    ItemCountView& view = Make();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // Leaves just this step's warnings to be counted.
        log.Clear();
        view.SetItemCount(ItemCount(step.item, 1), step.replacePath);
        Frames();
        std::vector<std::string> warnings;
        // Keeps the text from "No image " onward, so whatever the logger puts in front does not
        // affect the comparison.
        for (const auto& [level, text] : log.Lines)
            if (const auto at = text.find("No image "); at != std::string::npos) warnings.push_back(text.substr(at));
        const std::vector<std::string> expected =
            step.expectedWarning ? std::vector<std::string>{step.expectedWarning} : std::vector<std::string>{};
        // Compares the whole list, so a second load within one step fails as well as a missing
        // one.
        EXPECT_EQ(warnings, expected) << "step " << i;
    }
    // A replacement path changes the picture only; the view still reports the item it was given.
    EXPECT_EQ(view.Item(), ItemOf(6));
}

TEST_F(ItemViews, CountAnimationWritesIntegersWithOneBounceAtATime) {
    ItemCountView& view = Make();
    view.SetItemCount(ItemCount(5, 0));
    std::vector<std::string> written;
    int bounces = 0;
    float lastScale = 1.f;
    bool grewTwiceWithoutShrink = false;
    foundation::Tween t = view.SetCountAnimation(0, 10, 1.f);
    engine::Transform& text = view.CountText()->GetTransform();
    // 90 frames of 1/60 s make 1.5 s, half a second more than the animation lasts, so the last
    // bounce has time to finish.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        const std::string shown = view.CountText()->GetText();
        // Records a text only when it differs from the one before, giving the sequence of values
        // shown rather than one entry per frame.
        if (written.empty() || written.back() != shown) written.push_back(shown);
        const float scale = text.LocalScale().x;
        // The limit sits just above 1.1 to absorb float error. A bounce started on an already
        // enlarged text would pass it.
        if (scale > 1.1001f) grewTwiceWithoutShrink = true;
        // A bounce is counted when the scale leaves exactly 1. Going from 0 to 10 changes the
        // number ten times, so fewer than ten bounces means some changes came while one was still
        // running.
        if (scale > 1.f && lastScale == 1.f) ++bounces;
        lastScale = scale;
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(written.back(), "10");
    for (const std::string& w : written) EXPECT_EQ(w.find('.'), std::string::npos) << w;
    EXPECT_FALSE(grewTwiceWithoutShrink) << "a bounce started on top of a running one";
    EXPECT_GE(bounces, 2);
    EXPECT_LT(bounces, 10) << "the changes come faster than a bounce lasts";
    EXPECT_FLOAT_EQ(text.LocalScale().x, 1.f);
}

TEST_F(ItemViews, MoneyTapeSwitchesItsIconVariantAtAThousand) {
    auto& view = Make<ItemCountViewWithTape>(
        R"(, "special_icon_for_money": true, "green_tape": "Green", "pink_tape": "Pink", "pink_tape_text": "PinkText")",
        "ItemCountViewWithTape");
    // The largest count that still gets the first variant; 1000 below is the smallest that gets
    // the second.
    view.SetItemCount(ItemCount(1, 999));
    Frames();
    ASSERT_NE(view.Icon()->GetSprite(), nullptr) << Logged();
    EXPECT_EQ(view.Icon()->GetSprite()->name, "icon_Money1_1");
    EXPECT_TRUE(view.PinkTapeShown());
    EXPECT_FALSE(view.GreenTapeShown());
    EXPECT_EQ(view.PinkTapeText.Get()->GetText(), "999");
    EXPECT_EQ(view.CountText()->GetColor().a, 0.f) << "the ribbon carries the count";
    // The same view reused for a larger count shows the other variant.
    view.SetItemCount(ItemCount(1, 1000));
    Frames();
    EXPECT_EQ(view.Icon()->GetSprite()->name, "icon_Money1_2");
    // The ribbon writes the number in full, whereas the COMMON style shortens thousands, as in
    // 1.5K for 1500.
    EXPECT_EQ(view.PinkTapeText.Get()->GetText(), "1000");
}

TEST_F(ItemViews, SceneNumbersAndDescriptionsFillTheirViews) {
    // The fixture registers only the two view types, so these must be added before the template
    // that names them is parsed.
    engine::ComponentRegistry::Register<ItemCountLoadUtil>("ItemCountLoadUtil");
    engine::ComponentRegistry::Register<ItemDecriptionView>("ItemDecriptionView");
    std::string error;
    const engine::Template* t = engine.ParseTemplate(
        R"({"name": "V", "components": [{"type": "RectTransform"}, {"type": "ItemCountView", "icon": "Icon", "count": "Count"},
            {"type": "ItemCountLoadUtil", "id": 5, "count": 3},
            {"type": "ItemDecriptionView", "icon": "Icon", "description": "Count"}],
            "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                         {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})",
        "V", &error);
    ASSERT_NE(t, nullptr) << error;
    engine::GameObject* o = engine.Instantiate(*t);
    // No test code has set an item: the id and count come from the ItemCountLoadUtil entry in the
    // template.
    EXPECT_EQ(o->GetComponent<ItemCountView>()->ItemCount().ItemId, 5);
    EXPECT_EQ(o->GetComponent<ItemCountView>()->Count(), 3);
    auto* description = o->GetComponent<ItemDecriptionView>();
    // Both components point at the same Count text, so the description of item 1 replaces the
    // number written there for item 5.
    description->SetItem(ItemOf(1), {});
    EXPECT_EQ(o->GetComponent<ItemCountView>()->CountText()->GetText(), "item_desc_1");
}

TEST_F(ItemViews, BuiltInSourceRefusesPathsLeavingTheResources) {
    // Starts out non-null, so a null afterwards proves that the promise settled with no sprite,
    // not that the callback never ran.
    engine::ui::SpritePtr got = engine::ui::Sprite::Create("x", 1, 1);
    assets.CreateSprite("../assets/img/icons/Money1", false).Then([&](const engine::ui::SpritePtr& s) { got = s; });
    Frames();
    EXPECT_EQ(got, nullptr);
}

} // namespace
} // namespace game
