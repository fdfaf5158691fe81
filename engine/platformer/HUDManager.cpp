/*
 * Finds the scene's HUD and drives its label, pause screen and fader. FaderOn sets a target alpha
 * and a speed, Update moves the alpha there in unscaled time, and ShowAlpha copies it to the
 * image.
 */
#include "engine/platformer/HUDManager.h"

#include "engine/core/EngineFind.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace engine::platformer {

HUDManager* HUDManager::Instance() {
  if (!instance_) instance_ = FindObjectOfType<HUDManager>(false);
  return instance_.Get();
}

void HUDManager::Awake() { instance_ = this; }

void HUDManager::SetLevelName(const std::string& name) {
  levelName_ = name;
  if (ui::Text* label = levelName.Get()) label->SetText(name);
}

void HUDManager::FaderOn(bool state, float duration) {
  target_ = state ? 1.0f : 0.0f;
  if (duration <= 0) {
    alpha_ = target_;
  } else {
    if (!state && alpha_ == 0) alpha_ = 1;  // a fade-in starts from black
    // The speed spans the whole range from 0 to 1, so a fade begun at 0.5 with duration 1 ends
    // after half a second.
    speed_ = 1 / duration;
  }
  ShowAlpha();
}

void HUDManager::SetPause(bool state) {
  if (GameObject* screen = pauseScreen.Get()) screen->SetActive(state);
}

void HUDManager::Update() {
  if (alpha_ == target_) return;
  alpha_ = Mathf::MoveTowards(alpha_, target_, speed_ * float(Time::unscaledDeltaTime()));
  ShowAlpha();
}

void HUDManager::ShowAlpha() {
  ui::Graphic* image = fader.Get();
  if (!image) return;
  Color c = image->color();
  c.a = alpha_;
  image->SetColor(c);
  image->gameObject()->SetActive(alpha_ > 0);
}

}  // namespace engine::platformer
