#pragma once
// The runner's main menu with music and sound switches, play, the card
// shop's two cards and exit. Buttons are 3D volumes found by name; a press
// shrinks them, the release acts on what it lands on.
//
//   menu->AddComponent<MainMenuManage>();   // after the card shop of the scene
//   // press "ButtonShop", release over "MusicMain": the shop button is
//   // restored and the music switches
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"

namespace game::runner::menus {

class MainMenuManage : public engine::Behaviour<MainMenuManage> {
 public:
  std::shared_ptr<engine::Sprite> dugmeMuzikaSprite, dugmeSoundSprite, dugmeMuzikaOffSprite,
      dugmeSoundOffSprite;
  engine::Ref<engine::GameObject> dugmeMuzika, dugmeSound, dugmePlay, holderLogo, majmunLogo;
  engine::Ref<engine::GameObject> partikli;  // scene decoration, never touched
  bool muzikaOff = false, soundOff = false;
  engine::Ref<engine::AudioSource> MusicOn_Button, SoundOn_Button, Play_Button;
  std::string clickedItem, releasedItem;
  engine::Vector3 originalScale = engine::Vector3::one();
  engine::Ref<engine::GameObject> dock_goreDesno, dock_doleDesno, dock_goreLevo, dock_doleLevo;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Press();
  void Release();
  void ToggleMusic();
  void ToggleSound();
  static void Click();

  engine::Ref<engine::GameObject> pressed_;
};

}  // namespace game::runner::menus
