#pragma once
// The restaurant round's pause panel and the end panel's buttons, by the
// name of the tapped object; P or Escape toggles the pause, R restarts.
// Every way out of the round leaves the time scale and the volume as play
// needs them, so the next scene is neither frozen nor silent.
//
//   auto* pause = GameObject::Create("PauseManager")->AddComponent<PauseManager>();
//   pause->pausePlane = panel;   // shown while paused; may be absent
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/sidegames/restaurant/round/RoundState.h"

namespace game::sidegames::restaurant {

class PauseManager : public engine::Behaviour<PauseManager> {
 public:
  enum class Page { PLAY = 0, PAUSE = 1 };

  inline static bool soundEnabled = true;
  inline static bool isPaused = false;
  const RoundState* round = nullptr;  // handed over by the scene
  float savedTimeScale = 1;
  engine::Ref<engine::GameObject> pausePlane;
  Page currentPage = Page::PLAY;

  void PauseGame();
  void UnPauseGame();
  void touchManager();

  void Start() override;
  void Update() override;

 private:
  void Toggle();
  bool Finished() const;
  void Tapped(std::string_view name);
  void LeaveTo(const std::string& scene);
};

}  // namespace game::sidegames::restaurant
