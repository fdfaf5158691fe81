/*
 * Plays a clip through the holder's own AudioSource; without a source, or with a null clip,
 * nothing changes.
 */
#include "game/sidegames/restaurant/look/RestaurantSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace game::sidegames::restaurant {

void RestaurantSound::PlayIfSilent(const engine::GameObject& holder,
                                   const std::shared_ptr<engine::AudioClip>& clip) {
  auto* source = holder.GetComponent<engine::AudioSource>();
  if (!source || !clip) return;
  source->clip = clip;
  if (!source->isPlaying()) source->Play();
}

}  // namespace game::sidegames::restaurant
