/*
 * Matches items against a 3D zone's key, with trigger entry and direct calls sharing one test that
 * logs either outcome.
 */
#include "game/lessons/core/DropZone.h"

#include "engine/core/Log.h"
#include "engine/physics3d/Collider.h"
#include "game/lessons/core/DragItem.h"

namespace MathGame::Core {

bool DropZone::TryAccept(DragItem* item) {
  if (!item) return false;
  const std::string itemName = item->gameObject()->name();
  if (acceptKey.empty() || acceptKey == item->categoryKey) {
    engine::Log::Info("[DropZone] 接收 " + itemName + " -> " + gameObject()->name() +
                      ", key=" + acceptKey);
    // Comes last because the callback may destroy the item; nothing reads `item` after it.
    if (onDropped) onDropped(item);
    return true;
  }
  engine::Log::Info("[DropZone] 拒绝 " + itemName + " -> " + gameObject()->name() +
                    ", itemKey=" + item->categoryKey + ", acceptKey=" + acceptKey);
  return false;
}

void DropZone::OnTriggerEnter(engine::Collider& other) {
  // The answer is dropped here: a refusal on entry is logged and has no other effect.
  if (auto* item = other.GetComponent<DragItem>()) TryAccept(item);
}

}  // namespace MathGame::Core
