/*
 * Runs the career map: picks the opening page from the stored progress, looks for taps and slides
 * the pages. While canTap is true, Update starts tapManager each frame, which passes a hit on to a
 * level card, an arrow or the back button. A level or an arrow clears canTap, which stops that
 * polling; startHolderTransition sets it again when the slide ends. masterHolderX carries the
 * resting position from one slide to the next.
 */
#include "game/sidegames/restaurant/menus/CareerMapManager.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/sidegames/restaurant/menus/CareerLevelSetup.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"
#include "game/sidegames/restaurant/menus/RestaurantTaps.h"

namespace game::sidegames::restaurant {

void CareerMapManager::Awake() {
  canTap = true;
  userLevelAdvance = engine::PlayerPrefs::GetInt(kProgressKey, 0);
  engine::Screen::sleepTimeout = engine::Screen::kNeverSleep;
  const int a = userLevelAdvance;
  // Progress 8 makes level 9 the next one, the first card of page 2, and 16 makes it level 17 on
  // page 3. Anything else, 24 and above included, stays on page 1.
  if (a >= 8 && a <= 15) {
    currentHolderIndex = 2;
    StartRoutine(startHolderTransition(1, 10, transitionAmount));
  } else if (a >= 16 && a <= 23) {
    currentHolderIndex = 3;
    StartRoutine(startHolderTransition(1, 10, 2 * transitionAmount));
  }
}

void CareerMapManager::Update() {
  if (canTap) StartRoutine(tapManager());
}

engine::Routine CareerMapManager::tapManager() {
  engine::GameObject* hit = RestaurantTaps::Tapped();
  if (!hit) co_return;
  engine::Log::Info(hit->name());
  // Cards are told by tag, the arrows and the back button by name. An arrow at its end of the
  // pages fails the index test and matches no branch, so currentHolderIndex stays within 1 and
  // totalButtonHolders.
  if (hit->CompareTag("levelSelectionItem")) {
    StartRoutine(PlayLevel(hit));
  } else if (hit->name() == "ArrowNext" && currentHolderIndex < totalButtonHolders) {
    Turn(hit, 1);
  } else if (hit->name() == "ArrowPrev" && currentHolderIndex >= 2) {
    Turn(hit, -1);
  } else if (hit->name() == "BackButton") {
    StartRoutine(Back());
  }
}

engine::Routine CareerMapManager::PlayLevel(engine::Ref<engine::GameObject> card) {
  canTap = false;
  playSfx(menuTap);
  StartRoutine(animateButton(card));
  // Stored before the delayed load, so the keys are in place when the round's scene opens.
  if (auto* setup = card->GetComponent<CareerLevelSetup>()) setup->StoreHandOver();
  co_await RestaurantTaps::LoadAfter(0.25, "Game-dine");
}

void CareerMapManager::Turn(engine::GameObject* arrow, int dir) {
  playSfx(menuTap);
  StartRoutine(animateButton(arrow));
  canTap = false;
  currentHolderIndex += dir;
  StartRoutine(startHolderTransition(dir, 2.5f, transitionAmount));
}

engine::Routine CareerMapManager::Back() {
  playSfx(menuTap);
  StartRoutine(animateButton(engine::GameObject::Find("BackButton")));
  co_await RestaurantTaps::LoadAfter(1.0, "Menu-dine");
}

engine::Routine CareerMapManager::animateButton(engine::Ref<engine::GameObject> button) {
  return RestaurantTaps::Pulse(std::move(button), buttonAnimationSpeed);
}

engine::Routine CareerMapManager::startHolderTransition(int dir, float speed, float amount) {
  const float from = masterHolderX;
  const float to = from - amount * float(dir);
  // A holder that is unset or goes away ends the loop, and the lines after it still run, so
  // tapping comes back.
  for (float t = 0; masterHolder;) {
    t += float(engine::Time::deltaTime()) * speed;
    const float s = RestaurantTaps::Smooth(t);
    engine::Vector3 p = masterHolder->transform()->localPosition();
    masterHolder->transform()->SetLocalPosition({to * s + from * (1 - s), p.y, p.z});
    if (t >= 1) break;
    co_await engine::NextFrame{};
  }
  masterHolderX = to;
  canTap = true;
}

void CareerMapManager::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames::restaurant
