#include "game/sidegames/restaurant/RestaurantMoney.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"

namespace game::sidegames {

int RestaurantMoney::coins() { return engine::PlayerPrefs::GetInt(kKey, 0); }

int RestaurantMoney::Earn(int amount, const Keys& implied) {
  const int total = coins() + amount;
  {
    // One commit; a failed save is logged by the store and kept for the next.
    engine::KeyValueStore::Batch batch(engine::PlayerPrefs::Store());
    engine::PlayerPrefs::SetInt(kKey, total);
    for (const auto& [key, value] : implied) engine::PlayerPrefs::SetInt(key, value);
  }
  changed().Invoke(total);
  return total;
}

engine::Event<int>& RestaurantMoney::changed() {
  static engine::Event<int> event;
  return event;
}

}  // namespace game::sidegames
