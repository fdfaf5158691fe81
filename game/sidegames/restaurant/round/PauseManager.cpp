/*
 * Turns taps and keys into pausing, resuming or loading another scene. Each frame a released mouse
 * button is traced to the name of the object under the pointer, which picks the action, and then
 * the keys are read. Pausing keeps the current time scale before setting it to 0 and mutes the
 * listener; resuming puts the kept scale back. Exits share one path that resumes first if the
 * round is paused.
 */
#include "game/sidegames/restaurant/round/PauseManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"

namespace game::sidegames::restaurant {
namespace {

std::string TappedName() {
  auto* camera = engine::Camera::main();
  if (!camera) return {};
  auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), 1e9f);
  return hit ? hit->collider->gameObject()->name() : std::string();
}

std::string CurrentScene() { return engine::SceneManager::GetActiveScene().name(); }

}  // namespace

// isPaused and soundEnabled are static and outlive the scene, so each new round has to reset them.
void PauseManager::Start() {
  soundEnabled = true;
  isPaused = false;
  currentPage = Page::PLAY;
  engine::Time::SetTimeScale(1);
  if (pausePlane) pausePlane->SetActive(false);
}

void PauseManager::Update() {
  touchManager();
  // After the round's end there is nothing left to pause.
  const bool toggle = engine::Input::GetKeyDown(engine::KeyCode::P) ||
                      engine::Input::GetKeyUp(engine::KeyCode::Escape);
  if (toggle && !Finished()) Toggle();
  if (engine::Input::GetKeyDown(engine::KeyCode::R)) LeaveTo(CurrentScene());
}

void PauseManager::Toggle() {
  if (currentPage == Page::PAUSE)
    UnPauseGame();
  else if (currentPage == Page::PLAY)
    PauseGame();
  else
    currentPage = Page::PLAY;
}

void PauseManager::PauseGame() {
  engine::Log::Info("Game in Paused...");
  isPaused = true;
  // Must be read before the scale becomes 0, or resuming would leave the game frozen.
  savedTimeScale = float(engine::Time::timeScale());
  engine::Time::SetTimeScale(0);
  engine::AudioListener::SetVolume(0);
  if (pausePlane) pausePlane->SetActive(true);
  currentPage = Page::PAUSE;
}

void PauseManager::UnPauseGame() {
  engine::Log::Info("Unpause");
  isPaused = false;
  engine::Time::SetTimeScale(savedTimeScale);
  engine::AudioListener::SetVolume(1);
  if (pausePlane) pausePlane->SetActive(false);
  currentPage = Page::PLAY;
}

void PauseManager::touchManager() {
  if (engine::Input::GetMouseButtonUp(0)) Tapped(TappedName());
}

void PauseManager::Tapped(std::string_view name) {
  if (name == "PauseBtn") {
    if (!Finished()) Toggle();
  } else if (name == "Btn-Resume") {
    Toggle();
  } else if (name == "Btn-Menu") {
    UnPauseGame();
    LeaveTo("Menu-dine");
  } else if (name == "Btn-Restart") {
    UnPauseGame();
    LeaveTo(CurrentScene());
  } else if (name == "End-Menu") {
    LeaveTo("Menu-dine");
  } else if (name == "End-Restart") {
    LeaveTo(CurrentScene());
  } else if (name == "End-Next") {
    LeaveTo("LevelSelection-dine");
  }
}

// With no round handed over the answer is false, so pausing still works.
bool PauseManager::Finished() const { return round && round->gameIsFinished(); }

// Time scale and volume are global and would carry over into the next scene. The volume is set
// even when not paused, as something else may have lowered it.
void PauseManager::LeaveTo(const std::string& scene) {
  if (isPaused) UnPauseGame();
  engine::AudioListener::SetVolume(1);
  engine::SceneManager::LoadScene(scene);
}

}  // namespace game::sidegames::restaurant
