#pragma once
// Marks an arrow of the card strip: which strip it pages and which way. The
// arrow's button does the paging; nothing reads the mark.
//
//   auto* mark = arrow->AddComponent<MapArrow>();
//   mark->mapController = strip;  mark->isRightArrow = true;
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game::maps {

class LevelMapController;

class MapArrow : public engine::Behaviour<MapArrow> {
 public:
  engine::Ref<LevelMapController> mapController;
  bool isRightArrow = false;
};

}  // namespace game::maps
