#pragma once
// Keeps the sound switches stored: creates "soundOn" / "musicOn" on first
// start and writes both whenever the app is paused or quits.
//
//   auto* go = engine::GameObject::Create("SoundManager");
//   go->AddComponent<SoundManager>();          // switches loaded or created
//   engine.SetApplicationPaused(true);         // both written and saved
#include "engine/core/Component.h"

namespace game::frame {

class SoundManager : public engine::Behaviour<SoundManager> {
 public:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace game::frame
