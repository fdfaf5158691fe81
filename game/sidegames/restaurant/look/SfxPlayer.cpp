/*
 * Plays the clip at an index of the component's list on its own object; an index outside the list,
 * negative ones included, is logged and plays nothing.
 */
#include "game/sidegames/restaurant/look/SfxPlayer.h"

#include "engine/core/Log.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"

namespace game::sidegames::restaurant {

void SfxPlayer::playSfx(int index) {
  if (index < 0 || index >= int(Sfx.size())) {
    engine::Log::Error("[SfxPlayer] no clip " + std::to_string(index));
    return;
  }
  RestaurantSound::PlayIfSilent(*gameObject(), Sfx[index]);
}

}  // namespace game::sidegames::restaurant
