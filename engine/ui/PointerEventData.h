#pragma once
// What a pointer handler is told: where the pointer is and was pressed, what
// it is over, pressing and dragging. Mouse pointer id -1; touches: finger id.
//
//   void OnDrag(engine::ui::PointerEventData& e) override {
//     rt->SetAnchoredPosition(rt->anchoredPosition() + e.delta / canvas->scaleFactor());
//   }
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

enum class InputButton { Left, Right, Middle };

// One UI object under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Camera> eventCamera;  // null for overlay canvases
  float distance = 0;       // along the camera ray; 0 for screen-space canvases
  int depth = 0;            // draw order: higher is drawn later, on top
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector2 screenPosition;
  int index = 0;  // place in the sorted results, top-most 0
  bool isValid() const { return gameObject.Get() != nullptr; }
};

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  bool used = false;
  void Use() { used = true; }
};

class PointerEventData : public BaseEventData {
 public:
  static constexpr int kMouseLeftId = -1;

  int pointerId = kMouseLeftId;
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;  // moved since the previous frame
  Vector2 pressPosition;
  double clickTime = 0;  // real time of the last press
  int clickCount = 0;    // presses in quick succession on one object
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  Ref<GameObject> pointerEnter;     // the object the pointer is over
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;  // the object being dragged
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;  // pointerEnter and its ancestors the pointer entered

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
  Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }
  Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }
};

}  // namespace engine::ui
