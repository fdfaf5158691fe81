#pragma once
// The look of one level button from the restaurant career progress when the
// scene starts: locked (collider off, "Locked", half alpha, no heartbeat)
// above the next career level, otherwise open with its number.
//
//   auto* setup = button->AddComponent<MathLevelSetup>();
//   setup->levelID = 4;  setup->label = labelObject;   // with userLevelAdvance 2: locked
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game::maps {

class MathLevelSetup : public engine::Behaviour<MathLevelSetup> {
 public:
  engine::Ref<engine::GameObject> label;
  int levelID = 1;

  void Start() override;
};

}  // namespace game::maps
