// The island map's pointer and back key: drag inside the bounds while no
// popup is open, and taps recognised on the release.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/maps/worldmaps/WorldMapScreen.h"

namespace game::maps {

namespace {
std::string HitUnder(engine::Vector3 screen) {
  return WorldMapScreen::HitName(engine::Camera::main(), screen,
                                 engine::Physics2D::DefaultRaycastLayers);
}
}  // namespace

void KameraMovement::Update() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
    BackAction action = BackKey();
    if (action == BackAction::LeaveMap) {
      LeaveForWorlds();
      return;
    }
    if (action != BackAction::Nothing && action != BackAction::CloseCheck &&
        frame::PlaySounds::soundOn)
      frame::PlaySounds::Play_Button_GoBack();
  }
  engine::Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    clickedItem = HitUnder(pointer);
    trajanjeKlika = engine::Time::time();
    pressAt = dragFrom = pointer;
  } else if (engine::Input::GetMouseButton(0) && makniPopup == 0 &&
             (pointer.x != dragFrom.x || pointer.y != dragFrom.y)) {
    if (engine::Camera* camera = engine::Camera::main()) {
      float size = camera->orthographicSize();
      engine::Vector3 p = camera->transform()->position();
      p.x -= size * (pointer.x - dragFrom.x) / 350;
      p.y -= size * (pointer.y - dragFrom.y) / 350;
      camera->transform()->SetPosition(Clamp(p));
    }
    dragFrom = pointer;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    std::string releasedItem = HitUnder(pointer);
    engine::Vector2 offset{pointer.x - pressAt.x, pointer.y - pressAt.y};
    if (IsTap(clickedItem, releasedItem, engine::Time::time() - trajanjeKlika, offset))
      Dispatch(releasedItem);
  }
}

void KameraMovement::Dispatch(const std::string& name) {
  if (name.rfind("Level", 0) == 0) {
    LevelTapped(name);
  } else if (name == "Button_MissionCancel") {
    makniPopup = 0;
    prejasiTelevizor = false;
  } else if (name == "ButtonBackToWorlds") {
    LeaveForWorlds();
  } else if (name == "Button_MissionPlay") {
    Play();
  }
}

void KameraMovement::LeaveForWorlds() {
  frame::StagesParser::worldToFocus = frame::StagesParser::currSetIndex;
  if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_Button_GoBack();
  engine::SceneManager::LoadScene("All Maps");
}

}  // namespace game::maps
