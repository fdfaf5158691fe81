#pragma once
// The tap reaction of the older loading scene: playful texts while the
// player taps.
//
//   engine::GameObject::Create("text")->AddComponent<engine::TextMesh>();
//   engine::GameObject::Create("Loading")->AddComponent<game::frame::LoadingManager>();
//   // each tap shows one of the texts, or hides the label
#include "engine/core/Component.h"

namespace game::frame {

class LoadingManager : public engine::Behaviour<LoadingManager> {
 public:
  void Update() override;
};

}  // namespace game::frame
