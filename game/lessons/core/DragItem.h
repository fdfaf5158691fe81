#pragma once
// The 3D counterpart of DragItem2D, for objects in space: dragged on the
// plane z = `zPlane`, let go over 3D drop zones within 0.75 units. Nothing
// snaps back, and there is no refusal callback: a release that no zone takes
// is only logged.
//
//   auto* item = obj->AddComponent<DragItem>();   // obj needs a 3D collider
//   item->categoryKey = "shell";  item->zPlane = 2;
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MouseReceiver.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace MathGame::Core {

class DragItem : public engine::Behaviour<DragItem>, public engine::MouseReceiver {
 public:
  static constexpr float kEase = 0.35f;
  static constexpr float kReleaseRadius = 0.75f;

  std::string categoryKey;
  bool draggable = true;
  float zPlane = 0;
  engine::Ref<engine::Camera> mainCam;
  bool isDragging = false;
  engine::Vector3 grabOffset;

  void Awake() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  engine::Vector3 ScreenToWorldOnPlane();
  void TestZonesAtRelease();

  // Shared by every item: releases come one at a time on the main thread.
  inline static std::array<engine::Collider*, 16> overlap{};
};

}  // namespace MathGame::Core
