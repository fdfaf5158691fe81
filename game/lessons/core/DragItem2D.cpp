/*
 * Moves a held 2D object toward the pointer and, on release, asks the drop zones in reach until
 * one accepts. The press fixes the grab offset that Update follows, with z easing to 0. A release
 * counts as rejected only when some zone was asked and none accepted.
 */
#include "game/lessons/core/DragItem2D.h"

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/lessons/core/DropZone2D.h"

namespace MathGame::Core {

void DragItem2D::Awake() {
  mainCam = engine::Camera::main();
  // A kinematic body lets the zones' triggers see the item while it moves.
  if (!GetComponent<engine::Rigidbody2D>())
    gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(
        engine::RigidbodyType2D::Kinematic);
}

// Without a main camera the result is the world origin, not the item's position. The camera's own
// depth is dropped by setting z to 0.
engine::Vector3 DragItem2D::ScreenToWorld2D() {
  if (!mainCam) mainCam = engine::Camera::main();
  if (!mainCam) return engine::Vector3::zero();
  const engine::Vector3 mouse = engine::Input::mousePosition();
  engine::Vector3 world = mainCam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
  world.z = 0;
  return world;
}

void DragItem2D::OnMouseDown() {
  if (!draggable) return;
  isDragging = true;
  const engine::Vector3 pointer = ScreenToWorld2D();
  const engine::Vector3 p = transform()->position();
  grabOffset = {p.x - pointer.x, p.y - pointer.y, p.z};
  engine::Log::Info("[DragItem2D] 开始拖拽 " + gameObject()->name() + ", key=" + categoryKey);
}

void DragItem2D::Update() {
  if (!isDragging) return;
  const engine::Vector3 pointer = ScreenToWorld2D();
  const engine::Vector3 p = transform()->position();
  const float tx = pointer.x + grabOffset.x, ty = pointer.y + grabOffset.y;
  // The item closes a fixed share of the gap each frame, so it trails a moving finger and catches
  // up once the finger rests.
  transform()->SetPosition(
      {p.x + (tx - p.x) * kEase, p.y + (ty - p.y) * kEase, p.z + (0 - p.z) * kEase});
}

void DragItem2D::OnMouseUp() {
  // There is no check that a drag was under way, so an item that refused the press still goes
  // through the zone test.
  isDragging = false;
  engine::Log::Info("[DragItem2D] 结束拖拽 " + gameObject()->name());
  TestZonesAtRelease();
}

// Every layer: zones may sit on "Ignore Raycast" so that taps reach the items
// lying over them.
void DragItem2D::TestZonesAtRelease() {
  engine::Ref<engine::GameObject> self = gameObject();
  const engine::Vector3 p = transform()->position();
  const std::vector<engine::Collider2D*> hits =
      engine::Physics2D::OverlapCircleAll({p.x, p.y}, kReleaseRadius, engine::Physics2D::AllLayers);
  // Held by reference, since a listener called by one zone may destroy another that is still
  // waiting in the list.
  std::vector<engine::Ref<DropZone2D>> zones;
  for (engine::Collider2D* hit : hits)
    if (auto* zone = hit->GetComponentInParent<DropZone2D>()) zones.emplace_back(zone);
  bool touched = false;
  for (auto& ref : zones) {
    DropZone2D* zone = ref.Get();
    if (!zone) continue;
    if (zone->TryAccept(this)) return;
    touched = true;
    if (!self) return;  // a refusal's listener took the item away
  }
  // Let go in the open, the item just stays where it is and no callback runs.
  if (!touched) return;
  engine::Log::Info("[DragItem2D] 触碰到投放区但被拒绝 " + gameObject()->name());
  // Kept last, so that a listener may remove the item without later code here using it.
  if (onRejected) onRejected(this);
}

}  // namespace MathGame::Core
