#pragma once
// Fades its text label out over 1 / step frames each time the Q key is released.
//
//   label->AddComponent<FadeText>();
//   StartRoutine(fade->FadeOut(0.005f));
#include "engine/core/Component.h"

namespace engine {
class TextMesh;
}

namespace game::runner::behaviours {

class FadeText : public engine::Behaviour<FadeText> {
 public:
  engine::Ref<engine::TextMesh> tm;

  void Start() override;
  void Update() override;
  engine::Routine FadeOut(float step);
};

}  // namespace game::runner::behaviours
