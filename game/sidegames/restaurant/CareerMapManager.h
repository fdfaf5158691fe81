#pragma once
// The restaurant career map's manager: the career progress, read from the
// store when the map wakes (0 until then).
//
//   map->AddComponent<CareerMapManager>();          // loads "userLevelAdvance"
//   bool open = level <= CareerMapManager::userLevelAdvance + 1;
#include "engine/core/Component.h"

namespace game::sidegames {

class CareerMapManager : public engine::Behaviour<CareerMapManager> {
 public:
  static constexpr const char* kProgressKey = "userLevelAdvance";
  inline static int userLevelAdvance = 0;

  void Awake() override;
};

}  // namespace game::sidegames
