#pragma once
// Fixed pools of the level's effects and shots: 10 gems, 5 wood splinters,
// 10 throwing stars, 5 enemy-hit effects, made hidden at start as children
// of this object. A pool never grows; a hidden entry is a free one.
//
//   GameObject* star = ObjectPooling::GetObjectFromPoolList(pools->pooledBullet, at);
//   if (!star) ...  // all ten in flight
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game::sidegames::platformer::objects {

class ObjectPooling : public engine::Behaviour<ObjectPooling> {
 public:
  using Pool = std::vector<engine::Ref<engine::GameObject>>;
  static constexpr int kGems = 10, kWoodPars = 5, kBullets = 10, kAIBloods = 5;
  static ObjectPooling* INSTANCE() { return instance_.Get(); }

  // Template names (engine::Templates).
  std::string gem, woodPar, bullet, aiblood;
  Pool pooledGem, pooledWoodPar, pooledBullet, poolAIBlood;

  // The first hidden entry, moved to `position` and shown; null when all are shown.
  static engine::GameObject* GetObjectFromPoolList(const Pool& pool, engine::Vector3 position);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Fill(const std::string& name, int copies, Pool& pool);
  inline static engine::Ref<ObjectPooling> instance_;
};

}  // namespace game::sidegames::platformer::objects
