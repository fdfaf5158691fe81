/*
 * Matches dragged items against a 2D zone's key; a collider entering the trigger takes the same
 * route as a direct call.
 */
#include "game/lessons/core/DropZone2D.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/lessons/core/DragItem2D.h"

namespace MathGame::Core {

bool DropZone2D::TryAccept(DragItem2D* item) {
  if (!item) return false;
  const std::string itemName = item->gameObject()->name();
  if (acceptKey.empty() || acceptKey == item->categoryKey) {
    engine::Log::Info("[DropZone2D] 接收 " + itemName + " -> " + gameObject()->name() +
                      ", key=" + acceptKey);
    // The log line is written first, since a handler may destroy the item's object.
    if (onDropped) onDropped(item);
    return true;
  }
  engine::Log::Info("[DropZone2D] 拒绝 " + itemName + " -> " + gameObject()->name() +
                    ", itemKey=" + item->categoryKey + ", acceptKey=" + acceptKey);
  return false;
}

void DropZone2D::OnTriggerEnter2D(engine::Collider2D& other) {
  // Colliders without a DragItem2D are ignored, and a refusal on entry leaves the item free to be
  // asked about again.
  if (auto* item = other.GetComponent<DragItem2D>()) TryAccept(item);
}

}  // namespace MathGame::Core
