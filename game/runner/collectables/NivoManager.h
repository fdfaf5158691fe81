#pragma once
// A holder that outlives scene changes.
//
//   engine::GameObject::Create("NivoManager")->AddComponent<NivoManager>();
#include "engine/core/Component.h"

namespace game::runner::collectables {

class NivoManager : public engine::Behaviour<NivoManager> {
 public:
  int currentLevel = 0;
  void Awake() override;
};

}  // namespace game::runner::collectables
