#include "game/sidegames/restaurant/round/RestaurantMoney.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"

namespace game::sidegames::restaurant {

int RestaurantMoney::coins() { return engine::PlayerPrefs::GetInt(kKey, 0); }

int RestaurantMoney::Earn(int amount, const Keys& implied) {
  const int total = coins() + amount;
  {
    // One commit; a failed save is logged by the store and kept for the next.
    engine::KeyValueStore::Batch batch(engine::PlayerPrefs::Store());
    engine::PlayerPrefs::SetInt(kKey, total);
    for (const auto& [key, value] : implied) engine::PlayerPrefs::SetInt(key, value);
  }
  return total;
}

}  // namespace game::sidegames::restaurant
