#pragma once
// The game scene's manager. Here: the per-level values the level manager
// reads, indexed by MainMenu::selectedLevel and set by the scene.
//
//   MyManager::Instance()->playerPos[MainMenu::selectedLevel]
#include <vector>

#include "engine/core/Component.h"

namespace game::sidegames::platformer {

class MyManager : public engine::Behaviour<MyManager> {
 public:
  static MyManager* Instance();

  std::vector<engine::Vector3> playerPos;          // start point
  std::vector<engine::Vector3> levelBoundCenter;   // centre of the level bounds
  std::vector<engine::Vector3> levelBoundExtends;  // half-size of the level bounds

  void Awake() override;

 private:
  inline static engine::Ref<MyManager> instance_;
};

}  // namespace game::sidegames::platformer
