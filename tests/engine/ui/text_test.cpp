/*
 * Checks text layout: glyph positions, wrapping, alignment, colour and sprite tags, truncation and
 * UTF-8 decoding, then the loading of a real font. MakeText gives the layout tests a small box
 * with fixed glyph metrics, so the expected positions can be worked out by hand. Those tests
 * change a property, call ForceMeshUpdate and read the TextInfo, whose coordinates have their
 * origin at the box's centre.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "support/engine/LogCapture.h"
#include "support/engine/UiFixture.h"
#include "TestsDir.h"

using namespace engine::ui;

namespace {
// A 100 x 40 text box at the canvas centre with the fixed-metrics font: every glyph is
// 5 units wide at size 10, lines 10 apart, ascender 8.
Text& MakeText(test::UiFixture& ui, const std::string& s) {
    // The label and its Text belong to the fixture's objects, so the returned reference is good
    // while ui lives.
    Canvas& canvas = ui.MakeCanvas("canvas");
    RectTransform& r = test::UiFixture::MakeRect(canvas.GetGameObject(), "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                 {0, 0}, {100, 40});
    Text& t = r.GetGameObject().AddComponent<Text>();
    t.SetFont(std::make_shared<FixedMetricsFont>());
    t.SetFontSize(10);
    t.SetText(s);
    return t;
}
} // namespace

TEST(Text, LaysOutOneQuadPerVisibleCharacterFromTheTopLeft) {
    test::UiFixture ui;
    Text& text = MakeText(ui, "ab c");
    text.ForceMeshUpdate();
    const TextInfo& info = text.GetTextInfo();
    // The space keeps an entry among the characters but adds no vertices, so indices here follow
    // the text and not the quads.
    ASSERT_EQ(info.characters.size(), 4u);
    EXPECT_FALSE(info.characters[2].isVisible);  // the space
    EXPECT_EQ(info.vertices.size(), 3u * 4u);
    EXPECT_EQ(info.lineCount, 1);
    // Top left of the box is (-50, 20); baseline 8 below; glyph boxes 7 tall on it.
    EXPECT_FLOAT_EQ(info.characters[0].baseLine, 12);
    EXPECT_EQ(info.characters[0].bottomLeft, glm::vec2(-50, 12));
    // The fourth character starts at -50 + 3 * 5 = -35 and ends at -30; its top is 12 + 7 = 19.
    EXPECT_EQ(info.characters[3].topRight, glm::vec2(-30, 19));
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 20);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 10);
}

TEST(Text, WrapsAtSpacesAndAlignsEachLine) {
    test::UiFixture ui;
    Text& text = MakeText(ui, "aaaaaaaaaa bbbb");  // 10 + 1 + 4 glyphs; 20 fit a line
    text.SetAlignment(TextAnchor::LowerRight);
    text.ForceMeshUpdate();
    const TextInfo& info = text.GetTextInfo();
    // 15 glyphs of 5 units take 75 of the 100 available.
    EXPECT_EQ(info.lineCount, 1);

    text.SetFontSize(20);  // glyphs 10 wide: ten fit
    text.ForceMeshUpdate();
    // info was taken before this layout and is a reference, so it already shows the new lines.
    EXPECT_EQ(info.lineCount, 2);
    EXPECT_EQ(info.characters.back().lineNumber, 1);
    // Second line "bbbb" (40 wide) flush right; its baseline 20 - 4 above the bottom.
    EXPECT_FLOAT_EQ(info.characters.back().topRight.x, 50);
    // Index 11 is the first b, after ten letters and the space: 50 - 4 * 10 = 10.
    EXPECT_FLOAT_EQ(info.characters[11].bottomLeft.x, 10);
    EXPECT_FLOAT_EQ(info.characters.back().baseLine, -20 + 4);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 40);
}

// Each layout starts afresh: nothing of the text laid out before (its lines, its wrapped
// tail, its colour tags) shows in the next, longer or shorter.
TEST(Text, ALayoutCarriesNothingOverFromTheOneBefore) {
    test::UiFixture ui;
    Text& text = MakeText(ui, "");
    text.SetColor({0, 0, 1, 1});
    const foundation::Color blue{0, 0, 1, 1}, red{1, 0, 0, 1};
    const struct {
        const char* text;
        int lines;
        std::size_t characters;
        int lastLine;
        foundation::Color first;
    } cases[] = {
        {"aaaa aaaa aaaa aaaa aaaa aaaa", 2, 29, 1, blue},  // 20 glyphs fit a line: wraps after the fourth word
        {"ab", 1, 2, 0, blue},
        {"<color=red>x\ny", 2, 3, 1, red},  // the tag left open
        {"q", 1, 1, 0, blue},
        {"aaaa aaaa aaaa aaaa aaaa aaaa", 2, 29, 1, blue},
    };
    // The order of the cases matters: a wrapped text comes before a short one, and an open red tag
    // before plain text that must be blue again. Ending on the first text shows that the short
    // ones left it unharmed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text.SetText(c.text);
        text.ForceMeshUpdate();
        const TextInfo& info = text.GetTextInfo();
        EXPECT_EQ(info.lineCount, c.lines);
        // Spaces and line breaks count as characters while tags do not: "x\ny" gives three, the
        // long text 24 letters and 5 spaces.
        ASSERT_EQ(info.characters.size(), c.characters);
        EXPECT_EQ(info.characters.back().lineNumber, c.lastLine);
        EXPECT_EQ(info.characters.front().color, c.first);
        EXPECT_EQ(info.characters.front().bottomLeft, glm::vec2(-50, 12)) << "the first glyph starts the box's top line";
    }
}

TEST(Text, ColourTagsColourTheirCharactersAndUnknownTagsStayText) {
    test::UiFixture ui;
    Text& text = MakeText(ui, "a<color=#FF000080>b</color>c<nope>");
    text.SetColor({0, 0, 1, 1});
    text.ForceMeshUpdate();
    const TextInfo& info = text.GetTextInfo();
    // The two colour tags vanish, leaving a, b and c, while the six characters of "<nope>" stay as
    // text.
    ASSERT_EQ(info.characters.size(), 3u + 6u);
    EXPECT_EQ(info.characters[0].color, (foundation::Color{0, 0, 1, 1}));
    EXPECT_NEAR(info.characters[1].color.r, 1, 1e-6);
    // The last two hex digits are the alpha, 0x80 = 128.
    EXPECT_NEAR(info.characters[1].color.a, 128 / 255.f, 1e-6);
    // The quad carries the character's colour, found through its vertexIndex.
    EXPECT_EQ(info.vertices[info.characters[1].vertexIndex].color, info.characters[1].color);
    EXPECT_EQ(info.characters[2].color, (foundation::Color{0, 0, 1, 1}));
    EXPECT_EQ(info.characters[3].character, U'<');

    text.SetRichText(false);
    text.ForceMeshUpdate();
    // With rich text off the tags are plain characters: 1 + 17 + 1 + 8 + 1 + 6 = 34.
    EXPECT_EQ(text.GetTextInfo().characters.size(), 34u);
}

TEST(Text, TruncatesLinesBelowTheBoxAndDecodesUtf8) {
    test::UiFixture ui;
    Text& text = MakeText(ui, "1\n2\n3\n4\n5");
    text.SetOverflow(Text::Overflow::Truncate);
    text.ForceMeshUpdate();
    int visible = 0;
    // Line breaks are characters too but not visible, so the sum counts just the digits that are
    // shown.
    for (const auto& c : text.GetTextInfo().characters) visible += c.isVisible;
    EXPECT_EQ(visible, 4);  // four lines of 10 fit in 40

    text.SetText("\xD0\x96\xFF");
    text.ForceMeshUpdate();
    // Two bytes form one character, and the invalid byte after them becomes the replacement
    // character instead of ending the text.
    ASSERT_EQ(text.GetTextInfo().characters.size(), 2u);
    EXPECT_EQ(text.GetTextInfo().characters[0].character, U'\u0416');
    EXPECT_EQ(text.GetTextInfo().characters[1].character, U'\uFFFD');
}

TEST(Text, InlineSpritesTakeASquareOfTheLineHeight) {
    test::UiFixture ui;
    Text& text = MakeText(ui, "x<sprite=0>y");
    text.SetSprites({Sprite::Create("coin", 32, 32)});
    text.ForceMeshUpdate();
    const auto& chars = text.GetTextInfo().characters;
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[1].spriteIndex, 0);
    // The width comes from the line height of 10, not from the sprite's own 32 pixels.
    EXPECT_FLOAT_EQ(chars[1].topRight.x - chars[1].bottomLeft.x, 10);
    EXPECT_FLOAT_EQ(chars[2].bottomLeft.x, -50 + 5 + 10);
}

TEST(FreeTypeFont, ReadsDejaVuMetricsAndRefusesAFileThatIsNoFont) {
    // Needs the DejaVu font installed at this path; without it the test stops at the next line.
    auto font = FreeTypeFont::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->Ascender(), 0.5f);
    EXPECT_LT(font->Descender(), 0.f);
    const GlyphMetrics m = font->Glyph(U'M');
    EXPECT_TRUE(m.visible);
    EXPECT_GT(m.advance, font->Glyph(U'i').advance);
    EXPECT_FALSE(font->Glyph(U' ').visible);
    // Capturing has to start before the load that fails, or its message would be missed.
    test::LogCapture logs;
    // This source file serves as a file that exists but holds no font, so the refusal is about its
    // contents.
    EXPECT_EQ(FreeTypeFont::Load(std::string(GAME_TESTS_DIR) + "/engine/ui/text_test.cpp"), nullptr);
    EXPECT_TRUE(logs.Contains("cannot read font"));
}
