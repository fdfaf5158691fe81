#pragma once
// A trigger area that takes dragged 2D items of one category (every item
// when `acceptKey` is empty; the keys compare exactly, letter case
// included). It is asked at the item's release and whenever an item's
// collider enters it, so an item can be taken while still being dragged.
//
//   auto* zone = bin->AddComponent<DropZone2D>();     // bin has a trigger collider
//   zone->acceptKey = "fruit";
//   zone->onDropped = [](DragItem2D* item) { engine::Destroy(item->gameObject()); };
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace MathGame::Core {

class DragItem2D;

class DropZone2D : public engine::Behaviour<DropZone2D>, public engine::ContactReceiver2D {
 public:
  std::string acceptKey;
  std::function<void(DragItem2D*)> onDropped;

  bool TryAccept(DragItem2D* item);
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace MathGame::Core
