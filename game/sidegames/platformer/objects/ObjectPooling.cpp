/*
 * Clones each named template a fixed number of times in Start and lends the hidden copies out on
 * request. The active flag is the only record of use: showing an entry claims it, and whatever
 * hides it gives it back. Awake publishes the instance before Start fills the pools.
 */
#include "game/sidegames/platformer/objects/ObjectPooling.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace game::sidegames::platformer::objects {

void ObjectPooling::Awake() { instance_ = this; }

void ObjectPooling::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void ObjectPooling::Start() {
  Fill(gem, kGems, pooledGem);
  Fill(woodPar, kWoodPars, pooledWoodPar);
  Fill(bullet, kBullets, pooledBullet);
  Fill(aiblood, kAIBloods, poolAIBlood);
}

void ObjectPooling::Fill(const std::string& name, int copies, Pool& pool) {
  // An unset name quietly leaves its pool empty; a name without a template is logged.
  if (name.empty()) return;
  if (!engine::Templates::Exists(name)) {
    engine::Log::Error("[ObjectPooling] no template " + name);
    return;
  }
  for (int i = 0; i < copies; ++i) {
    engine::GameObject* copy = engine::Templates::Instantiate(name, transform());
    copy->transform()->SetPosition({0, 0, 0});
    copy->SetActive(false);
    pool.emplace_back(copy);
  }
}

engine::GameObject* ObjectPooling::GetObjectFromPoolList(const Pool& pool,
                                                         engine::Vector3 position) {
  for (const auto& entry : pool) {
    engine::GameObject* o = entry.Get();
    if (!o || o->activeSelf()) continue;
    // Moved before it is shown, so it never appears at its last place.
    o->transform()->SetPosition(position);
    o->SetActive(true);
    return o;
  }
  return nullptr;
}

}  // namespace game::sidegames::platformer::objects
