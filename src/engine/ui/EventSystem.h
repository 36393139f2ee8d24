#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

/// Turns the engine's pointer input into interface events. Each frame it ray-casts the
/// canvases under the pointer (front first: overlay canvases, then higher sorting layer,
/// then higher sorting order, then later drawn), and sends enter and exit to every
/// object between the old and the new hit and their common ancestor, down, up and
/// click to the first handler up the hierarchy of the pressed object, and begin-drag,
/// drag and end-drag once the pointer moved past the drag threshold. Touches stand in
/// for the mouse when there are any (the first finger). One per engine; the last one
/// enabled is current.
class EventSystem : public Component {
public:
    static void Describe(auto& d) { d.Field("drag_threshold", &EventSystem::_dragThreshold); }

    static EventSystem* Current();

    /// Pixels the pointer must travel after a press before a drag starts.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

    /// Every graphic under the point that takes the pointer, front first. Graphics whose
    /// raycast target is off, below a group that does not block raycasts, outside their
    /// masks or inactive are left out.
    void RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) const;
    /// Something of the interface lies under the point.
    bool IsPointerOverUi(glm::vec2 screen) const;
    /// The pointer was over an interface element at the last processed frame.
    bool IsPointerOverGameObject() const { return _pointer.pointerEnter.IsValid(); }

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    /// Deselects the old object and selects the new one (null: none).
    void SetSelectedGameObject(GameObject* go);

    /// One frame of pointer input; `Update` calls it with the engine's input.
    void ProcessPointer(const PointerFrame& frame);
    /// Typed text for the selected object (an input field).
    void SendText(std::string_view utf8);
    const PointerEventData& Pointer() const { return _pointer; }

    std::string_view TypeName() const override { return "EventSystem"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleEnterExit(GameObject* newEnter);
    void Press(GameObject* current);
    void Release(GameObject* current);
    void Drag();

    float _dragThreshold = 10.f;
    PointerEventData _pointer;
    Handle<GameObject> _selected;
    bool _hadPointer = false;
    mutable std::vector<RaycastResult> _scratch;
    mutable std::vector<Canvas*> _canvases;
};

} // namespace engine::ui
