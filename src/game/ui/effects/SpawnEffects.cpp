/*
 * Creates effect objects at run time and feeds the materials that draw them. The spawner copies a
 * template and hands its removal to delayed calls linked to the copy, while RotatingInstantiator
 * makes its copies only when called. UiMaterialCloner and ImageEffect each give one component a
 * material of its own, and LensEffect refills that material's values on each render before it
 * blits.
 */
#include "game/ui/effects/SpawnEffects.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/MathUtils.h"
#include "game/ui/effects/EffectsRandom.h"

namespace game {

// ---- RandomTemplateTimedInstantiator ----

void RandomTemplateTimedInstantiator::Start() {
    // One pick, with no second try: an empty template list or a picked handle with no object
    // behind it spawns nothing.
    const auto picked = MathUtils::RandomFromCollection(templates, EffectsRandom());
    if (!picked || !picked->Get()) return;
    engine::GameObject* under = parent ? &parent->GetGameObject() : nullptr;
    engine::GameObject& copy = GetEngine().Instantiate(*picked->Get(), under);
    _copy = &copy;
    engine::Handle<engine::ParticleSystem> particles(copy.GetComponentInChildren<engine::ParticleSystem>(true));
    // Multiplies the template's own scale rather than replacing it: 2 with setScale 1.5 becomes 3.
    if (setScale != 1.f) copy.GetTransform().SetLocalScale(copy.GetTransform().LocalScale() * setScale);
    // Written as a negation so that a NaN timer, like zero or a negative one, leaves the copy in
    // place.
    if (!(timerToDestroy > 0.f)) return;
    // The delayed call captures handles, not pointers or this: the copy, its particles or the
    // spawner may be gone by the time it fires.
    engine::Handle<engine::GameObject> handle(&copy);
    foundation::TweenEngine::Default()
        .DelayedCall(
            timerToDestroy,
            [handle, particles] {
                engine::GameObject* go = handle.Get();
                if (!go) return;
                engine::ParticleSystem* ps = particles.Get();
                if (!ps) {
                    go->GetEngine().Destroy(*go);
                    return;
                }
                ps->Stop();
                // Only the value at the curve's end sets the wait; the one at the start is just
                // logged. With timerToDestroy 3 and an end value of 1.5 the copy goes after about
                // 4.5 seconds.
                const float atStart = ps->StartLifetime().Evaluate(0.f);
                const float atEnd = ps->StartLifetime().Evaluate(1.f);
                GameLogger::info(fmt::format("ANIM CURVE {0} {1}", atStart, atEnd));
                // The live particles run out before the copy goes.
                foundation::TweenEngine::Default()
                    .DelayedCall(
                        atEnd,
                        [handle] {
                            if (engine::GameObject* g = handle.Get()) g->GetEngine().Destroy(*g);
                        },
                        true)
                    .SetLink(go->Lifetime());
            },
            true)
        .SetLink(copy.Lifetime());
}

// ---- RotatingInstantiator ----

std::vector<engine::GameObject*> RotatingInstantiator::CreateClones() {
    // Nothing in this class calls this by itself, which matters because each copy carries the same
    // component and would otherwise clone in turn. A second call adds another set with the same
    // names.
    std::vector<engine::GameObject*> clones;
    const float step = totalObjects >= 2 ? 360.f / static_cast<float>(totalObjects) : 0.f;
    engine::GameObject& self = GetGameObject();
    glm::vec3 euler = self.GetTransform().LocalEulerAngles();
    for (int k = 0; k < 3; ++k) {
        // Brings each angle into the range from 0 to 360: 725 becomes 5, and -30 stays -30 after
        // fmod, then becomes 330.
        euler[k] = std::fmod(euler[k], 360.f);
        if (euler[k] < 0.f) euler[k] += 360.f;
    }
    // Starts at 1 because the object itself holds angle 0. With totalObjects 4 the step is 90 and
    // the copies turn by 90, 180 and 270; with 1 or less there are none.
    for (int i = 1; i < totalObjects; ++i) {
        engine::GameObject& copy = GetEngine().Instantiate(self, self.Parent());
        copy.GetTransform().SetLocalEulerAngles(euler + glm::vec3(0.f, 0.f, step * static_cast<float>(i)));
        copy.SetName(self.Name() + std::to_string(i));
        clones.push_back(&copy);
    }
    return clones;
}

std::vector<RotatingInstantiator*> RotatingInstantiator::CloneEditor() {
    std::vector<RotatingInstantiator*> out;
    for (engine::GameObject* copy : CreateClones())
        if (auto* r = copy->GetComponent<RotatingInstantiator>()) out.push_back(r);
    return out;
}

// ---- UiMaterialCloner ----

void UiMaterialCloner::Init() {
    if (_cloneDone) return;
    // Set before the image is looked up, so CloneDone means that the attempt was made, not that an
    // image was found.
    _cloneDone = true;
    _img = GetGameObject().GetComponent<engine::ui::Image>();
    engine::ui::Image* img = _img.Get();
    if (!img) return;
    const engine::ui::MaterialPtr& shared = img->GetMaterial();
    // The copy is complete before SetMaterial replaces the material that shared refers to. An
    // image without a material gets a default one.
    img->SetMaterial(shared ? std::make_shared<engine::ui::Material>(*shared) : std::make_shared<engine::ui::Material>());
}

// ---- ImageEffect ----

void ImageEffect::Start() { _camera = GetGameObject().GetComponent<engine::Camera>(); }

std::shared_ptr<engine::Material> ImageEffect::Material() {
    // Shader is read only here, so a new value takes effect after OnDisable has dropped the
    // material and the next call builds another.
    if (!_material) _material = std::make_shared<engine::Material>(std::string(TypeName()), Shader);
    return _material;
}

// ---- LensEffect ----

void LensEffect::OnRenderImage(const engine::RenderImage& source, engine::RenderImage& destination) {
    auto material = Material();
    engine::Camera* main = Game::MainCamera();
    if (!main) main = engine::Camera::Main();
    // The middle of the view, kept when there is no camera or its pixel size is zero. Otherwise
    // the position becomes a fraction of the view: pixel 480 of 1920 gives 0.25.
    glm::vec2 p{0.5f, 0.5f};
    if (main) {
        const glm::vec3 screen = main->WorldToScreenPoint(GetTransform().Position());
        const glm::vec2 pixels = main->PixelSize();
        if (pixels.x > 0.f && pixels.y > 0.f) p = {screen.x / pixels.x, screen.y / pixels.y};
    }
    // The canvas is the main canvas's: the central object carries neither scaler nor rectangle.
    if (!_canvasScaler || !_canvasRectTransform) {
        // Looked up again on each render until both handles are filled, since the main canvas may
        // appear later than this effect.
        if (engine::ui::Canvas* canvas = Game::MainCanvas()) {
            _canvasScaler = canvas->GetGameObject().GetComponent<engine::ui::CanvasScaler>();
            _canvasRectTransform = dynamic_cast<engine::ui::RectTransform*>(&canvas->GetTransform());
        }
    }
    material->SetFloat("_LensX", p.x);
    material->SetFloat("_LensY", p.y);
    material->SetFloat("_Power", _power);
    if (_canvasScaler && _canvasRectTransform) {
        const float referenceWidth = _canvasScaler->ReferenceResolution().x;
        const float canvasWidth = _canvasRectTransform->Size().x;
        if (referenceWidth > 0.f && canvasWidth > 0.f) {
            const engine::Transform* parentTransform = GetTransform().Parent();
            const float parentScale = parentTransform ? parentTransform->LocalScale().x : 1.f;
            // Shrinks the radius as the canvas grows past its reference width: 2400 against 1920
            // is 1.25, so 0.037 under a parent scale of 1 becomes 0.0296. When a size is missing,
            // _Radius keeps the value set earlier.
            material->SetFloat("_Radius", parentScale / (canvasWidth / referenceWidth) * _radius);
        }
    }
    const engine::Screen& screen = GetEngine().GetScreen();
    if (screen.Height() > 0)
        material->SetFloat("_Aspect", static_cast<float>(screen.Width()) / static_cast<float>(screen.Height()));
    engine::Blit(source, destination, material);
}

} // namespace game
