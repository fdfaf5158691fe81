#pragma once
// Routes the pointer to the UI: once a frame (after the fixed steps, before
// Update) it hit-tests the canvases under each touch (or, with no touches,
// the mouse) and sends enter/exit, down/up/click, begin-drag/drag/end-drag
// and drop to the handlers (see EventInterfaces.h). At most one is current.
//
//   engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
//   if (engine::ui::EventSystem::current()->IsPointerOverGameObject()) return;  // tap was on UI
//   engine::ui::EventSystem::current()->SetSelectedGameObject(nameField->gameObject());
//
// Hits go top-most first: overlay canvases above camera canvases (higher
// camera depth first), then higher sorting order, then (within one root
// canvas) later in the hierarchy: children above parents, later siblings
// above earlier ones; across root canvases of one sorting order the nearer
// to the camera, then the later found. Only graphics with raycastTarget on
// active objects count, under canvases whose GraphicRaycaster is enabled (a
// nested canvas without its own raycaster uses its root's), and masks and
// canvas groups (blocksRaycasts) may let the point through.
//
// A press goes to the first object up from the hit with a pointer-down
// handler (else a click handler); the release sends up to it and click if
// released over the same click handler. Moving the pressed pointer
// pixelDragThreshold pixels from the press starts a drag on the first drag
// handler up from the press; a drag cancels the click unless the dragged
// object took the press.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InputTypes.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class InputService;
}

namespace engine::ui {

class EventSystem : public Behaviour<EventSystem> {
 public:
  static EventSystem* current();
  static void SetCurrent(EventSystem* system);

  int pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
  GameObject* firstSelectedGameObject() const { return firstSelected_.Get(); }
  void SetFirstSelectedGameObject(GameObject* go) { firstSelected_ = go; }
  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Sends deselect to the old selection and select to the new one.
  void SetSelectedGameObject(GameObject* go);
  bool alreadySelecting() const { return selecting_; }

  // Whether any pointer is over a UI object (a pointer released this frame still counts).
  bool IsPointerOverGameObject() const;
  // The same for one pointer: the mouse is -1, touches by finger id.
  bool IsPointerOverGameObject(int pointerId) const;
  // UI objects under the point, top-most first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // The state of a pointer being tracked, or null.
  const PointerEventData* GetPointerData(int pointerId) const;

  // One frame of pointer processing; the UI runtime calls it from the input's pointer stage.
  void Process();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ProcessTouch(const Touch& touch);
  void ProcessMouse(const InputService& input);
  void ProcessPressAndRelease(PointerEventData& data, bool pressed, bool released);
  void ProcessDrag(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* target);
  void DeselectIfSelectionChanged(GameObject* over);
  void RaycastFirst(PointerEventData& data) const;

  static constexpr double kDoubleClickTime = 0.3;

  int dragThreshold_ = 10;
  Ref<GameObject> firstSelected_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  bool processing_ = false;
  bool clearAfterProcessing_ = false;
  bool mouseSeen_ = false;
  std::map<int, PointerEventData> pointers_;
  std::map<int, Ref<GameObject>> releasedOver_;  // pointers released this frame
};

}  // namespace engine::ui
