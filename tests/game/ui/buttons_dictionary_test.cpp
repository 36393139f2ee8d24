/*
 * Checks how ButtonsDictionary turns a button kind into a template and then into a button with its
 * text and icon. Templates maps a kind's name to a template path, and the tests change entries
 * there to reach missing or unsuitable templates. Tests that use the dictionary in BasePrefabs see
 * the shared one, while the others build their own. Mismatches are observed through the fixture's
 * log, and the button is still returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/ui/BasicButton.h"
#include "game/ui/ButtonsDictionary.h"
#include "support/game/GameFakes.h"

using game::BasicButton;
using game::ButtonsDictionary;
using game::ButtonTemplateKind;

namespace {

// Stands in for an icon button and records each path it is given, so a test can see that the icon
// reached it without loading a picture.
class IconButtonProbe : public engine::Component, public game::IIconButton {
public:
    void LoadIcon(const std::string& iconPath) override { loaded.push_back(iconPath); }
    std::string_view TypeName() const override { return "IconButtonProbe"; }
    std::vector<std::string> loaded;
};

class ButtonsDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The template below names this type, so it must be registered before parsing.
        engine::ComponentRegistry::Register<IconButtonProbe>("IconButtonProbe");
        game.Make();
        // Lets the load chain run out before the test's own objects are made.
        game.Frames(150);
        std::string error;
        // This template takes an icon but has no text component, which makes it the unsuitable one
        // for a button with text. It is later reached by its path, "Test/IconOnly".
        ASSERT_NE(game.Engine.ParseTemplate(
                      R"({"name": "IconOnly", "components": [{"type": "RectTransform"}, {"type": "BasicButton"},
                          {"type": "IconButtonProbe"}]})",
                      "Test/IconOnly", &error),
                  nullptr)
            << error;
        parent = &game.Engine.CreateObject("Row");
    }

    std::string Label(BasicButton* b) const {
        auto* text = b->GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
        // The marker tells a missing text component apart from an empty text.
        return text ? text->GetText() : "<no label>";
    }

    game::test::GameFixture game;
    engine::GameObject* parent = nullptr;
};

TEST_F(ButtonsDictionaryTest, EveryKindHasABuiltInTemplateTheSceneMayReplace) {
    // A reference, not a copy: the entry replaced at the end of this test changes the dictionary
    // held by BasePrefabs.
    ButtonsDictionary& buttons = game::Game::BasePrefabs().ButtonsDictionary;
    for (ButtonTemplateKind kind :
         {ButtonTemplateKind::GreenSquareButtonWithText, ButtonTemplateKind::GreenSquareButtonWithIconAndText,
          ButtonTemplateKind::RedSquareButtonWithText, ButtonTemplateKind::RedSquareButtonWithIconAndText}) {
        SCOPED_TRACE(std::string(ButtonsDictionary::KindName(kind)));
        ASSERT_NE(buttons.TryGet(kind), nullptr);
        BasicButton* b = buttons.InstantiateTextButton(kind, "buy", parent);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetGameObject().Parent(), parent);
        EXPECT_EQ(Label(b), "buy");
    }
    // A replaced entry wins even if its template does not exist: the result is null, with no
    // return to the built-in one.
    buttons.Templates["RedSquareButtonWithText"] = "Test/Missing";
    EXPECT_EQ(buttons.TryGet(ButtonTemplateKind::RedSquareButtonWithText), nullptr);
    EXPECT_EQ(buttons.InstantiateButton(ButtonTemplateKind::RedSquareButtonWithText, std::string("x"), "", parent),
              nullptr);
}

TEST_F(ButtonsDictionaryTest, AKindThatDoesNotFitTheTextOrTheIconLogsAndStillGivesTheButton) {
    ButtonsDictionary buttons;
    // The kind promises a text and an icon, but its template now supports just the icon, so the
    // text "5" has nowhere to go.
    buttons.Templates["GreenSquareButtonWithIconAndText"] = "Test/IconOnly";

    BasicButton* icon =
        buttons.InstantiateButton(ButtonTemplateKind::GreenSquareButtonWithIconAndText, std::string("5"), "Icons/Gem",
                                  parent);
    ASSERT_NE(icon, nullptr);
    // The failed text does not stop the icon from being passed on.
    EXPECT_EQ(icon->GetGameObject().GetComponent<IconButtonProbe>()->loaded, std::vector<std::string>{"Icons/Gem"});
    EXPECT_TRUE(game.Logged("Trying to create button with text from non text type : 1"));

    // Without a text, the icon is the one thing that does not fit this kind, and the log names the
    // kind by its number, 0.
    BasicButton* text =
        buttons.InstantiateButton(ButtonTemplateKind::GreenSquareButtonWithText, std::nullopt, "Icons/Gem", parent);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(game.Logged("Trying to create button with sprite from non icon type : 0"));
    EXPECT_TRUE(game.Logged("sprite Icons/Gem"));
}

TEST_F(ButtonsDictionaryTest, ATypedCopyOfTheWrongTypeIsNoneAndLeavesNoStrayButton) {
    ButtonsDictionary buttons;
    EXPECT_NE(buttons.InstantiateButton<BasicButton>(ButtonTemplateKind::RedSquareButtonWithText, parent), nullptr);
    // The built-in template has no IconButtonProbe, so the typed call gives null and must also
    // remove the copy it made.
    EXPECT_EQ(buttons.InstantiateButton<IconButtonProbe>(ButtonTemplateKind::RedSquareButtonWithText, parent),
              nullptr);
    // A frame lets the removal of the rejected copy take effect. The one child left is the button
    // from the first, matching call.
    game.Frames(1);
    EXPECT_EQ(parent->ChildCount(), 1u);
}

} // namespace

namespace {

// The built-in icon kinds take the picture into their "Icon" image; a missing one stays hidden.
TEST_F(ButtonsDictionaryTest, BuiltInIconKindsShowTheGivenPicture) {
    ButtonsDictionary& buttons = game::Game::BasePrefabs().ButtonsDictionary;
    struct Case {
        ButtonTemplateKind kind;
        std::string path;
        bool shown;
    };
    // Two rows use the same picture to cover both colours; the third uses a path with no picture
    // behind it.
    for (const Case& c : {Case{ButtonTemplateKind::GreenSquareButtonWithIconAndText, "img/icons/Money1", true},
                          Case{ButtonTemplateKind::RedSquareButtonWithIconAndText, "img/icons/Money1", true},
                          Case{ButtonTemplateKind::GreenSquareButtonWithIconAndText, "img/icons/NoSuchIcon", false}}) {
        SCOPED_TRACE(c.path);
        BasicButton* b = buttons.InstantiateButton(c.kind, std::string("5"), c.path, parent);
        ASSERT_NE(b, nullptr);
        game.Frames(3);
        engine::GameObject* iconObject = b->GetGameObject().FindChild("Icon");
        ASSERT_NE(iconObject, nullptr);
        auto* icon = iconObject->GetComponent<engine::ui::Image>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetSprite() != nullptr, c.shown);
        // With no picture, the Icon object stays in place but is made invisible through its alpha,
        // and the text is still set.
        EXPECT_FLOAT_EQ(icon->GetColor().a, c.shown ? 1.f : 0.f);
        EXPECT_EQ(Label(b), "5");
        // Logged is given just part of the message here, so a warning for whichever kind would be
        // noticed.
        EXPECT_FALSE(game.Logged("from non icon type"));
    }
}

} // namespace
