/*
 * Eases a held object toward the pointer on a fixed z plane and offers it to nearby drop zones
 * when it is let go. The press stores the offset from the pointer's plane point, Update adds it
 * back each frame, and the release ends the drag before asking the zones.
 */
#include "game/lessons/core/DragItem.h"

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "game/lessons/core/DropZone.h"

namespace MathGame::Core {

void DragItem::Awake() {
  mainCam = engine::Camera::main();
  // A body lets the zones' trigger volumes see the item while it moves.
  if (!GetComponent<engine::Rigidbody>()) {
    auto* body = gameObject()->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
  }
}

// Solves origin.z + t * direction.z = zPlane: from z -10 to plane 2 with direction.z 1, t is 12. A
// ray parallel to the plane would divide by zero, so it is handled first.
engine::Vector3 DragItem::ScreenToWorldOnPlane() {
  if (!mainCam) mainCam = engine::Camera::main();
  if (!mainCam) return transform()->position();
  const engine::Vector3 mouse = engine::Input::mousePosition();
  const engine::Ray ray = mainCam->ScreenPointToRay({mouse.x, mouse.y, 0});
  if (ray.direction.z == 0) return {ray.origin.x, ray.origin.y, zPlane};
  return ray.GetPoint((zPlane - ray.origin.z) / ray.direction.z);
}

void DragItem::OnMouseDown() {
  if (!draggable) return;
  isDragging = true;
  grabOffset = transform()->position() - ScreenToWorldOnPlane();
  engine::Log::Info("[DragItem] 开始拖拽 " + gameObject()->name() + ", key=" + categoryKey);
}

void DragItem::Update() {
  if (!isDragging) return;
  const engine::Vector3 target = ScreenToWorldOnPlane() + grabOffset;
  const engine::Vector3 p = transform()->position();
  // With kEase 0.35 an item at z 0 and plane 2 moves to 0.7, then 1.155.
  transform()->SetPosition({p.x + (target.x - p.x) * kEase, p.y + (target.y - p.y) * kEase,
                            p.z + (zPlane - p.z) * kEase});
}

void DragItem::OnMouseUp() {
  isDragging = false;
  engine::Log::Info("[DragItem] 结束拖拽 " + gameObject()->name());
  TestZonesAtRelease();
}

void DragItem::TestZonesAtRelease() {
  // Copied first, because the last log line may run after a refusal's listener has removed the
  // item.
  const std::string name = gameObject()->name();
  const int n =
      engine::Physics::OverlapSphereNonAlloc(transform()->position(), kReleaseRadius, overlap);
  // Zones first, by reference: an accepting zone's listener may remove things.
  std::vector<engine::Ref<DropZone>> zones;
  for (int i = 0; i < n; ++i)
    if (auto* zone = overlap[i]->GetComponentInParent<DropZone>()) zones.emplace_back(zone);
  engine::Ref<DragItem> self(this);
  for (auto& ref : zones) {
    if (!self) return;
    if (DropZone* zone = ref.Get(); zone && zone->TryAccept(this)) return;
  }
  engine::Log::Info("[DragItem] 未命中投放区 " + name);
}

}  // namespace MathGame::Core
