#pragma once
// The kit's HUD: the level name, a full-screen fader and the pause screen.
// The scene wires its own label, image and panel in; each is optional. Fades
// run on real time so they also play while the game is paused.
//
//   hud->levelName = label;  hud->fader = blackImage;  hud->pauseScreen = panel;
//   hud->SetLevelName("KnightGame");  hud->FaderOn(false, 1);  // fade in over 1 s
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Graphic;
class Text;
}  // namespace engine::ui

namespace engine::platformer {

class HUDManager : public Behaviour<HUDManager> {
 public:
  static HUDManager* Instance();

  Ref<ui::Text> levelName;
  Ref<ui::Graphic> fader;
  Ref<GameObject> pauseScreen;

  void SetLevelName(const std::string& name);
  const std::string& LevelName() const { return levelName_; }
  // On: towards opaque; off: towards clear; over `duration` seconds.
  void FaderOn(bool state, float duration);
  float FaderAlpha() const { return alpha_; }
  bool FaderBusy() const { return alpha_ != target_; }
  void SetPause(bool state);

  void Awake() override;
  void Update() override;

 private:
  void ShowAlpha();
  inline static Ref<HUDManager> instance_;
  std::string levelName_;
  float alpha_ = 0, target_ = 0, speed_ = 0;
};

}  // namespace engine::platformer
