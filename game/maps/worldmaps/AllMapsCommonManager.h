#pragma once
// The controller of "All Maps Common": reports the entry, sets the camera
// limits from the edge markers and the focus, and every frame turns the
// pointer's press and release into a tap by name (UI first, cards by their
// "LevelCard_" parent) that it hands to the back button, login, popup, the
// strip's arrows or a card.
//
//   auto* screen = obj->AddComponent<AllMapsCommonManager>();
//   screen->levo = leftMarker;  screen->desno = rightMarker;
//   screen->RaycastFunction({640, 360, 0});  // "LevelCard_7"
#include <string>

#include "engine/core/Object.h"
#include "game/maps/worldmaps/WorldMapScreen.h"

namespace game::maps {

class LevelMapController;

class AllMapsCommonManager : public engine::Behaviour<AllMapsCommonManager, WorldMapScreen> {
 public:
  static constexpr const char* kTag = "[AllMapsCommonManager]";

  engine::Ref<LevelMapController> levelMapController;

  std::string RaycastFunction(engine::Vector3 screen);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Dispatch(bool valid);
};

}  // namespace game::maps
