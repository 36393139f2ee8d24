#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace engine::ui {

/// Metrics of one glyph, in ems (multiply by the font size for canvas units).
struct GlyphMetrics {
    float advance = 0;
    float bearingX = 0;  // pen to the left edge of the box
    float bearingY = 0;  // baseline to the top of the box
    float width = 0;
    float height = 0;
    bool visible = false;  // has ink (a space has none)
};

/// Where text gets its glyph sizes. Metrics only: a renderer rasterises from the same
/// face by name.
class AbstractFont {
public:
    virtual ~AbstractFont() = default;
    virtual const std::string& Name() const = 0;
    virtual GlyphMetrics Glyph(char32_t c) const = 0;
    /// Baseline to the top of the tallest glyphs, in ems.
    virtual float Ascender() const = 0;
    /// Baseline to the bottom (negative), in ems.
    virtual float Descender() const = 0;
    /// Baseline to baseline, in ems.
    virtual float LineHeight() const = 0;

    /// DejaVu Sans from the system fonts; the fixed-metrics font (and an error log) when
    /// it cannot be read. Loaded once.
    static std::shared_ptr<const AbstractFont> Default();
};

/// Every glyph 0.5 em wide (advance 0.5, box 0.5 x 0.7 above the baseline), ascender
/// 0.8, descender -0.2, line height 1: sizes a test can work out by hand.
class FixedMetricsFont : public AbstractFont {
public:
    const std::string& Name() const override { return _name; }
    GlyphMetrics Glyph(char32_t c) const override;
    float Ascender() const override { return 0.8f; }
    float Descender() const override { return -0.2f; }
    float LineHeight() const override { return 1.f; }

private:
    std::string _name = "Fixed";
};

/// A TrueType or OpenType face read through FreeType. Metrics are read unscaled once
/// per glyph and cached.
class FreeTypeFont : public AbstractFont {
public:
    /// Null (and an error log) when the file cannot be read as a font.
    static std::shared_ptr<FreeTypeFont> Load(const std::string& path);
    ~FreeTypeFont() override;

    const std::string& Name() const override { return _name; }
    GlyphMetrics Glyph(char32_t c) const override;
    float Ascender() const override { return _ascender; }
    float Descender() const override { return _descender; }
    float LineHeight() const override { return _lineHeight; }

private:
    FreeTypeFont() = default;

    struct Face;
    std::unique_ptr<Face> _face;
    std::string _name;
    float _ascender = 0.8f;
    float _descender = -0.2f;
    float _lineHeight = 1.f;
    mutable std::unordered_map<char32_t, GlyphMetrics> _cache;
};

} // namespace engine::ui
