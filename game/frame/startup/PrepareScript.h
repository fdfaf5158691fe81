#pragma once
// The first scene's older gate: tunes frame rate and picture quality when it
// is made, then asks for the hub as soon as the player data has loaded and
// the update check lets the app go on, whether or not the login has ended.
#include "engine/core/Component.h"

namespace game::frame {

class PrepareScript : public engine::Behaviour<PrepareScript> {
 public:
  static constexpr int kLowMemoryMegabytes = 1024;

  void Awake() override;
  // Asks every frame while both hold; the router acts on the first request only.
  void Update() override;
};

}  // namespace game::frame
