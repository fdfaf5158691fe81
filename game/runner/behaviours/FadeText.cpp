/*
 * Each release of Q starts one more fade, and running fades write the same label's alpha side by
 * side.
 */
#include "game/runner/behaviours/FadeText.h"

#include "engine/core/Input.h"
#include "engine/core/Mathf.h"
#include "engine/render/TextMesh.h"

namespace game::runner::behaviours {

void FadeText::Start() { tm = GetComponent<engine::TextMesh>(); }

void FadeText::Update() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Q)) StartRoutine(FadeOut(0.005f));
}

engine::Routine FadeText::FadeOut(float step) {
  float t = 0;
  // A step of 0.25 writes 1, 0.75, 0.5 and 0.25, but never 0. The step must be positive or the
  // loop does not end.
  while (t < 1) {
    if (tm) {
      auto& color = tm->material().color;
      color.a = engine::Mathf::Clamp01(1 - t);
    }
    t += step;
    co_await engine::NextFrame{};
  }
}

}  // namespace game::runner::behaviours
