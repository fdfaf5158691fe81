/*
 * Turns one pointer into either a tap or a camera pan. The press stores its start point and the
 * code of the object under it; the release works out a force from the pixels travelled, looks up
 * the object again, and goes to Tap when both codes agree or to PomeriKameru when they don't. The
 * camera stays put until the release. The back button ends in LoadIsland, which waits for the
 * clouds before it changes scene.
 */
#include "game/maps/island/IslandHolderManager.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace game::maps {

using engine::Log;

int IslandHolderManager::CodeOf(const std::string& name) {
  for (int level = 1; level <= 20; ++level)
    if (name == "Level" + std::to_string(level)) return level;
  if (name == "HouseShop") return 21;
  if (name == "HolderShipFreeCoins") return 22;
  if (name == "ButtonBack") return 23;
  return 0;
}

void IslandHolderManager::Awake() {
  engine::Camera* camera = engine::Camera::main();
  const char* holders[] = {"HolderBack", "HolderHeaderLev", "HolderLife"};
  const float viewportX[] = {0, 0.5f, 1};
  for (int i = 0; i < 3 && camera; ++i) {
    engine::GameObject* holder = engine::GameObject::Find(holders[i]);
    if (!holder) continue;
    // Viewport y = 1 is the top edge, and x = 0, 0.5 and 1 pick its left corner, middle and right
    // corner.
    const engine::Vector3 edge = camera->ViewportToWorldPoint({viewportX[i], 1, 0});
    holder->transform()->SetPosition({edge.x, edge.y, -2});
    holder->transform()->SetParent(camera->transform());  // follows the camera
  }
  Kamera = engine::GameObject::Find("Main Camera");
}

std::string IslandHolderManager::RaycastFunction(engine::Vector3 screen) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return "";
  const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
  // The overlaps come front to back: the first is the one the ray meets first.
  const auto hits = engine::Physics2D::OverlapPointAll({world.x, world.y});
  // An empty name becomes code 0 in CodeOf, so a miss counts as no object.
  return hits.empty() ? "" : hits.front()->gameObject()->name();
}

void IslandHolderManager::Update() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
    engine::SceneManager::LoadScene("All Maps");
    return;
  }
  const engine::Vector3 pointer = engine::Input::mousePosition();
  endX = pointer.x;
  endY = pointer.y;
  if (engine::Input::GetMouseButtonDown(0)) {
    startX = pointer.x;
    startY = pointer.y;
    KliknutoNa = CodeOf(RaycastFunction(pointer));
  }
  if (!engine::Input::GetMouseButtonUp(0)) return;
  auto* camera = GetComponent<engine::Camera>();
  const float aspect = camera ? camera->aspect() : 16.f / 9.f;
  // At 16:9 the divisor is 160, so a drag 320 pixels to the right gives 320 / 160 * -5 = -10: the
  // camera goes left and the island seems to follow the finger.
  forceX = (endX - startX) / (aspect * 90) * -5;
  forceY = (endY - startY) / (aspect * -90);
  const int code = CodeOf(RaycastFunction(pointer));
  // Code 0 is ruled out first, or a press and release on empty ground would match as a tap instead
  // of panning. CodeOf stays within 0..23, which fits the 24 entries of Klik.
  if (code != 0 && Klik[code] == KliknutoNa)
    Tap(code);
  else
    PomeriKameru();
}

void IslandHolderManager::Tap(int code) {
  if (code <= 20) {
    Log::Info("Level " + std::to_string(code));
  } else if (code == 21) {
    Log::Info("HouseShop");
  } else if (code == 22) {
    Log::Info("HolderShipFreeCoins");
  } else {
    Log::Info("ButtonBack");
    Log::Info("Objasni mi ovo");
    StartRoutine(LoadIsland("All Maps"));
  }
}

void IslandHolderManager::PomeriKameru() {
  engine::GameObject* kamera = Kamera.Get();
  if (!kamera) return;
  engine::Transform* t = kamera->transform();
  const engine::Vector3 p = t->position();
  TrenutniX = p.x;
  TrenutniY = p.y;
  // Already at a bound and pushed outwards, the camera doesn't move at all, not even by forceY.
  if (p.x <= kLeftBound && forceX < 0) {
    Log::Info("Leva granica");
  } else if (p.x >= kRightBound && forceX > 0) {
    Log::Info("Desna  granica");
  } else if (p.x + forceX >= kLeftBound && p.x + forceX <= kRightBound) {
    Log::Info("Desno");
    t->SetPosition(p + t->rotation() * engine::Vector3{forceX, forceY, 0});
  } else {
    // A step that would overshoot lands on the bound: 10.5 + 2 = 12.5 becomes 11. Height is kept
    // here and forceY is dropped.
    t->SetPosition({p.x + forceX < kLeftBound ? kLeftBound : kRightBound, p.y, -10});
  }
}

// The name is taken by value because the routine still needs it after the wait, when the caller's
// string may be gone.
engine::Routine IslandHolderManager::LoadIsland(std::string sceneName) {
  if (engine::GameObject* clouds = engine::GameObject::Find("OblaciPomeranje"))
    if (auto* animation = clouds->GetComponent<engine::Animation>()) animation->Play("OblaciPostavljanje");
  co_await engine::WaitForSeconds{kCloudSeconds};
  engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game::maps
