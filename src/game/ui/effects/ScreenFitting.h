#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "foundation/reactive/Disposable.h"

namespace engine {
class Camera;
class Collider;
class Transform;
namespace ui {
class CanvasScaler;
class RectTransform;
}
} // namespace engine

namespace game {

/// The cover-or-fit choice of the screen scalers. `colliderSize` is the target's size
/// (the box collider's x and y) at `targetScale`; `view` the world size to cover or fit.
/// None when a collider size or a target scale is 0: no finite scale follows, so the
/// caller leaves the target as it is.
std::optional<glm::vec3> CoverOrFitScale(glm::vec2 colliderSize, glm::vec2 targetScale, glm::vec2 view,
                                         bool keepAspectRatio, bool expandWithAspect);

/// Scales a world background to cover (or fit) an orthographic camera's view, again on
/// every screen resize of the central object.
class ScaleToFitScreen : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("KeepAspectRatio", &ScaleToFitScreen::KeepAspectRatio);
        d.Field("ExpandWithAspect", &ScaleToFitScreen::ExpandWithAspect);
    }

    engine::Handle<engine::Transform> target;
    engine::Handle<engine::Collider> sizeCollider;
    /// None: the main camera.
    engine::Handle<engine::Camera> cam;
    bool KeepAspectRatio = true;
    bool ExpandWithAspect = true;

    void Apply();
    std::string_view TypeName() const override { return "ScaleToFitScreen"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool _initSub = false;
    foundation::ScopedDisposable _resize;
};

/// The same for any camera: the main camera's view at depth 10, plus a border.
class ScaleToFitScreenAnyCam : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("KeepAspectRatio", &ScaleToFitScreenAnyCam::KeepAspectRatio);
        d.Field("ExpandWithAspect", &ScaleToFitScreenAnyCam::ExpandWithAspect);
        d.Field("addBorder", &ScaleToFitScreenAnyCam::addBorder);
    }

    struct ResizeBounds {
        float WidthCollider = 0, HeightCollider = 0;
        float WidthWorldNeed = 0, HeightWorldNeed = 0;
    };

    engine::Handle<engine::Transform> target;
    engine::Handle<engine::Collider> sizeCollider;
    bool KeepAspectRatio = true;
    bool ExpandWithAspect = true;
    float addBorder = 0.2f;

    void Apply();
    std::string_view TypeName() const override { return "ScaleToFitScreenAnyCam"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    foundation::ScopedDisposable _resize;
};

/// Scales an interface part with the canvas height against the scaler's reference height.
class FixedScreenScaler : public engine::Component {
public:
    void CalculateScale(bool force);
    float NeedScale() const { return _needScale; }
    std::string_view TypeName() const override { return "FixedScreenScaler"; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::ui::RectTransform> _canvasRect;
    engine::Handle<engine::ui::CanvasScaler> _canvasScaler;
    glm::vec2 _normalResolution{0.f};
    float _needScale = 1.f;
    glm::vec2 _previousSizeDelta{0.f};
};

/// Copies another camera's orthographic size every frame.
class OrthographicCamScaler : public engine::Component {
public:
    engine::Handle<engine::Camera> targetCam;
    std::string_view TypeName() const override { return "OrthographicCamScaler"; }

protected:
    void Update() override;
};

namespace RectFitter {
/// Scales `target` uniformly to fit inside `constraints` less `border` (only where the
/// constraint is larger than it) and centres it by its pivot; z scale stays 1. Returns
/// `target`; does nothing when either is missing.
engine::ui::RectTransform* FitRectTransformScale(engine::ui::RectTransform* target,
                                                 engine::ui::RectTransform* constraints, float border);
} // namespace RectFitter

} // namespace game
