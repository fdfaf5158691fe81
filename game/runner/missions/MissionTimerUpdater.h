#pragma once
// The countdown on the island map's mission popup while its level is still
// time-locked: it greys out and disables the play button, shows the time
// left and gives the button back when the moment comes (or when removed).
//
//   popup->AddComponent<MissionTimerUpdater>()->Setup(unlockAt, label, playButton);
//   if (MissionTimerUpdater::LevelLocked()) return;   // the map refuses Play
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/TextMesh.h"

namespace game::runner::missions {

class MissionTimerUpdater : public engine::Behaviour<MissionTimerUpdater> {
 public:
  std::int64_t unlockTimestamp = 0;  // UTC Unix seconds
  engine::Ref<engine::TextMesh> targetTextMesh;
  engine::Ref<engine::GameObject> playButton;
  engine::Ref<engine::Collider> playButtonCollider;
  engine::Ref<engine::Collider2D> playButtonCollider2D;
  std::string originalTag;
  engine::Color originalButtonColor = engine::Color::white();
  bool isRunning = false;

  // Arms the countdown to `unlockTimestamp` and locks the button.
  void Setup(std::int64_t unlockTimestamp, engine::TextMesh* textMesh,
             engine::GameObject* playButton);
  // A countdown sits on the popup (the object tagged "Mission").
  static bool LevelLocked();
  // The countdown of the popup, when a level is locked.
  static MissionTimerUpdater* Current();
  std::int64_t RemainingSeconds() const;
  // A tap on the locked Play: the time left, at once, with a pop of its label.
  void ShowTimeLeft();
  // "1d 01:00:00" from a day on, else "HH:MM:SS".
  static std::string Format(std::int64_t remainingSeconds);
  // The moment a level opens: its previous level's stored first finish
  // (UTC seconds as text) plus the wait. None for a finish that does not
  // read or is not after 1970, and, logged, for one so late that the sum
  // has no 64-bit value.
  static std::optional<std::int64_t> UnlockAt(std::string_view storedFinish, int unlockSeconds);

  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateDisplay(std::int64_t remainingSeconds);
  void Unlock();
  void DisablePlayButton();
  void EnablePlayButton();
  engine::Routine PopLabel();

  bool buttonLocked_ = false;
  bool labelTinted_ = false;
  engine::Color labelColor_ = engine::Color::white();
};

}  // namespace game::runner::missions
