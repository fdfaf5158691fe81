/*
 * Runs the main menu from pointer presses and releases. Awake finds the buttons and docks, Start
 * shows the stored switch states and adapts the layout to the shop features that exist, and Update
 * passes mouse events on. Press remembers and may shrink the object it hits; Release restores that
 * object, then acts on whatever lies under the pointer at that moment. The two switches change the
 * shared PlaySounds flags and store them.
 */
#include "game/runner/menus/MainMenuManage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/runner/menus/MenuCommon.h"
#include "game/runner/menus/PointerPick.h"
#include "game/shop/ShopManager.h"

namespace game::runner::menus {

using engine::GameObject;
using frame::PlaySounds;
using shop::ShopManager;

namespace {

// The switch's off-overlay: the renderer of its first child's first child.
engine::SpriteRenderer* Overlay(GameObject* toggle) {
  if (!toggle || toggle->transform()->childCount() == 0) return nullptr;
  engine::Transform* first = toggle->transform()->GetChild(0);
  if (first->childCount() == 0) return nullptr;
  return first->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
}

void ShowOverlay(GameObject* toggle, bool shown) {
  if (engine::SpriteRenderer* overlay = Overlay(toggle)) overlay->SetEnabled(shown);
}

// Only these names shrink when pressed; the music and sound switches keep their size.
bool Shrinks(const std::string& name) {
  return name == "PlayMain" || name == "PlayMainFly" || name == "ButtonFreeCoins" ||
         name == "ButtonShop" || name == "ButtonExit";
}

}  // namespace

void MainMenuManage::Awake() {
  holderLogo = GameObject::Find("HolderLogoGlavni");
  majmunLogo = GameObject::Find("HolderMajmun");
  dugmeMuzika = GameObject::Find("MusicMain");
  dugmeSound = GameObject::Find("SoundMain");
  dugmeMuzikaSprite = SpriteOf(dugmeMuzika.Get());
  dugmeSoundSprite = SpriteOf(dugmeSound.Get());
  dugmeMuzikaOffSprite = SpriteOf(GameObject::Find("MusicOffMain"));
  dugmeSoundOffSprite = SpriteOf(GameObject::Find("SoundOff"));
  if (GameObject* life = GameObject::Find("LifeManager")) life->transform()->SetPosition({50, 50, 0});
  // The docks take the logo's depth so that they lie in the same plane; without a logo they are
  // placed at depth 0.
  const float z = holderLogo ? holderLogo->transform()->position().z : 0;
  dock_goreDesno = GameObject::Find("Dock_GoreDesno");
  dock_doleDesno = GameObject::Find("Dock_DoleDesno");
  dock_goreLevo = GameObject::Find("Dock_GoreLevo");
  dock_doleLevo = GameObject::Find("Dock_DoleLevo");
  // The pairs are screen corners, x before y: {1, 1} is top right and {0, 0} bottom left.
  PlaceAtCorner(dock_goreDesno.Get(), {1, 1}, z);
  PlaceAtCorner(dock_doleDesno.Get(), {1, 0}, z);
  PlaceAtCorner(dock_goreLevo.Get(), {0, 1}, z);
  PlaceAtCorner(dock_doleLevo.Get(), {0, 0}, z);
}

void MainMenuManage::Start() {
  StartMenuMusic();
  SetSprite(dugmeMuzika.Get(), PlaySounds::musicOn ? dugmeMuzikaSprite : dugmeMuzikaOffSprite);
  SetSprite(dugmeSound.Get(), PlaySounds::soundOn ? dugmeSoundSprite : dugmeSoundOffSprite);
  muzikaOff = !PlaySounds::musicOn;
  soundOff = !PlaySounds::soundOn;
  if (!ShopManager::shopExists) {
    GameObject* dock = GameObject::Find("ButtonFreeCoinsDock");
    GameObject* shopButton = GameObject::Find("ButtonShop");
    // Without a shop, the free coins dock moves into the place of the shop button. The position
    // has to be read before the button is hidden, and both objects must exist.
    if (dock && shopButton) dock->transform()->SetPosition(shopButton->transform()->position());
    SetShown(shopButton, false);
  }
  if (!ShopManager::freeCoinsExists) SetShown(GameObject::Find("ButtonFreeCoins"), false);
  ShopManager::RescaleShop();
}

void MainMenuManage::Update() {
  if (engine::Input::GetMouseButtonDown(0)) Press();
  if (engine::Input::GetMouseButtonUp(0)) Release();
}

// A press on empty space leaves clickedItem empty, which makes the following Release do nothing.
void MainMenuManage::Press() {
  GameObject* obj = PointerPick::Object();
  clickedItem = obj ? obj->name() : "";
  pressed_ = obj;
  if (!obj) return;
  // The scale is saved even for buttons that do not shrink, since Release writes it back to
  // whatever was pressed. A button of scale 1 goes to 0.8 and returns to exactly 1.
  originalScale = obj->transform()->localScale();
  if (Shrinks(clickedItem)) obj->transform()->SetLocalScale(originalScale * 0.8f);
}

void MainMenuManage::Release() {
  releasedItem = PointerPick::Name();
  if (clickedItem.empty()) return;
  // pressed_ is a Ref that is asked again here, so an object that has gone since the press is
  // skipped. Restoring comes before the action, so a drag to another button leaves no button
  // small.
  if (GameObject* obj = pressed_.Get()) obj->transform()->SetLocalScale(originalScale);
  if (releasedItem == "MusicMain") {
    ToggleMusic();
  } else if (releasedItem == "SoundMain") {
    ToggleSound();
  } else if (releasedItem == "PlayMainFly") {
    if (GameObject* play = GameObject::Find("PlayMainFly"))
      if (auto* volume = play->GetComponent<engine::Collider>()) volume->SetEnabled(false);
    if (StoredSoundOn()) PlaySounds::Play_Button_Play();
    engine::SceneManager::LoadScene("All Maps");
  } else if (releasedItem == "ButtonFreeCoins") {
    Click();
    StartRoutine(ShopManager::OpenFreeCoinsCard());
  } else if (releasedItem == "ButtonShop") {
    Click();
    StartRoutine(ShopManager::OpenShopCard());
  } else if (releasedItem == "ButtonExit") {
    Click();
    engine::Application::Quit();
  }
}

// Each branch sets the flag before it calls the player, so playback starts or stops with the new
// state already in place. The overlay is shown while music is off.
void MainMenuManage::ToggleMusic() {
  if (PlaySounds::musicOn) {
    PlaySounds::musicOn = false;
    ShowOverlay(dugmeMuzika.Get(), true);
    PlaySounds::Stop_BackgroundMusic_Menu();
  } else {
    PlaySounds::musicOn = true;
    ShowOverlay(dugmeMuzika.Get(), false);
    if (StoredSoundOn()) PlaySounds::Play_Button_MusicOn();
    PlaySounds::Play_BackgroundMusic_Menu();
  }
  muzikaOff = !PlaySounds::musicOn;
  StoreSwitch("musicOn", PlaySounds::musicOn);
}

void MainMenuManage::ToggleSound() {
  PlaySounds::soundOn = !PlaySounds::soundOn;
  ShowOverlay(dugmeSound.Get(), !PlaySounds::soundOn);
  // Tested after the flip, so the click is heard when sound is turned on and not when it is turned
  // off.
  if (PlaySounds::soundOn) PlaySounds::Play_Button_SoundOn();
  soundOff = !PlaySounds::soundOn;
  StoreSwitch("soundOn", PlaySounds::soundOn);
}

void MainMenuManage::Click() {
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
}

}  // namespace game::runner::menus
