#pragma once
// The restaurant's way of playing a clip: it becomes the source's clip, and
// the source starts only when it is silent, so a clip never cuts another.
//
//   RestaurantSound::PlayIfSilent(*gameObject(), winSfx);
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {
class GameObject;
}

namespace game::sidegames::restaurant {

struct RestaurantSound {
  static void PlayIfSilent(const engine::GameObject& holder, const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace game::sidegames::restaurant
