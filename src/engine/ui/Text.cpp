/*
 * Turns a UTF-8 string with optional rich-text tags into positioned characters and textured quads.
 * ParseText decodes the string and resolves tags into glyphs that carry their colour and sprite
 * index; Layout breaks these into lines, measures them and, when given a TextInfo, places them in
 * the rectangle. Setters mark the layout dirty, and PopulateMesh lays out again only then. The
 * preferred sizes use the same Layout without an output and cache the result until the text or a
 * setting changes.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::ui {

namespace {

// Malformed input never stops decoding: a bad byte yields U+FFFD and decoding resumes at the next
// byte.
void DecodeUtf8(const std::string& s, std::u32string& out) {
    out.clear();
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Number of continuation bytes, read from the high bits of the lead byte: 0xC3 gives 1,
        // 0xE2 gives 2, 0xF0 gives 3. A stray continuation byte such as 0xA9 gives -1.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and 3 <<
        // 6 | 0x29 gives 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The length test comes first so that a sequence cut off by the end of the string is
            // not read past it.
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
}

// Accepts a colour name in lower case, or # with six or eight hex digits, optionally in double
// quotes. On false, out is left untouched, so the caller can treat the tag as plain text.
bool ParseHexColor(std::u32string_view v, foundation::Color& out) {
    if (!v.empty() && v.front() == U'"' && v.size() >= 2 && v.back() == U'"') v = v.substr(1, v.size() - 2);
    if (v.empty()) return false;
    if (v[0] != U'#') {
        struct Named {
            std::u32string_view name;
            foundation::Color color;
        };
        static const Named names[] = {{U"red", {1, 0, 0, 1}},    {U"green", {0, 1, 0, 1}},   {U"blue", {0, 0, 1, 1}},
                                      {U"white", {1, 1, 1, 1}},  {U"black", {0, 0, 0, 1}},   {U"yellow", {1, 0.92f, 0.016f, 1}},
                                      {U"orange", {1, 0.5f, 0, 1}}, {U"purple", {0.63f, 0.13f, 0.94f, 1}}};
        for (const auto& n : names) {
            if (n.name == v) {
                out = n.color;
                return true;
            }
        }
        return false;
    }
    v = v.substr(1);
    if (v.size() != 6 && v.size() != 8) return false;
    // Alpha starts at 1 and stays there with six digits. #FF8000 gives 1, 128 / 255 = 0.502, 0 and
    // alpha 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k < v.size() / 2; ++k) {
        int value = 0;
        for (int d = 0; d < 2; ++d) {
            const char32_t ch = v[k * 2 + d];
            int n;
            if (ch >= U'0' && ch <= U'9') n = static_cast<int>(ch - U'0');
            else if (ch >= U'a' && ch <= U'f') n = static_cast<int>(ch - U'a') + 10;
            else if (ch >= U'A' && ch <= U'F') n = static_cast<int>(ch - U'A') + 10;
            else return false;
            value = value * 16 + n;
        }
        channels[k] = value / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Glyphs of a text, its rich-text tags applied, into lists the caller keeps.
template <class Glyph>
void ParseText(const std::string& text, bool richText, foundation::Color base, std::u32string& s,
               std::vector<foundation::Color>& colors, std::vector<Glyph>& out) {
    DecodeUtf8(text, s);
    out.clear();
    out.reserve(s.size());
    // The base colour is the bottom of the stack and is never popped, so colors.back() is always
    // valid, even after surplus closing tags.
    colors.assign(1, base);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (richText && s[i] == U'<') {
            const std::size_t close = s.find(U'>', i);
            if (close != std::u32string::npos) {
                const std::u32string_view tag(s.data() + i + 1, close - i - 1);
                bool known = true;
                foundation::Color c;
                if (tag.starts_with(U"color=") && ParseHexColor(tag.substr(6), c)) {
                    // Multiplying by the base alpha makes coloured spans fade with the whole text:
                    // alpha 0x80 under a base alpha of 0.5 gives about 0.25.
                    colors.push_back({c.r, c.g, c.b, c.a * base.a});
                } else if (tag == U"/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.starts_with(U"sprite=")) {
                    int index = 0;
                    // An index without digits leaves the tag unknown, so it is shown as typed.
                    bool digits = tag.size() > 7;
                    for (char32_t d : tag.substr(7)) {
                        if (d < U'0' || d > U'9') digits = false;
                        else index = index * 10 + static_cast<int>(d - U'0');
                    }
                    // U+FFFC, the object replacement character, stands in for the picture; a
                    // sprite index of 0 or more marks the glyph, while ordinary characters carry
                    // -1.
                    if (digits) out.push_back({0xFFFC, colors.back(), index});
                    else known = false;
                } else if (tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i" || tag == U"u" || tag == U"/u" ||
                           tag.starts_with(U"size=") || tag == U"/size") {
                } else {
                    known = false;
                }
                // Bold, italic, underline and size tags count as known and are dropped without
                // effect. For an unknown tag only the '<' is emitted here, and the rest follows as
                // ordinary characters.
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        out.push_back({s[i], colors.back(), -1});
    }
}


} // namespace

void Text::Changed() {
    _layoutDirty = true;
    // Negative values mark both caches as stale. The height uses -2 because -1 is already the key
    // for unwrapped text.
    _preferredWidth = -1;
    _preferredHeightFor = -2;
    SetVerticesDirty();
}
void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}
void Text::SetFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    Changed();
}
void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    Changed();
}
void Text::SetRichText(bool value) {
    _richText = value;
    Changed();
}
void Text::SetWordWrapping(bool value) {
    _wrap = value;
    Changed();
}
void Text::SetOverflow(Overflow overflow) {
    _overflow = overflow;
    Changed();
}
void Text::SetLineSpacing(float ems) {
    _lineSpacing = ems;
    Changed();
}
const std::shared_ptr<const AbstractFont>& Text::GetFont() const {
    // The default font is looked up on first use, and again after SetFont was given null.
    if (!_font) _font = AbstractFont::Default();
    return _font;
}
void Text::SetFont(std::shared_ptr<const AbstractFont> font) {
    _font = std::move(font);
    Changed();
}
void Text::SetSprites(std::vector<SpritePtr> sprites) {
    _sprites = std::move(sprites);
    Changed();
}
void Text::OnRectTransformDimensionsChange() {
    // The unwrapped width does not depend on the box; the height is kept per width.
    _layoutDirty = true;
    SetVerticesDirty();
}
// Glyph colours are baked into the vertices during layout, so a new colour needs a new layout. The
// preferred sizes do not depend on colour and stay cached.
void Text::OnColorChanged() { _layoutDirty = true; }

std::vector<Text::Glyph> Text::Parse() const {
    std::u32string decoded;
    std::vector<foundation::Color> colors;
    std::vector<Glyph> out;
    ParseText(_text, _richText, GetColor(), decoded, colors, out);
    return out;
}

// A negative width turns wrapping off. Without info only the size of the block is computed; with
// it, characters and quads are placed in the current rectangle as well.
glm::vec2 Text::Layout(float width, TextInfo* info) const {
    const AbstractFont& font = *GetFont();
    // A text is laid out again whenever it changes; the working lists are kept for the next
    // layout. Nothing in here lays out another text, so one set serves every call.
    struct Lists {
        std::u32string decoded;
        std::vector<foundation::Color> colors;
        std::vector<Glyph> glyphs;
        std::vector<std::vector<int>> lines;  // the first `lineCount` are this layout's
        std::vector<float> widths;
    };
    static Lists kept;
    ParseText(_text, _richText, GetColor(), kept.decoded, kept.colors, kept.glyphs);
    const std::vector<Glyph>& glyphs = kept.glyphs;
    const float size = _fontSize;
    // Font metrics are in ems: a line height of 1.2 plus spacing of 0.1 at size 20 gives 26.
    const float lineHeight = (font.LineHeight() + _lineSpacing) * size;
    const float spriteHeight = (font.Ascender() - font.Descender()) * size;
    auto advance = [&](const Glyph& g) {
        if (g.sprite >= 0) {
            // A missing sprite or one without height is laid out as a square as tall as the
            // ascender-to-descender span.
            const SpritePtr sp = g.sprite < static_cast<int>(_sprites.size()) ? _sprites[g.sprite] : nullptr;
            const float aspect = sp && sp->rect.height > 0 ? sp->rect.width / sp->rect.height : 1.f;
            return spriteHeight * aspect;
        }
        if (g.c == U'\n') return 0.f;
        return font.Glyph(g.c).advance * size;
    };

    auto& lines = kept.lines;
    std::size_t lineCount = 0;
    // Reuses line vectors from earlier layouts, so each is cleared before use and only lineCount,
    // not lines.size(), tells how many are valid.
    auto newLine = [&]() -> std::vector<int>& {
        if (lineCount == lines.size()) lines.emplace_back();
        lines[lineCount].clear();
        return lines[lineCount++];
    };
    newLine();
    float pen = 0;
    int lastSpace = -1;
    for (int i = 0; i < static_cast<int>(glyphs.size()); ++i) {
        const Glyph& g = glyphs[i];
        if (g.c == U'\n') {
            // The line break stays in its line so that it appears among the characters. Text
            // ending in a break therefore counts one more, empty line.
            lines[lineCount - 1].push_back(i);
            newLine();
            pen = 0;
            lastSpace = -1;
            continue;
        }
        const float a = advance(g);
        const std::size_t current = lineCount - 1;
        // Spaces may overhang the edge instead of starting a line. A line that is still empty
        // takes its glyph whatever the width, so a box narrower than one glyph yields no empty
        // lines.
        if (_wrap && width >= 0 && g.c != U' ' && pen + a > width + 0.001f && !lines[current].empty()) {
            std::vector<int>& rest = newLine();
            std::vector<int>& cur = lines[current];  // after newLine: adding a line may move the others
            // lastSpace indexes the current line, not the glyph list. With advances of 10 and
            // width 50, "aaa bbb" overflows at the second b: the first b moves down, "aaa " stays,
            // and pen restarts at 10. With no space to break at, nothing moves and the word is
            // split before this glyph.
            if (lastSpace >= 0) rest.assign(cur.begin() + lastSpace + 1, cur.end()), cur.resize(lastSpace + 1);
            pen = 0;
            for (int k : rest) pen += advance(glyphs[k]);
            lastSpace = -1;
        }
        lines[lineCount - 1].push_back(i);
        pen += a;
        if (g.c == U' ') lastSpace = static_cast<int>(lines[lineCount - 1].size()) - 1;
    }
    auto& widths = kept.widths;
    widths.clear();
    float widest = 0;
    for (std::size_t l = 0; l < lineCount; ++l) {
        const std::vector<int>& line = lines[l];
        float w = 0, inked = 0;
        for (int k : line) {
            w += advance(glyphs[k]);
            // Trailing spaces do not count towards the width, so "aaa " measures 30 rather than 40
            // and aligns by its visible part.
            if (glyphs[k].c != U' ' && glyphs[k].c != U'\n') inked = w;
        }
        widths.push_back(inked);
        widest = std::max(widest, inked);
    }
    const bool empty = glyphs.empty();
    // One line is always started, so empty text needs its own case to report zero height.
    const glm::vec2 block(widest, empty ? 0.f : lineHeight * static_cast<float>(lineCount));
    if (!info) return block;

    info->characters.clear();
    info->vertices.clear();
    // Room for every glyph at once: a new text allocates once, not at each doubling.
    info->characters.reserve(glyphs.size());
    info->vertices.reserve(4 * glyphs.size());
    info->lineCount = empty ? 0 : static_cast<int>(lineCount);
    const auto* rectTransform = GetRectTransform();
    const Rect rect = rectTransform ? rectTransform->GetRect() : Rect{};
    const float fx = AnchorFraction(_alignment, Axis::Horizontal);
    const float fy = AnchorFraction(_alignment, Axis::Vertical);
    // The y axis points up. A block of 40 in a rectangle from 0 to 100 with fraction 0.5 has its
    // top at 40 + 60 * 0.5 = 70 and so fills 30..70.
    const float blockTop = rect.y + block.y + (rect.height - block.y) * fy;
    // Starts inverted; if no quad is added it stays so, and the bounds come out as an empty
    // rectangle.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (std::size_t l = 0; l < lineCount; ++l) {
        float x = rect.x + (rect.width - widths[l]) * fx;
        const float baseline = blockTop - font.Ascender() * size - static_cast<float>(l) * lineHeight;
        // A line is cut as a whole once its descender falls below the rectangle. Its characters
        // are still recorded, but without quads.
        const bool cut = _overflow == Overflow::Truncate && baseline + font.Descender() * size < rect.y - 0.001f;
        for (int k : lines[l]) {
            const Glyph& g = glyphs[k];
            const float a = advance(g);
            TextCharacter ch;
            ch.character = g.c;
            ch.lineNumber = static_cast<int>(l);
            ch.baseLine = baseline;
            ch.color = g.color;
            ch.spriteIndex = g.sprite;
            glm::vec2 min, max;
            bool ink;
            if (g.sprite >= 0) {
                min = {x, baseline + font.Descender() * size};
                max = {x + a, baseline + font.Ascender() * size};
                ink = true;
                // Sprites keep their own colours and take only the alpha of the text.
                ch.color = {1, 1, 1, g.color.a};
            } else {
                const GlyphMetrics m = g.c == U'\n' ? GlyphMetrics{} : font.Glyph(g.c);
                // With baseline 100, size 20, bearingY 0.7 and height 0.9 the quad runs from 96 up
                // to 114.
                min = {x + m.bearingX * size, baseline + (m.bearingY - m.height) * size};
                max = {min.x + m.width * size, baseline + m.bearingY * size};
                ink = m.visible;
            }
            ch.bottomLeft = min;
            ch.topRight = max;
            if (ink && !cut) {
                ch.isVisible = true;
                ch.vertexIndex = static_cast<int>(info->vertices.size());
                const SpritePtr sp =
                    g.sprite >= 0 && g.sprite < static_cast<int>(_sprites.size()) ? _sprites[g.sprite] : nullptr;
                // An index without a sprite still gets a quad, with the full 0..1 texture range.
                const Rect uv = sp ? sp->UvRect() : Rect{0, 0, 1, 1};
                AddQuad(info->vertices, min, max, uv.Min(), uv.Max(), ch.color);
                lo = glm::min(lo, min);
                hi = glm::max(hi, max);
            }
            info->characters.push_back(ch);
            x += a;
        }
    }
    info->bounds = lo.x <= hi.x ? Rect::MinMax(lo, hi) : Rect{};
    return block;
}

void Text::Relayout() {
    const auto* rect = GetRectTransform();
    const float width = _wrap && rect ? rect->GetRect().width : -1.f;
    Layout(width, &_info);
    _layoutDirty = false;
}

// Lays out at once, so the stored info is current on return, and still asks for the mesh to be
// rebuilt.
void Text::ForceMeshUpdate() {
    Relayout();
    SetVerticesDirty();
}

void Text::PopulateMesh(std::vector<UiVertex>& out) {
    if (_layoutDirty) Relayout();
    // Copied rather than moved, because _info must keep its vertices for later calls while the
    // layout is clean.
    out = _info.vertices;
}

float Text::PreferredWidth() const {
    // Measured without wrapping, so the width of the box plays no part.
    if (_preferredWidth < 0) _preferredWidth = Layout(-1.f, nullptr).x;
    return _preferredWidth;
}

float Text::PreferredHeight() const {
    const auto* rect = GetRectTransform();
    const float width = _wrap && rect ? rect->GetRect().width : -1.f;
    // The wrapped height depends on the box, so the cache is keyed by width: a new width measures
    // again, while a change of height alone does not.
    if (width != _preferredHeightFor) {
        _preferredHeight = Layout(width, nullptr).y;
        _preferredHeightFor = width;
    }
    return _preferredHeight;
}

} // namespace engine::ui
