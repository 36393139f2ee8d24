#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "foundation/math/Curve.h"
#include "foundation/promise/Promise.h"

namespace engine::ui {
class Text;
struct TextInfo;
} // namespace engine::ui

namespace game {

class AssetsLoader;

/// Bends the characters of a text along a curve over the range [minX, maxX]: each one
/// is lifted by the curve's value and turned along its slope. Returns false (the mesh
/// untouched) when there is nothing to bend.
bool WarpTextMesh(engine::ui::TextInfo& info, const foundation::Curve& curve, float curveScale, float minX, float maxX);

/// Bends its text along `VertexCurve` over the text's laid-out bounds, re-warping when
/// the text, the scale or the curve changed.
class WarpTextUpdate : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("VertexCurve", &WarpTextUpdate::VertexCurve);
        d.Field("CurveScale", &WarpTextUpdate::CurveScale);
    }

    foundation::Curve VertexCurve = foundation::Curve::FromPoints({{0.f, 0.f}, {0.25f, 2.f}, {0.5f, 0.f}, {0.75f, 2.f}, {1.f, 0.f}});
    float CurveScale = 1.f;
    float AngleMultiplier = 1.f;
    float SpeedMultiplier = 1.f;

    std::string_view TypeName() const override { return "WarpTextUpdate"; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Prepare();

    engine::Handle<engine::ui::Text> m_TextComponent;
    float old_CurveScale = 0.f;
    std::vector<foundation::CurveKey> old_curve;
};

/// The same over the object's own rectangle, after the frame's updates; also re-warps
/// on a new text, and every frame with `forceUpdate`.
class WarpTextUpdate2 : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("VertexCurve", &WarpTextUpdate2::VertexCurve);
        d.Field("CurveScale", &WarpTextUpdate2::CurveScale);
        d.Field("forceUpdate", &WarpTextUpdate2::forceUpdate);
    }

    foundation::Curve VertexCurve = foundation::Curve::FromPoints({{0.f, 1.f}, {0.5f, 0.f}, {1.f, 1.f}});
    float CurveScale = 1.f;
    bool forceUpdate = false;

    /// Re-warps at the next pass (the editor's setting change).
    void OnValidate() { _changed = true; }
    std::string_view TypeName() const override { return "WarpTextUpdate2"; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::ui::Text> m_TextComponent;
    float old_CurveScale = 0.f;
    std::vector<foundation::CurveKey> old_curve;
    std::string wasTextValue;
    bool _changed = true;
};

/// Runs a colour gradient through the letters of a text over time.
class TextColorEvalute : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("ColorGradient", &TextColorEvalute::ColorGradient);
        d.Field("TimeMultiplier", &TextColorEvalute::TimeMultiplier);
        d.Field("_evalute", &TextColorEvalute::_evalute);
    }

    /// None: the text of the same object.
    engine::Handle<engine::ui::Text> _target;
    foundation::Gradient ColorGradient;
    float TimeMultiplier = 0.85f;
    float _evalute = -0.001f;

    /// Colours the character quads for time `t` (already multiplied); a character whose
    /// quad lies beyond the vertices is skipped.
    static void Colorize(engine::ui::TextInfo& info, const foundation::Gradient& gradient, float t, float evalute);
    std::string_view TypeName() const override { return "TextColorEvalute"; }

protected:
    void Update() override;
};

/// Shows a text letter by letter, at `lettersPerSecond`.
class TextRevealPlayer : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("lettersPerSecond", &TextRevealPlayer::lettersPerSecond);
    }

    float lettersPerSecond = 30.f;

    /// Sets the text and reveals it from the first letter.
    void ShowText(const std::string& text);
    /// Reveals the current text again from the first letter.
    void Replay();
    /// Shows every letter at once.
    void Finish();
    bool IsRevealing() const { return _revealing; }
    std::string_view TypeName() const override { return "TextRevealPlayer"; }

protected:
    void LateUpdate() override;

private:
    void Apply();

    float _shown = 0.f;
    bool _revealing = false;
};

/// A title of a front and a back text; the back always follows the front.
class DoubleTitleText : public engine::Component {
public:
    engine::Handle<engine::ui::Text> textFront, textBack;
    engine::Handle<TextRevealPlayer> txtAnimFront, txtAnimBack;

    void ShowText(const std::string& txt, bool instant);
    void RepeatShow();
    std::string_view TypeName() const override { return "DoubleTitleText"; }

protected:
    void Update() override;
};

namespace TextUtils {
inline constexpr const char* GOLDEN_SHINE_MATERIAL = "Fonts/white_red";
/// Yellow, white, yellow around the middle; built once.
const foundation::Gradient& GoldenGradient();
/// Adds the golden gradient to the text at once and loads its font material; resolves
/// when the material is on the text, rejects when it could not be loaded. Without a
/// loader the central object's is used.
foundation::Promise<void> MakeGoldenShineText(engine::ui::Text& target, AssetsLoader* loader = nullptr);
/// Removes the gradient when there is one; the font material stays.
void RemoveGoldenShineText(engine::ui::Text& target);
} // namespace TextUtils

} // namespace game
