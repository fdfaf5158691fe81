/*
 * Opens the coin box on a tap: it freezes the animation, shows the opened sprite, starts the burst
 * and plays a sound. A routine then swaps this object for the opened box held by the manager after
 * kOpenTime.
 */
#include "game/sidegames/platformer/screens/CoinBox.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "game/sidegames/platformer/state/Audio.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::screens {
using state::Audio;
using state::MyManager;

constexpr int kBoxSound = 6;

void CoinBox::OnPointerDown(engine::ui::PointerEventData&) { Open(); }

void CoinBox::Open() {
  // Switched off before the sprite changes, as a running animator could put its own picture back.
  if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
  if (engine::ui::Image* image = coinBox.Get(); image && onpenedBox) image->SetSprite(onpenedBox);
  StartRoutine(HideLater());
  Burst();
  Audio::Effect(kBoxSound);
}

engine::Routine CoinBox::HideLater() {
  co_await engine::WaitForSeconds{kOpenTime};
  if (MyManager* my = MyManager::Instance())
    if (engine::GameObject* opened = my->fakeCoinBox.Get()) opened->SetActive(true);
  // Hidden last, after the opened box is shown, so no gap is seen between the two.
  gameObject()->SetActive(false);
}

void CoinBox::Burst() {
  engine::GameObject* source = coinParticle.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!source || !cam) return;
  // Half the screen size in pixels, so 1280 by 720 gives x from 640 and y from 360. Depth is set
  // to 0 below, not taken from the camera.
  float x = cam->ScreenToWorldPoint({float(engine::Screen::width() / 2), 0, 0}).x;
  float y = cam->ScreenToWorldPoint({0, float(engine::Screen::height() / 2), 0}).y;
  engine::GameObject* copy =
      engine::Instantiate(source, engine::Vector3{x, y, 0}, engine::Quaternion::identity());
  // The source is kept hidden as a template, so the copy has to be shown.
  copy->SetActive(true);
}

}  // namespace game::sidegames::platformer::screens
