#pragma once
// A 2D sprite the child drags with the finger and lets go over drop zones:
// the first zone that accepts its category takes it; when the zones under it
// all refuse, `onRejected` hears of it. Nothing snaps back: a refused item
// stays where it was let go.
//
//   auto* item = obj->AddComponent<DragItem2D>();     // obj needs a 2D collider
//   item->categoryKey = "fruit";
//   item->onRejected = [](DragItem2D* it) { Shake(); };
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MouseReceiver.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace MathGame::Core {

class DragItem2D : public engine::Behaviour<DragItem2D>, public engine::MouseReceiver {
 public:
  static constexpr float kEase = 0.35f;          // share of the way to the finger per frame
  static constexpr float kReleaseRadius = 0.6f;  // zones looked for around the item

  std::string categoryKey;
  bool draggable = true;
  engine::Ref<engine::Camera> mainCam;
  bool isDragging = false;
  engine::Vector3 grabOffset;
  std::function<void(DragItem2D*)> onRejected;

  void Awake() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  engine::Vector3 ScreenToWorld2D();
  void TestZonesAtRelease();
};

}  // namespace MathGame::Core
