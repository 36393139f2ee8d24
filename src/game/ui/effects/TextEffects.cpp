/*
 * Bends, colours and reveals text by editing the vertices of its generated mesh. The effects share
 * one order: ForceMeshUpdate rebuilds the mesh, the vertices are changed in place, and
 * UpdateVertexData passes them on. The rebuild must come first, because each edit starts from
 * unmodified vertices. DoubleTitleText drives a front and a back text through two reveal players,
 * and TextUtils attaches the colour effect along with a material loaded asynchronously.
 */
#include "game/ui/effects/TextEffects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "engine/Engine.h"
#include "engine/frame/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/data/assets/AssetsLoader.h"
#include "game/data/assets/AssetsManager.h"

namespace game {

namespace {
constexpr float CURVE_SCALE_LIMIT = 1e10f;

// Compares the keys by value and the scale exactly, so the smallest edit to either counts as a
// change.
bool SameCurve(const foundation::Curve& curve, float scale, float oldScale, const std::vector<foundation::CurveKey>& old) {
    return scale == oldScale && curve.Keys() == old;
}
} // namespace

// Moves each visible character onto the curve and turns it along the slope there. Positions are
// changed relative to what they are, so a second run on the same mesh would bend it twice. True
// tells the caller to upload the vertices.
bool WarpTextMesh(engine::ui::TextInfo& info, const foundation::Curve& curve, float curveScale, float minX, float maxX) {
    if (info.characters.empty()) return false;
    const float range = maxX - minX;
    // No width to spread the curve over: every position would divide by zero.
    if (!(range > 0.f)) return false;
    auto& v = info.vertices;
    for (const engine::ui::TextCharacter& c : info.characters) {
        if (!c.isVisible || c.vertexIndex < 0) continue;
        const auto i = static_cast<std::size_t>(c.vertexIndex);
        // A character is a quad of four consecutive vertices; one that would run past the buffer
        // is skipped.
        if (i + 3 >= v.size()) continue;
        // The pivot is the middle of the quad, taken from two opposite corners, at the baseline.
        // Subtracting it puts the pivot at the origin, so the rotation below turns the character
        // in place; it is added back at the end.
        const glm::vec3 offset{(v[i].position.x + v[i + 2].position.x) / 2.f, c.baseLine, 0.f};
        for (std::size_t k = i; k < i + 4; ++k) v[k].position -= offset;
        // The pivot's place along the curve as a fraction: between -100 and 100, a pivot at 50
        // gives 0.75. x1 lies slightly further on, and the two heights give the slope.
        const float x0 = (offset.x - minX) / range;
        const float x1 = x0 + 0.0001f;
        const float y0 = curve.Evaluate(x0) * curveScale;
        const float y1 = curve.Evaluate(x1) * curveScale;
        glm::vec3 tangent{minX + range * x1 - offset.x, y1 - y0, 0.f};
        tangent = glm::length(tangent) > 0.00001f ? glm::normalize(tangent) : glm::vec3(0.f);
        // The clamp keeps a rounding error just past 1 from turning acos into NaN.
        const float angle = std::acos(std::clamp(tangent.x, -1.f, 1.f)) * 57.29578f;
        // acos loses the sign of the slope, and tangent.y restores it: 45 degrees upward stays 45,
        // downward becomes 315. A flat curve gives 360, which is no turn.
        const float rotation = tangent.y > 0.f ? angle : 360.f - angle;
        glm::mat4 m = glm::translate(glm::mat4(1.f), {0.f, y0, 0.f});
        m = glm::rotate(m, rotation * 0.017453292f, {0.f, 0.f, 1.f});
        // The matrix applies right to left: the rotation about the pivot first, then the lift by
        // y0.
        for (std::size_t k = i; k < i + 4; ++k) v[k].position = glm::vec3(m * glm::vec4(v[k].position, 1.f)) + offset;
    }
    return true;
}

// ---- WarpTextUpdate ----

void WarpTextUpdate::Prepare() {
    m_TextComponent = GetGameObject().GetComponent<engine::ui::Text>();
    // Clamped only here, when the component is enabled or started; a scale assigned later is used
    // as it is.
    CurveScale = std::clamp(CurveScale, -CURVE_SCALE_LIMIT, CURVE_SCALE_LIMIT);
    old_curve = VertexCurve.Keys();
    old_CurveScale = 0.f;  // forces the next pass
}

void WarpTextUpdate::OnEnable() { Prepare(); }
void WarpTextUpdate::Start() { Prepare(); }

void WarpTextUpdate::Update() {
    engine::ui::Text* text = m_TextComponent.Get();
    if (!text) return;
    if (!text->HavePropertiesChanged() && SameCurve(VertexCurve, CurveScale, old_CurveScale, old_curve)) return;
    // Recorded before the work, so an unchanged text and curve return early on the next frame.
    old_CurveScale = CurveScale;
    old_curve = VertexCurve.Keys();
    text->ForceMeshUpdate();
    engine::ui::TextInfo& info = text->GetTextInfo();
    // The bounds must be read after the rebuild. They span the text itself, so even a short text
    // runs along the whole curve.
    if (WarpTextMesh(info, VertexCurve, CurveScale, info.bounds.x, info.bounds.x + info.bounds.width))
        text->UpdateVertexData();
}

// ---- WarpTextUpdate2 ----

void WarpTextUpdate2::OnEnable() {
    m_TextComponent = GetGameObject().GetComponent<engine::ui::Text>();
    CurveScale = std::clamp(CurveScale, -CURVE_SCALE_LIMIT, CURVE_SCALE_LIMIT);
    old_curve = VertexCurve.Keys();
    _changed = true;
}

void WarpTextUpdate2::LateUpdate() {
    engine::ui::Text* text = m_TextComponent.Get();
    if (!text) return;
    const bool newText = text->GetText() != wasTextValue;
    if (newText) wasTextValue = text->GetText();
    // Any one reason is enough for a pass. _changed is a single request made by OnEnable, while
    // forceUpdate repeats the work every frame for as long as it is set.
    if (!forceUpdate && !_changed && !text->HavePropertiesChanged() && !newText &&
        SameCurve(VertexCurve, CurveScale, old_CurveScale, old_curve))
        return;
    _changed = false;
    old_CurveScale = CurveScale;
    old_curve = VertexCurve.Keys();
    text->ForceMeshUpdate();
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    if (!rect) return;
    const engine::ui::Rect r = rect->GetRect();
    // Here the curve spans the rectangle, not the text: a centred text 100 wide in a rectangle 400
    // wide uses only the part from 0.375 to 0.625.
    if (WarpTextMesh(text->GetTextInfo(), VertexCurve, CurveScale, r.x, r.x + r.width)) text->UpdateVertexData();
}

// ---- TextColorEvalute ----

void TextColorEvalute::Colorize(engine::ui::TextInfo& info, const foundation::Gradient& gradient, float t,
                                float evalute) {
    // Wraps a position into the gradient's range, so the colours repeat as time grows: 1.25
    // becomes 0.25 and -0.25 becomes 0.75.
    auto u = [](float v) { return std::clamp(v - std::floor(v), 0.f, 1.f); };
    auto& v = info.vertices;
    for (const engine::ui::TextCharacter& c : info.characters) {
        if (c.vertexIndex < 0) continue;
        const auto i = static_cast<std::size_t>(c.vertexIndex);
        if (i + 3 >= v.size()) continue;
        v[i].color = gradient.Evaluate(u(t + v[i].position.x * evalute));
        // The extra offsets on the second and third corners slant the colour bands across each
        // character.
        v[i + 1].color = gradient.Evaluate(u(t + v[i + 1].position.x * evalute + 0.15f));
        v[i + 2].color = gradient.Evaluate(u(t + v[i + 2].position.x * evalute + 0.1f));
        v[i + 3].color = gradient.Evaluate(u(t + v[i + 3].position.x * evalute));
    }
}

void TextColorEvalute::Update() {
    engine::ui::Text* text = _target ? _target.Get() : GetGameObject().GetComponent<engine::ui::Text>();
    if (!text) return;
    text->ForceMeshUpdate();
    Colorize(text->GetTextInfo(), ColorGradient, static_cast<float>(GetTime().Seconds()) * TimeMultiplier, _evalute);
    text->UpdateVertexData();
}

// ---- TextRevealPlayer ----

void TextRevealPlayer::ShowText(const std::string& text) {
    if (auto* t = GetGameObject().GetComponent<engine::ui::Text>()) t->SetText(text);
    Replay();
}

void TextRevealPlayer::Replay() {
    _shown = 0.f;
    _revealing = true;
    // Applied at once, so the letters are hidden without waiting for the next LateUpdate.
    Apply();
}

void TextRevealPlayer::Finish() {
    _revealing = false;
    // The rebuild brings back the alpha that Apply had set to zero.
    if (auto* t = GetGameObject().GetComponent<engine::ui::Text>()) t->ForceMeshUpdate();
}

void TextRevealPlayer::LateUpdate() {
    if (!_revealing) return;
    // A negative speed counts as 0, so _shown can't fall below zero before Apply casts it to an
    // unsigned index.
    _shown += GetTime().DeltaTime() * std::max(lettersPerSecond, 0.f);
    Apply();
}

void TextRevealPlayer::Apply() {
    auto* text = GetGameObject().GetComponent<engine::ui::Text>();
    if (!text) return;
    text->ForceMeshUpdate();
    engine::ui::TextInfo& info = text->GetTextInfo();
    // Truncated, so a letter appears only when its full share of time has passed: 2.9 shows two.
    // Characters without vertices, which the loop below skips, still take their turn.
    const auto shown = static_cast<std::size_t>(_shown);
    // The mesh has just been rebuilt with nothing hidden, so the reveal simply ends. An empty text
    // ends on its first call.
    if (shown >= info.characters.size()) {
        _revealing = false;
        return;
    }
    for (std::size_t n = shown; n < info.characters.size(); ++n) {
        const int i = info.characters[n].vertexIndex;
        if (i < 0 || static_cast<std::size_t>(i) + 3 >= info.vertices.size()) continue;
        for (int k = i; k < i + 4; ++k) info.vertices[static_cast<std::size_t>(k)].color.a = 0.f;
    }
    text->UpdateVertexData();
}

// ---- DoubleTitleText ----

void DoubleTitleText::ShowText(const std::string& txt, bool instant) {
    if (instant) {
        // The text is set before Finish, so that the rebuild there works on the new string and any
        // running reveal stops.
        if (textFront) textFront->SetText(txt);
        if (textBack) textBack->SetText(txt);
        if (txtAnimFront) txtAnimFront->Finish();
        if (txtAnimBack) txtAnimBack->Finish();
        return;
    }
    if (txtAnimFront) txtAnimFront->ShowText(txt);
    if (txtAnimBack) txtAnimBack->ShowText(txt);
}

void DoubleTitleText::RepeatShow() {
    if (txtAnimFront) txtAnimFront->Replay();
    if (txtAnimBack) txtAnimBack->Replay();
}

void DoubleTitleText::Update() {
    // The front text leads; comparing first avoids setting the same string every frame.
    if (textFront && textBack && textBack->GetText() != textFront->GetText()) textBack->SetText(textFront->GetText());
}

// ---- TextUtils ----

const foundation::Gradient& TextUtils::GoldenGradient() {
    static const foundation::Gradient gradient = [] {
        const foundation::Color yellow{0.93f, 1.f, 0.f, 1.f};
        // White peaks at 0.55 between yellow at 0.4 and 0.7. Both ends are yellow, so the wrap in
        // Colorize shows no seam.
        return foundation::Gradient({{yellow, 0.4f}, {foundation::Color{1.f, 1.f, 1.f, 1.f}, 0.55f}, {yellow, 0.7f}},
                                    {{1.f, 0.f}, {1.f, 1.f}});
    }();
    return gradient;
}

foundation::Promise<void> TextUtils::MakeGoldenShineText(engine::ui::Text& target, AssetsLoader* loader) {
    foundation::Promise<void> done;
    if (!loader) {
        if (AssetsManager* assets = Game::Assets()) loader = &assets->Loader();
    }
    engine::GameObject& go = target.GetGameObject();
    auto* shine = go.GetComponent<TextColorEvalute>();
    // An existing component is reused, so repeated calls don't stack effects. This happens before
    // the loader check, so the moving colours are set up even when the promise is rejected.
    if (!shine) shine = &go.AddComponent<TextColorEvalute>();
    shine->ColorGradient = GoldenGradient();

    if (!loader) {
        done.Reject(std::make_exception_ptr(std::runtime_error("No asset loader for " + std::string(GOLDEN_SHINE_MATERIAL))));
        return done;
    }
    // The text may be destroyed while the material loads. The handle is checked on arrival, and
    // the promise resolves either way.
    engine::Handle<engine::ui::Text> text(&target);
    loader->LoadAndCache<engine::ui::Material>(GOLDEN_SHINE_MATERIAL)
        .Then([text, done](const std::shared_ptr<engine::ui::Material>& material) mutable {
            // The loader never rejects: a missing material arrives as nothing.
            if (!material) {
                done.TryReject(std::make_exception_ptr(
                    std::runtime_error("Can't load material " + std::string(GOLDEN_SHINE_MATERIAL))));
                return;
            }
            if (text) text->SetMaterial(material);
            done.TryResolve();
        });
    return done;
}

void TextUtils::RemoveGoldenShineText(engine::ui::Text& target) {
    // Removes only the colour component; the material set by MakeGoldenShineText stays on the
    // text.
    if (auto* shine = target.GetGameObject().GetComponent<TextColorEvalute>()) target.GetEngine().Destroy(*shine);
}

} // namespace game
