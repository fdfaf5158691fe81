#include "game/sidegames/restaurant/RestaurantMoney.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace game::sidegames {

int RestaurantMoney::coins() { return engine::PlayerPrefs::GetInt(kKey, 0); }

int RestaurantMoney::Earn(int amount, const Keys& implied) {
  const int total = coins() + amount;
  engine::PlayerPrefs::SetInt(kKey, total);
  for (const auto& [key, value] : implied) engine::PlayerPrefs::SetInt(key, value);
  if (!engine::PlayerPrefs::Save())
    engine::Log::Error("[RestaurantMoney] the coins could not be saved; they are kept in memory");
  changed().Invoke(total);
  return total;
}

engine::Event<int>& RestaurantMoney::changed() {
  static engine::Event<int> event;
  return event;
}

}  // namespace game::sidegames
