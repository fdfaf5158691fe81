#pragma once
// Binds the object's button to the template's scene loader once, when the
// component is created; without either it warns and binds nothing.
//
//   obj->AddComponent<PMRLoadLevel>()->levelName = "Quiz";
//   obj->AddComponent<PMRButtonAutoWire>();   // a click loads "Quiz"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/stories/quiz/views/TriviaTemplate.h"

namespace Pomerix {

class PMRButtonAutoWire : public engine::Behaviour<PMRButtonAutoWire> {
 public:
  engine::Ref<engine::ui::Button> cachedButton;
  engine::Ref<PMRLoadLevel> cachedLoader;
  bool isWired = false;

  void Awake() override;
};

}  // namespace Pomerix
