#pragma once
// The older single-island screen's camera: its three header holders follow
// the view's top edge, a drag pans the camera sideways between two bounds, and
// a press and release on the same object taps it (levels, the shop house, the
// free-coins ship, the back button, which returns to "All Maps" behind clouds).
//
//   camera->AddComponent<IslandHolderManager>();   // on "Main Camera"
//   std::string hit = manager->RaycastFunction(engine::Input::mousePosition());
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game::maps {

class IslandHolderManager : public engine::Behaviour<IslandHolderManager> {
 public:
  static constexpr float kLeftBound = -11.87f;
  static constexpr float kRightBound = 11;
  static constexpr double kCloudSeconds = 0.85;

  engine::Ref<engine::GameObject> Kamera;
  std::array<int, 24> Klik{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                           12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  int KliknutoNa = 0;
  float TrenutniX = 0, TrenutniY = 0;
  float forceX = 0, forceY = 0;
  float startX = 0, startY = 0, endX = 0, endY = 0;

  // The tap code of an object name: "Level1".."Level20" 1..20, "HouseShop"
  // 21, "HolderShipFreeCoins" 22, "ButtonBack" 23, anything else 0.
  static int CodeOf(const std::string& name);
  std::string RaycastFunction(engine::Vector3 screenPoint);
  void PomeriKameru();
  engine::Routine LoadIsland(std::string sceneName);

  void Awake() override;
  void Update() override;

 private:
  void Tap(int code);
};

}  // namespace game::maps
