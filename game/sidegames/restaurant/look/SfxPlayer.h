#pragma once
// Plays one of its clips when scene data asks (play-once: a clip never cuts
// another).
//
//   obj->AddComponent<SfxPlayer>()->Sfx = {tick, ding};   // then playSfx(1)
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game::sidegames::restaurant {

class SfxPlayer : public engine::Behaviour<SfxPlayer> {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> Sfx;

  void playSfx(int index);
};

}  // namespace game::sidegames::restaurant
