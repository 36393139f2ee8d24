#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Material;
class Transform;
namespace ui {
class CanvasScaler;
class Image;
class RectTransform;
} // namespace ui
} // namespace engine

namespace game {

/// Spawns one randomly chosen effect template at the first frame and removes the copy
/// after `timerToDestroy` seconds (0: never), letting its particles run out first.
class RandomTemplateTimedInstantiator : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("timerToDestroy", &RandomTemplateTimedInstantiator::timerToDestroy);
        d.Field("setScale", &RandomTemplateTimedInstantiator::setScale);
    }

    std::vector<engine::Handle<engine::GameObject>> templates;
    engine::Handle<engine::Transform> parent;
    float timerToDestroy = 0.f;
    float setScale = 1.f;

    /// The copy made at the first frame, while it lives.
    engine::GameObject* Copy() const { return _copy.Get(); }
    std::string_view TypeName() const override { return "RandomTemplateTimedInstantiator"; }

protected:
    void Start() override;

private:
    engine::Handle<engine::GameObject> _copy;
};

/// Lays copies of its object out in a circle about z.
class RotatingInstantiator : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("totalObjects", &RotatingInstantiator::totalObjects);
    }

    int totalObjects = 1;

    /// The copies, in order; the object itself stays as the one at angle 0.
    std::vector<engine::GameObject*> CreateClones();
    void Clone() { CreateClones(); }
    std::vector<RotatingInstantiator*> CloneEditor();
    std::string_view TypeName() const override { return "RotatingInstantiator"; }
};

/// Gives the image of its object its own copy of its material, once.
class UiMaterialCloner : public engine::Component {
public:
    void Init();
    bool CloneDone() const { return _cloneDone; }
    std::string_view TypeName() const override { return "UiMaterialCloner"; }

protected:
    void Awake() override { Init(); }

private:
    engine::Handle<engine::ui::Image> _img;
    bool _cloneDone = false;
};

/// Base of full-screen camera effects: a material made from `Shader` on first use.
class ImageEffect : public engine::Component, public engine::ICameraPostRender {
public:
    std::string Shader;

    std::shared_ptr<engine::Material> Material();
    engine::Camera* GetCamera() const { return _camera.Get(); }

protected:
    void Start() override;
    void OnDisable() override { _material.reset(); }

private:
    std::shared_ptr<engine::Material> _material;
    engine::Handle<engine::Camera> _camera;
};

/// Distorts the rendered image around this object's place in the main camera's view.
class LensEffect : public ImageEffect {
public:
    static void Describe(auto& d) {
        d.Field("_power", &LensEffect::_power);
        d.Field("_radius", &LensEffect::_radius);
    }

    float _power = 0.5f;
    float _radius = 0.037f;

    void OnRenderImage(const engine::RenderImage& source, engine::RenderImage& destination) override;
    std::string_view TypeName() const override { return "LensEffect"; }

private:
    engine::Handle<engine::ui::CanvasScaler> _canvasScaler;
    engine::Handle<engine::ui::RectTransform> _canvasRectTransform;
};

} // namespace game
