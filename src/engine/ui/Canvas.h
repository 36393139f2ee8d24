#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/frame/FrameHooks.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/DrawList.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// One graphic as the pointer sees it, from the last build of its canvas.
struct CanvasHitEntry {
    Graphic* graphic = nullptr;
    std::array<glm::vec2, 4> screenCorners{};  // bottom left, top left, top right, bottom right
    Rect clip;
    bool clipped = false;
    bool blocksRaycasts = true;
    int depth = 0;  // draw order within the sorting canvas
};

/// The root of an interface tree. A root canvas covers the screen (overlay and camera
/// modes) or sits in the world. A nested canvas draws with its parent unless it
/// overrides sorting, in which case it sorts on its own by sorting layer and order.
/// The end-of-frame pass of the engine lays out every root canvas that changed; the draw
/// list and the pointer's view are rebuilt when read after a change.
class Canvas : public Component {
public:
    static void Describe(auto& d) {
        d.Field("render_mode", &Canvas::_renderMode);
        d.Field("sorting_order", &Canvas::_sortingOrder);
        d.Field("override_sorting", &Canvas::_overrideSorting);
        d.Field("sorting_layer", &Canvas::_sortingLayer);
        d.Field("plane_distance", &Canvas::_planeDistance);
        d.Field("reference_pixels_per_unit", &Canvas::_referencePixelsPerUnit);
    }

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value);
    const std::string& SortingLayerName() const { return _sortingLayer; }
    /// Unknown names log an error and keep "Default".
    void SetSortingLayerName(const std::string& name);
    /// Position of the sorting layer in the project's list (later draws on top).
    int SortingLayerValue() const;
    /// The camera of the camera mode (and of world canvases); not owned.
    ICanvasCamera* WorldCamera() const { return _camera; }
    void SetWorldCamera(ICanvasCamera* camera);
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);
    /// Canvas units per pixel inverse: 2 makes every element twice as big on screen.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }

    /// No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    /// Sorts on its own (root, or overriding).
    bool IsSortingCanvas() const { return IsRootCanvas() || _overrideSorting; }
    /// The sorting canvas it draws with.
    Canvas& SortingCanvas();
    /// The order it sorts by: its own when it sorts on its own, else its sorting canvas's.
    int EffectiveSortingOrder();

    /// The graphics of this sorting canvas, back to front (nested sorting canvases left out).
    const std::vector<CanvasHitEntry>& HitEntries();
    /// Appends this sorting canvas's draw commands.
    void AppendDrawList(DrawList& out);

    /// The display the root canvases of an engine cover, in pixels (its screen service).
    static glm::vec2 ScreenSize(const Engine& engine);

    /// Enabled sorting canvases of an engine, front first (the pointer's order):
    /// overlay before the others, then higher sorting layer, then higher order, then the
    /// one enabled later.
    static std::vector<Canvas*> SortingCanvases(const Engine& engine);
    /// The same into `out` (cleared first), which keeps its storage from call to call.
    static void SortingCanvases(const Engine& engine, std::vector<Canvas*>& out);
    /// The whole interface of an engine, back to front, into `out` (cleared first).
    static void BuildDrawList(const Engine& engine, DrawList& out);
    /// The end-of-frame pass: root rectangles, canvas scalers and layout. Runs by itself
    /// from the frame loop; tests and tools may call it between frames.
    static void UpdateCanvases(const Engine& engine);
    /// The project's sorting layers, first drawn first; {"Default"} unless set.
    static void SetSortingLayers(std::vector<std::string> names);

    std::string_view TypeName() const override { return "Canvas"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateRootRect();
    void Rebuild();

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    std::string _sortingLayer = "Default";
    ICanvasCamera* _camera = nullptr;
    float _planeDistance = 100.f;
    float _scaleFactor = 1.f;
    float _referencePixelsPerUnit = 100.f;
    std::uint64_t _enableSerial = 0;

    std::uint64_t _builtGeneration = 0;
    std::vector<CanvasHitEntry> _hits;
    DrawList _draw;
};

} // namespace engine::ui
