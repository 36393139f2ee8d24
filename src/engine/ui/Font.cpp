/*
 * Gives glyph metrics as fractions of the em, either from a font file through FreeType or as one
 * fixed box for every character. Load opens a face and converts its line metrics once; Glyph then
 * fills a cache character by character. Default falls back to the fixed font when the file does
 * not load.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "foundation/log/LogSink.h"

namespace engine::ui {

GlyphMetrics FixedMetricsFont::Glyph(char32_t c) const {
    const bool ink = !(c == U' ' || c == U'\t' || c == U'\n' || c == 0x00A0);
    return {0.5f, 0.f, 0.7f, 0.5f, 0.7f, ink};
}

struct FreeTypeFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        // The face belongs to the library, so it must go first. Either may be null when Load gave
        // up half way.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

FreeTypeFont::~FreeTypeFont() = default;

std::shared_ptr<FreeTypeFont> FreeTypeFont::Load(const std::string& path) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        foundation::LogSink::Error("[Font] FreeType did not start");
        return nullptr;
    }
    // A face without scalable outlines can have an em size of zero, by which the lines below would
    // divide.
    if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0 || face->face->units_per_EM == 0) {
        foundation::LogSink::Error("[Font] cannot read font \"" + path + "\"");
        return nullptr;
    }
    std::shared_ptr<FreeTypeFont> font(new FreeTypeFont());
    const float em = static_cast<float>(face->face->units_per_EM);
    font->_ascender = face->face->ascender / em;
    font->_descender = face->face->descender / em;
    font->_lineHeight = face->face->height / em;
    font->_name = face->face->family_name ? face->face->family_name : path;
    font->_face = std::move(face);
    return font;
}

GlyphMetrics FreeTypeFont::Glyph(char32_t c) const {
    if (auto it = _cache.find(c); it != _cache.end()) return it->second;
    GlyphMetrics m;
    FT_Face face = _face->face;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    // Unscaled loading gives font units: at 2048 units per em, an advance of 1024 becomes 0.5. A
    // character the font lacks has index 0 and gets the metrics of the missing-glyph shape; after
    // a failed load the default metrics are cached.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0) {
        const float em = static_cast<float>(face->units_per_EM);
        const FT_Glyph_Metrics& g = face->glyph->metrics;
        m.advance = g.horiAdvance / em;
        m.bearingX = g.horiBearingX / em;
        m.bearingY = g.horiBearingY / em;
        m.width = g.width / em;
        m.height = g.height / em;
        m.visible = g.width > 0 && g.height > 0;
    }
    _cache.emplace(c, m);
    return m;
}

std::shared_ptr<const AbstractFont> AbstractFont::Default() {
    static const std::shared_ptr<const AbstractFont> font = []() -> std::shared_ptr<const AbstractFont> {
        if (auto f = FreeTypeFont::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) return f;
        return std::make_shared<FixedMetricsFont>();
    }();
    return font;
}

} // namespace engine::ui
