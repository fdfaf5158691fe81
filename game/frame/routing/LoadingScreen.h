#pragma once
// A loading scene that opens the hub (build index 1) after 3 s of game time.
//
//   engine::GameObject::Create("LoadingScreen")->AddComponent<game::frame::LoadingScreen>();
//   h.RunFor(3.1);
//   // the hub is loaded
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game::frame {

class LoadingScreen : public engine::Behaviour<LoadingScreen> {
 public:
  void Start() override;

 private:
  engine::Routine OpenHub();
};

}  // namespace game::frame
