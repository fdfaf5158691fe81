/*
 * Runs a map screen whose cards, arrows and buttons are tapped by object name. Awake finds the GUI
 * root and camera and sets the limits and focus; Start hands that camera to the loading overlay
 * and looks up the card strip if none was assigned. Update resolves the pointer to a name on press
 * and again on release, and Dispatch acts on the release name. RecordRelease's verdict gates the
 * actions, except for going back to the menu.
 */
#include "game/maps/worldmaps/AllMapsCommonManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Query.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/privacy/Analytics.h"
#include "game/frame/routing/Loading.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/maps/worldmaps/LevelCardController.h"
#include "game/maps/worldmaps/LevelMapController.h"

namespace game::maps {

using engine::Log;
using frame::PlaySounds;

void AllMapsCommonManager::Awake() {
  frame::Analytics::Track("enter_world_maps", std::nullopt, "world_maps");
  _GUI = engine::GameObject::Find("_GUI/INTERFACE HOLDER");
  if (!_GUI) _GUI = engine::GameObject::Find("_GUI");
  if (!_GUI) Log::Warning(std::string(kTag) + " 未找到 _GUI 对象");
  if (engine::GameObject* cam = engine::GameObject::Find("GUICamera")) {
    guiCamera = cam->GetComponent<engine::Camera>();
    if (!guiCamera) Log::Warning(std::string(kTag) + " GUICamera 对象上未找到 Camera 组件");
  } else {
    Log::Warning(std::string(kTag) + " 未找到 GUICamera 对象");
  }
  KliknutoNa = 0;
  ComputeLimits(kTag);
  FocusCamera(kTag);
}

void AllMapsCommonManager::Start() {
  makniPopup = 0;
  if (frame::Loading* overlay = frame::Loading::Instance())
    overlay->StartRoutine(overlay->UcitanaScena(guiCamera.Get(), 3, 0));
  // Coming from another menu screen the music plays on.
  if (PlaySounds::musicOn &&
      !(PlaySounds::BackgroundMusic_Menu && PlaySounds::BackgroundMusic_Menu->isPlaying()))
    PlaySounds::Play_BackgroundMusic_Menu();
  // An assigned reference wins; the scene is searched only when it is empty. Without a strip the
  // screen still runs, and an arrow tap gets no further than ClickSound.
  if (!levelMapController) {
    levelMapController = engine::Query::FirstComponent<LevelMapController>();
    if (levelMapController)
      Log::Info(std::string(kTag) + " 成功找到 LevelMapController");
    else
      Log::Warning(std::string(kTag) + " 未找到 LevelMapController 组件");
  }
}

std::string AllMapsCommonManager::RaycastFunction(engine::Vector3 screen) {
  if (engine::ui::EventSystem* events = engine::ui::EventSystem::current()) {
    // Results are tried in the order RaycastAll gives them. One with neither a known name nor a
    // card above it is passed over, so a nameless graphic on top does not swallow the tap.
    for (const engine::ui::RaycastResult& result : events->RaycastAll({screen.x, screen.y})) {
      engine::GameObject* obj = result.gameObject.Get();
      if (!obj) continue;
      const std::string& name = obj->name();
      if (engine::Strings::StartsWith(name, "LevelCard_") || name == "LeftArrow" ||
          name == "RightArrow" || name == "ButtonBackToMenu")
        return name;
      // A hit on a label inside LevelCard_7 climbs to the card and returns "LevelCard_7". Reaching
      // "Levels Content" ends the climb, and the next result is tried.
      for (engine::Transform* t = obj->transform()->parent(); t; t = t->parent()) {
        const std::string& parentName = t->gameObject()->name();
        if (parentName == "Levels Content") break;
        if (engine::Strings::StartsWith(parentName, "LevelCard_")) return parentName;
      }
    }
  }
  // The GUI camera's hit wins; the main camera is asked only when that camera is absent or names
  // nothing. Each uses its own cullingMask, and an empty string means no hit.
  if (engine::Camera* gui = guiCamera.Get()) {
    std::string name = HitName(gui, screen, gui->cullingMask());
    if (!name.empty()) return name;
  }
  if (engine::Camera* main = engine::Camera::main()) return HitName(main, screen, main->cullingMask());
  return "";
}

void AllMapsCommonManager::Update() {
  BackKey();
  if (PointerDown()) {
    const engine::Vector3 screen = PointerPosition();
    clickedItem = RaycastFunction(screen);
    RecordPress(screen);
  }
  if (PointerUp()) {
    const engine::Vector3 screen = PointerPosition();
    releasedItem = RaycastFunction(screen);
    Dispatch(RecordRelease(screen, kTag));
  }
}

void AllMapsCommonManager::Dispatch(bool valid) {
  const std::string name = releasedItem;
  // This stands ahead of the valid check, so releasing over the button is enough even when
  // RecordRelease returned false.
  if (name == "ButtonBackToMenu") {
    if (PlaySounds::soundOn) PlaySounds::Play_Button_GoBack();
    engine::SceneManager::LoadScene("MainScene");
    return;
  }
  if (!valid) return;
  if (name == "FB Login") {
    makniPopup = 1;
    StartRoutine(checkConnectionForLoginButton());
  } else if (name == "Button_CheckOK") {
    ClosePopup();
  } else if (name == "LeftArrow" || name == "RightArrow") {
    ClickSound();
    if (auto* strip = levelMapController.Get()) strip->ArrowTapped(name == "RightArrow");
  } else if (engine::Strings::StartsWith(name, "LevelCard_")) {
    // The tap carries only a name, which is turned back into an object here, so card names have to
    // be unique in the scene.
    if (engine::GameObject* card = engine::GameObject::Find(name))
      if (auto* controller = card->GetComponent<LevelCardController>()) controller->TriggerClick();
  }
}

}  // namespace game::maps
