#pragma once
// The controller of "All Maps": six islands under "AllWorlds_holder" that open
// as stars are earned (and the previous island's last level has a star), a
// camera dragged sideways with coasting, and an island tap that records the
// chosen map and opens the island's level map behind the door.
//
//   auto* screen = obj->AddComponent<AllMapsManageFull>();
//   screen->levo = leftMarker;  screen->desno = rightMarker;
//   AllMapsManageFull::IslandScene(2);  // "_Mapa 3 Jungle"
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/maps/worldmaps/WorldMapScreen.h"

namespace game::maps {

class AllMapsManageFull : public engine::Behaviour<AllMapsManageFull, WorldMapScreen> {
 public:
  static constexpr const char* kTag = "[AllMapsManageFull]";
  static constexpr int kIslands = 6;
  static constexpr std::array<std::string_view, kIslands> kIslandScenes{
      "_Mapa 1 Banana", "_Mapa 2 Savanna", "_Mapa 3 Jungle",
      "_Mapa 4 Temple", "_Mapa 5 Volcano", "_Mapa 6 Ice"};
  static constexpr double kCloudDelay = 1.0;
  static constexpr double kDoorSeconds = 1.1;

  // The press code of a name (1..9), 0 for names outside the table.
  static int PressCode(std::string_view name);

  void InitWorlds();
  // The islands' titles from their MapAll rows; a missing row logs an error.
  void FillTitles();
  void UgasiOstrvce(int index);
  engine::Routine AnimacijaOblakaOstrvo(int index);
  void changeLanguage();
  void SetCurrentMapFromConfig();
  std::string RaycastFunction(engine::Vector3 screen);
  engine::Routine LoadIsland(std::string ime);
  // The padlock rule over the covers still shown.
  void ApplyPadlocks();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void DeclareMethods(engine::MethodTable& t);

 private:
  int IslandCount() const;
  void Press(engine::Vector3 screen);
  void Drag(engine::Vector3 screen);
  void Coast();
  void Release(engine::Vector3 screen);
  void Dispatch(const std::string& name);
  void AnchorToViewport(engine::GameObject* obj, float viewportX);
};

}  // namespace game::maps
