/*
 * Keeps track of enabled canvases, lays them out at the end of the frame and flattens each sorting
 * canvas into screen-space vertices and pointer hit entries. Enabling the first canvas of an
 * engine hooks UpdateCanvases into its frame; that pass fits the root rectangles and rebuilds
 * layout. Hit and draw lists are built on demand by CanvasWalker and cached in the canvas. Both
 * caches compare a stored number with UiChanges::Generation, so a setter that affects the result
 * has to call UiChanges::Mark or stale data is reused.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "foundation/log/LogSink.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChanges.h"
#include "engine/ui/UiKind.h"

namespace engine::ui {

namespace {

// One entry for each engine that has enabled canvases. It owns the hook token, so the token goes
// away with the entry when the last canvas of the engine is disabled.
struct EngineEntry {
    const Engine* engine = nullptr;
    FrameHookToken hook;
    // Generation at the end of the last layout; while it still matches, the layout pass is
    // skipped.
    std::uint64_t laidOutGeneration = 0;
};

// A function-local static is built at first use, so it does not depend on the initialisation order
// of other globals.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
std::vector<EngineEntry>& Engines() {
    static std::vector<EngineEntry> engines;
    return engines;
}
std::vector<std::string>& SortingLayers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
// Raised at each enable, so no two enabled canvases share a serial and the sort has no ties.
std::uint64_t g_enableSerial = 0;

// Scale applies first, then rotation, then translation: with scale 2, no rotation and position (5,
// 0, 0), the local point (1, 0, 0) lands on (7, 0, 0).
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
           glm::scale(glm::mat4(1.f), t.LocalScale());
}

// What an object inherits on the way down. It is passed by value, so a group or mask affects its
// own subtree and not its siblings.
struct WalkState {
    glm::mat4 world{1.f};
    float alpha = 1.f;
    bool blocks = true;
    Rect clip;
    bool clipped = false;
};

class CanvasWalker {
public:
    CanvasWalker(Canvas& canvas, std::vector<CanvasHitEntry>& hits, DrawList& draw)
        : _canvas(canvas), _hits(hits), _draw(draw) {
        // Mode and camera come from the root canvas, even when a nested one is walked. In overlay
        // mode the camera stays null and ToScreen takes world x and y as pixels.
        const RenderMode mode = canvas.RootCanvas().GetRenderMode();
        _camera = mode == RenderMode::ScreenSpaceOverlay ? nullptr : canvas.RootCanvas().WorldCamera();
    }

    void Run() {
        GameObject& start = _canvas.GetGameObject();
        WalkState state;
        // A nested canvas starts in the middle of the tree, so the matrix, alpha and raycast state
        // of its ancestors are gathered first. The clip is not gathered: masks above a canvas that
        // sorts on its own do not cut it.
        if (GameObject* parent = start.Parent()) {
            state.world = parent->GetTransform().LocalToWorldMatrix();
            state.alpha = CanvasGroup::EffectiveAlpha(*parent);
            state.blocks = CanvasGroup::AllowsRaycasts(*parent);
        }
        Visit(start, state, true);
    }

private:
    glm::vec3 ToScreen(const glm::mat4& world, const glm::vec3& local) const {
        const glm::vec3 w = glm::vec3(world * glm::vec4(local, 1.f));
        if (!_camera) return {w.x, w.y, 0.f};
        return _camera->WorldToScreenPoint(w);
    }

    // Applies the object's enabled components to the state, emits its graphic, then visits the
    // children. Parents thus come before children and earlier siblings before later ones, which
    // gives the back-to-front order.
    void Visit(GameObject& go, WalkState state, bool isStart) {
        if (!go.ActiveInHierarchy()) return;
        state.world = state.world * LocalMatrix(go.GetTransform());
        Graphic* graphic = nullptr;
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
            Component* c = go.GetComponentAt(i);
            const std::uint16_t kind = UiKindOf(*c);
            // These kind bits are what makes the static_casts below valid, so a component type
            // must report the bit that matches its class.
            if (!(kind & (UI_KIND_CANVAS | UI_KIND_CANVAS_GROUP | UI_KIND_RECT_MASK | UI_KIND_GRAPHIC))) continue;
            if (!c->IsActiveAndEnabled()) continue;
            if (kind & UI_KIND_CANVAS) {
                // A nested canvas that sorts on its own is drawn with its own list.
                if (!isStart && static_cast<Canvas*>(c)->OverrideSorting()) return;
            } else if (kind & UI_KIND_CANVAS_GROUP) {
                auto* group = static_cast<CanvasGroup*>(c);
                // A group that ignores its parents replaces the inherited values. Otherwise alphas
                // multiply, so 0.5 inside 0.5 gives 0.25, and one group that blocks no raycasts
                // turns them off for the groups below it until one ignores its parents.
                if (group->IgnoreParentGroups()) {
                    state.alpha = group->Alpha();
                    state.blocks = group->BlocksRaycasts();
                } else {
                    state.alpha *= group->Alpha();
                    state.blocks = state.blocks && group->BlocksRaycasts();
                }
            } else if (kind & UI_KIND_RECT_MASK) {
                const Rect r = static_cast<RectMask*>(c)->ClipRectLocal();
                // The bounds start inverted, so the first corner sets both. A rotated mask clips
                // to the upright screen box around its corners.
                glm::vec2 lo(1e30f), hi(-1e30f);
                const glm::vec3 corners[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0},
                                              {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
                for (const auto& corner : corners) {
                    const glm::vec3 s = ToScreen(state.world, corner);
                    lo = glm::min(lo, glm::vec2(s));
                    hi = glm::max(hi, glm::vec2(s));
                }
                const Rect screen = Rect::MinMax(lo, hi);
                // The first mask sets the clip and later ones can only narrow it.
                state.clip = state.clipped ? Rect::Intersect(state.clip, screen) : screen;
                state.clipped = true;
            } else if (kind & UI_KIND_GRAPHIC) {
                // The first enabled graphic is the one drawn. Emitting waits for the end of the
                // loop so that a group or mask placed after the graphic on the same object still
                // applies to it.
                if (!graphic) graphic = static_cast<Graphic*>(c);
            }
        }
        if (graphic) Emit(*graphic, state);
        for (std::size_t i = 0; i < go.ChildCount(); ++i) Visit(*go.GetChild(i), state, false);
    }

    // Adds one hit entry and one draw command, even for an empty mesh, so both lists of a canvas
    // keep the same order.
    void Emit(Graphic& graphic, const WalkState& state) {
        auto* rect = graphic.GetRectTransform();
        const int depth = static_cast<int>(_hits.size());
        CanvasHitEntry hit;
        hit.graphic = &graphic;
        hit.clip = state.clip;
        hit.clipped = state.clipped;
        hit.blocksRaycasts = state.blocks;
        hit.depth = depth;
        if (rect) {
            const auto corners = rect->GetLocalCorners();
            for (int i = 0; i < 4; ++i) hit.screenCorners[i] = glm::vec2(ToScreen(state.world, corners[i]));
        }
        _hits.push_back(hit);

        const foundation::Color tint = graphic.Tint();
        // Inherited alpha and the renderer alpha are baked into the vertex colours, so a command
        // carries no alpha of its own.
        const float alpha = state.alpha * graphic.RendererAlpha();
        const auto& mesh = graphic.Mesh();
        DrawCommand cmd;
        cmd.graphic = &graphic;
        cmd.canvas = &_canvas;
        // Counted from the start of this canvas's own list; AppendDrawList shifts it when lists
        // are joined.
        cmd.firstVertex = static_cast<std::uint32_t>(_draw.vertices.size());
        cmd.vertexCount = static_cast<std::uint32_t>(mesh.size());
        cmd.texture = graphic.MainTexture();
        cmd.material = graphic.GetMaterial().get();
        cmd.clip = state.clip;
        cmd.clipped = state.clipped;
        for (const UiVertex& v : mesh) {
            UiVertex out = v;
            out.position = ToScreen(state.world, v.position);
            out.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a * alpha};
            _draw.vertices.push_back(out);
        }
        _draw.commands.push_back(cmd);
    }

    Canvas& _canvas;
    std::vector<CanvasHitEntry>& _hits;
    DrawList& _draw;
    const ICanvasCamera* _camera = nullptr;
};

} // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    UiChanges::Mark();
}
void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    UiChanges::Mark();
}
void Canvas::SetOverrideSorting(bool value) {
    _overrideSorting = value;
    UiChanges::Mark();
}
void Canvas::SetSortingLayerName(const std::string& name) {
    const auto& layers = SortingLayers();
    if (std::find(layers.begin(), layers.end(), name) == layers.end()) {
        foundation::LogSink::Error("[Canvas] unknown sorting layer \"" + name + "\"");
        return;
    }
    _sortingLayer = name;
    UiChanges::Mark();
}
// With layers {"Default", "Popups"}, "Popups" gives 1. A name no longer in the list, after
// SetSortingLayers replaced it, sorts as 0.
int Canvas::SortingLayerValue() const {
    const auto& layers = SortingLayers();
    const auto it = std::find(layers.begin(), layers.end(), _sortingLayer);
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}
void Canvas::SetWorldCamera(ICanvasCamera* camera) {
    _camera = camera;
    UiChanges::Mark();
}
void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    UiChanges::Mark();
}
void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is refused along with zero and negative factors. An equal
    // factor returns without a mark; UpdateRootRect sets it on each pass and would otherwise force
    // a layout every frame.
    if (!(factor > 0) || factor == _scaleFactor) return;
    _scaleFactor = factor;
    UiChanges::Mark();
}
void Canvas::SetSortingLayers(std::vector<std::string> names) {
    if (names.empty()) names.push_back("Default");
    SortingLayers() = std::move(names);
    UiChanges::Mark();
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return false;
    }
    return true;
}

// Walks all the way up and keeps the topmost enabled canvas, unlike SortingCanvas, which stops at
// the nearest one that sorts on its own.
Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
    }
    return *root;
}

Canvas& Canvas::SortingCanvas() {
    if (IsSortingCanvas()) return *this;
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        auto* c = o->GetComponent<Canvas>();
        if (c && c->IsActiveAndEnabled() && c->IsSortingCanvas()) return *c;
    }
    return *this;
}

int Canvas::EffectiveSortingOrder() { return SortingCanvas()._sortingOrder; }

glm::vec2 Canvas::ScreenSize(const Engine& engine) {
    const Screen& screen = engine.GetScreen();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

// Root fitting and layout both cast the transform to RectTransform and skip the canvas if that
// fails.
void Canvas::Awake() {
    if (!dynamic_cast<RectTransform*>(&GetTransform())) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    _enableSerial = ++g_enableSerial;
    Registry().push_back(this);
    const Engine* engine = &GetEngine();
    auto& engines = Engines();
    // One hook serves all canvases of an engine, so later ones find the entry and add nothing.
    const bool known = std::any_of(engines.begin(), engines.end(), [&](const EngineEntry& e) { return e.engine == engine; });
    if (!known) {
        EngineEntry entry;
        entry.engine = engine;
        entry.hook = GetEngine().AddFrameHook(FramePhase::EndOfFrame, "ui.canvases", [engine] { UpdateCanvases(*engine); });
        engines.push_back(std::move(entry));
    }
    UiChanges::Mark();
}

void Canvas::OnDisable() {
    // Removed before the search below, else this canvas would count as a remaining one and the
    // engine's entry would stay.
    std::erase(Registry(), this);
    const Engine* engine = &GetEngine();
    const bool any = std::any_of(Registry().begin(), Registry().end(), [&](Canvas* c) { return &c->GetEngine() == engine; });
    if (!any) std::erase_if(Engines(), [&](const EngineEntry& e) { return e.engine == engine; });
    UiChanges::Mark();
}

// Finds nothing to erase if OnDisable already ran.
void Canvas::OnDestroy() { std::erase(Registry(), this); }

// Fits a root canvas to the screen. World canvases keep the rectangle they were given.
void Canvas::UpdateRootRect() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect || _renderMode == RenderMode::WorldSpace) return;
    // The scaler runs first because both the size and the scale below use the factor. On a 1920
    // pixel wide screen, factor 2 gives a width of 960 units, drawn at scale 2 to cover 1920
    // pixels again.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
        SetScaleFactor(scaler->ComputeScaleFactor(ScreenSize(GetEngine())));
    }
    const glm::vec2 screen = ScreenSize(GetEngine());
    rect->SetAnchors(glm::vec2(0.f), glm::vec2(0.f));
    rect->SetPivot(glm::vec2(0.5f));
    rect->SetSizeDelta(screen / _scaleFactor);
    if (_renderMode == RenderMode::ScreenSpaceCamera && _camera) {
        // On the plane `planeDistance` in front of the camera, one canvas unit per
        // `scaleFactor` pixels.
        const Ray centre = _camera->ScreenPointToRay(screen * 0.5f);
        // Across the whole width: one pixel alone would carry the rounding of the rays.
        const Ray left = _camera->ScreenPointToRay({0.f, screen.y * 0.5f});
        const Ray right = _camera->ScreenPointToRay({screen.x, screen.y * 0.5f});
        const glm::vec3 forward = _camera->Rotation() * glm::vec3(0, 0, 1);
        const glm::vec3 planePoint = _camera->Position() + forward * _planeDistance;
        // Intersects a ray with the plane facing the camera. With forward and direction both (0,
        // 0, 1), an origin at z = 0 and the plane at z = 100, t is 100. A ray parallel to the
        // plane would divide by zero, so it stays at its origin.
        auto hit = [&](const Ray& r) {
            const float denom = glm::dot(r.direction, forward);
            const float t = denom != 0.f ? glm::dot(planePoint - r.origin, forward) / denom : 0.f;
            return r.origin + r.direction * t;
        };
        const glm::vec3 p0 = hit(centre);
        // World units per screen pixel: hits 16 units apart on a 1600 pixel wide screen give 0.01,
        // and with factor 2 the canvas scale becomes 0.02. A screen of zero width falls back to 1.
        const float pixel = screen.x > 0 ? glm::length(hit(right) - hit(left)) / screen.x : 1.f;
        rect->SetRotation(_camera->Rotation());
        rect->SetLocalScale(glm::vec3(pixel * _scaleFactor));
        rect->SetPosition(p0);
        return;
    }
    // Overlay world units are pixels. With the pivot in the middle, placing it at half the screen
    // puts the bottom left corner at (0, 0).
    rect->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    rect->SetLocalScale(glm::vec3(_scaleFactor));
    rect->SetPosition(glm::vec3(screen * 0.5f, 0.f));
}

void Canvas::Rebuild() {
    if (_builtGeneration == UiChanges::Generation()) return;
    _hits.clear();
    _draw.Clear();
    CanvasWalker(*this, _hits, _draw).Run();
    _builtGeneration = UiChanges::Generation();
}

// The reference points into the cache, whose contents are replaced by the next rebuild.
const std::vector<CanvasHitEntry>& Canvas::HitEntries() {
    Rebuild();
    return _hits;
}

void Canvas::AppendDrawList(DrawList& out) {
    Rebuild();
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), _draw.vertices.begin(), _draw.vertices.end());
    // Commands are copied before shifting so the cached list keeps its own offsets. If `out`
    // already holds 8 vertices, a command starting at 4 starts at 12.
    for (DrawCommand cmd : _draw.commands) {
        cmd.firstVertex += base;
        out.commands.push_back(cmd);
    }
}

std::vector<Canvas*> Canvas::SortingCanvases(const Engine& engine) {
    std::vector<Canvas*> out;
    SortingCanvases(engine, out);
    return out;
}

void Canvas::SortingCanvases(const Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry()) {
        if (&c->GetEngine() == &engine && c->IsActiveAndEnabled() && c->IsSortingCanvas()) out.push_back(c);
    }
    // Compared field by field and sorted in descending order: an overlay canvas with key (1, 0, 0,
    // 3) comes before a camera canvas with (0, 5, 9, 7), whatever their layers and orders.
    auto key = [](Canvas* c) {
        const bool overlay = c->RootCanvas().GetRenderMode() == RenderMode::ScreenSpaceOverlay;
        return std::tuple(overlay ? 1 : 0, c->SortingLayerValue(), c->_sortingOrder, c->_enableSerial);
    };
    std::sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) { return key(a) > key(b); });
}

void Canvas::BuildDrawList(const Engine& engine, DrawList& out) {
    out.Clear();
    auto canvases = SortingCanvases(engine);
    // The list is front first, so it is walked in reverse to paint the back first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->AppendDrawList(out);
}

void Canvas::UpdateCanvases(const Engine& engine) {
    // The list's storage is kept for the next frame; a nested call makes a list of its own.
    thread_local std::vector<Canvas*> kept;
    // Moving the storage out leaves `kept` empty, so a nested call cannot overwrite the list in
    // use here.
    std::vector<Canvas*> roots = std::move(kept);
    roots.clear();
    struct Keep {
        std::vector<Canvas*>& roots;
        // A destructor hands the storage back on each way out, including the early return below.
        ~Keep() { kept = std::move(roots); }
    } keep{roots};
    // Roots are collected first, so a canvas enabled or disabled during the pass does not disturb
    // a loop over the registry.
    for (Canvas* c : Registry()) {
        if (&c->GetEngine() == &engine && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    }
    // Runs on each pass, before the generation check, because the screen or the camera may change
    // without a mark. A new scale factor does mark, so the check then lets the layout run.
    for (Canvas* c : roots) c->UpdateRootRect();
    auto& engines = Engines();
    auto it = std::find_if(engines.begin(), engines.end(), [&](const EngineEntry& e) { return e.engine == &engine; });
    if (it != engines.end() && it->laidOutGeneration == UiChanges::Generation()) return;
    for (Canvas* c : roots) {
        if (auto* rect = dynamic_cast<RectTransform*>(&c->GetTransform())) LayoutRebuilder::RebuildSubtree(*rect);
    }
    // Read again after the layout, so changes marked by the layout itself count as handled and do
    // not trigger another one next frame.
    if (it != engines.end()) it->laidOutGeneration = UiChanges::Generation();
}

} // namespace engine::ui
