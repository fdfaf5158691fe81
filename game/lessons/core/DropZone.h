#pragma once
// The 3D counterpart of DropZone2D: a trigger volume that takes DragItems of
// its key (every item with an empty key), at their release or as soon as
// their volume enters it.
//
//   auto* zone = shelf->AddComponent<DropZone>();   // shelf has a trigger BoxCollider
//   zone->acceptKey = "shell";  zone->onDropped = [](DragItem* item) { ... };
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics3d/ContactReceiver.h"

namespace MathGame::Core {

class DragItem;

class DropZone : public engine::Behaviour<DropZone>, public engine::ContactReceiver {
 public:
  std::string acceptKey;
  std::function<void(DragItem*)> onDropped;

  bool TryAccept(DragItem* item);
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace MathGame::Core
