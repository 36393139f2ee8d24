#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

/// One laid-out character of a text (a rich-text tag produces none).
struct TextCharacter {
    char32_t character = 0;
    bool isVisible = false;
    /// First of its four vertices in `TextInfo::vertices`; -1 when invisible.
    int vertexIndex = -1;
    int lineNumber = 0;
    float baseLine = 0;
    glm::vec2 bottomLeft{0.f};
    glm::vec2 topRight{0.f};
    foundation::Color color;
    /// Index into the text's sprites for an inline `<sprite=N>`, else -1.
    int spriteIndex = -1;
};

/// The generated mesh of a text: characters and their quads (local to the rectangle).
/// Effects may change `vertices` and then call `Text::UpdateVertexData`.
struct TextInfo {
    std::vector<TextCharacter> characters;
    std::vector<UiVertex> vertices;
    int lineCount = 0;
    /// The laid-out ink and pen extent, local to the rectangle.
    Rect bounds;
};

/// A string drawn in one font size and alignment, with optional rich-text tags:
/// `<color=#RRGGBB>` / `<color=#RRGGBBAA>` / `<color=red>` ... `</color>` and inline
/// `<sprite=N>`; other tags (`<b>`, `<i>`, `<size=..>`) are accepted and ignored.
/// Invalid UTF-8 bytes show as U+FFFD.
class Text : public Graphic, public ILayoutElement {
public:
    static void Describe(auto& d) {
        Graphic::Describe(d);
        d.Field("text", &Text::_text);
        d.Field("font_size", &Text::_fontSize);
        d.Field("alignment", &Text::_alignment);
        d.Field("rich_text", &Text::_richText);
        d.Field("word_wrapping", &Text::_wrap);
        d.Field("overflow", &Text::_overflow);
        d.Field("line_spacing", &Text::_lineSpacing);
    }

    enum class Overflow { Overflow, Truncate };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    bool RichText() const { return _richText; }
    void SetRichText(bool value);
    bool WordWrapping() const { return _wrap; }
    void SetWordWrapping(bool value);
    Overflow GetOverflow() const { return _overflow; }
    void SetOverflow(Overflow overflow);
    /// Extra space between lines, in ems.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float ems);
    const std::shared_ptr<const AbstractFont>& GetFont() const;
    void SetFont(std::shared_ptr<const AbstractFont> font);
    /// Pictures for `<sprite=N>`.
    void SetSprites(std::vector<SpritePtr> sprites);

    /// Lays the text out now.
    void ForceMeshUpdate();
    /// The last layout; call `ForceMeshUpdate` first for a fresh one.
    TextInfo& GetTextInfo() { return _info; }
    /// Draws `GetTextInfo().vertices` as they are now (after an effect changed them).
    void UpdateVertexData() { SetVerticesDirty(); }
    /// A property changed since the last layout.
    bool HavePropertiesChanged() const { return _layoutDirty; }

    /// Width of the widest line without wrapping.
    float PreferredWidth() const override;
    /// Height of the lines wrapped at the current width.
    float PreferredHeight() const override;
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }

    void OnRectTransformDimensionsChange() override;
    std::string_view TypeName() const override { return "Text"; }

protected:
    void PopulateMesh(std::vector<UiVertex>& out) override;
    void OnColorChanged() override;

private:
    struct Glyph {
        char32_t c;
        foundation::Color color;
        int sprite;
    };
    std::vector<Glyph> Parse() const;
    /// Lays out into `info` for a width (negative: no wrapping); returns the block size.
    glm::vec2 Layout(float width, TextInfo* info) const;
    void Changed();
    void Relayout();

    std::string _text;
    float _fontSize = 14.f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    bool _wrap = true;
    Overflow _overflow = Overflow::Overflow;
    float _lineSpacing = 0.f;
    mutable std::shared_ptr<const AbstractFont> _font;
    std::vector<SpritePtr> _sprites;
    TextInfo _info;
    bool _layoutDirty = true;
    // The layout asks for preferred sizes several times per pass: keep the last answers.
    mutable float _preferredWidth = -1;
    mutable float _preferredHeight = -1;
    mutable float _preferredHeightFor = -2;
};

} // namespace engine::ui
