// The scene "All Maps": six islands on the sea under "AllWorlds_holder", cloud
// covers with padlock panels over the closed ones, and an interface seen by
// its own camera (kept away from the map, so a drag never moves it).
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/maps/hub/HubParts.h"
#include "game/maps/worldmaps/AllMapsManageFull.h"
#include "game/maps/worldmaps/WorldMapScenes.h"

namespace game::maps {
namespace {

using engine::GameObject;
using hub::Drawn;
using hub::Label;
using hub::Node;
using hub::Tappable;

constexpr float kIslandGap = 6.5f;
constexpr float kInterfaceY = 100;  // where the interface camera looks

// A star and its count, which starts just right of it and grows away from it.
void StarCount(GameObject* holder, float starX, float starScale, const std::string& count,
               float size, int order) {
  auto* star = Drawn("Star", holder, {starX, 0, 0}, "WorldMaps/star", order);
  star->transform()->SetLocalScale({starScale, starScale, 1});
  const float starRight = starX + 0.4f * starScale;  // the star picture is 0.8 wide
  auto* label = Label("Stars Number", holder, {starRight + 0.1f, 0.02f, 0}, count, size, order + 1);
  label->GetComponent<engine::TextMesh>()->anchor = engine::TextAnchor::MiddleLeft;
}

void BuildPadlock(GameObject* clouds) {
  auto* panel = Drawn("AllMapsKatanac", clouds, {0, 0.1f, 0}, "WorldMaps/padlock", 22);
  Drawn("Star", panel, {-0.35f, -0.85f, 0}, "WorldMaps/star", 23);
  // Dark labels: they sit on the white cloud.
  const engine::Color ink{0.3f, 0.2f, 0.55f, 1};
  Label("Stars Number", panel, {0.3f, -0.85f, 0}, "0", 0.3f, 24)->GetComponent<engine::TextMesh>()->color = ink;
  Label("Level Text", panel, {0, 0.85f, 0}, "Level", 0.22f, 24)->GetComponent<engine::TextMesh>()->color = ink;
  Label("Level Number", panel, {0, 0.6f, 0}, "", 0.22f, 24)->GetComponent<engine::TextMesh>()->color = ink;
  auto* fields = Node("Fields", panel);
  auto* blue = Node("BlueFields", fields);
  Node("BlueField2", blue);
  Node("BlueField4", blue);
  auto* white = Node("WhiteFields", blue);
  Node("WhiteField2", white);
  Node("WhiteField3", white);
  Node("TextField2", fields);
  Node("Senka", fields);
  Node("LastIslandIconHOLDER", fields);
}

void BuildIsland(GameObject* holder, int i) {
  // The higher islands stay low enough for their clouds to clear the total stars.
  const float y = i % 2 == 0 ? -1.0f : -0.3f;
  const engine::Vector3 at{i * kIslandGap, y, 0};
  auto* island = Drawn(std::to_string(i), holder, at, "WorldMaps/island" + std::to_string(i + 1), 5);
  island->transform()->SetLocalScale({1.4f, 1.4f, 1});
  Tappable(island, {3.0f, 2.2f});
  StarCount(Node("TotalStars", island, {0, 1.45f, 0}), -0.45f, 1, "0/60", 0.24f, 7);
  auto* levels = Node("LevelsHolder", island, {0, -1.35f, 0});
  Drawn("Pill", levels, {0, -0.05f, 0}, "WorldMaps/pill", 7);
  Label("LevelText", levels, {0, 0.1f, 0}, "", 0.22f, 8);
  Label("LevelValue", levels, {0, -0.2f, 0}, "0/20", 0.18f, 8);
  if (i == 0) return;
  auto* cover = Node("HolderClouds" + std::to_string(i), holder, at);
  // Large and high enough to hide the island's star count, star tips
  // included, behind its middle puff; narrower than the gap to the next island.
  auto* move = Drawn("CloudsMove", cover, {0, 0.7f, 0}, "WorldMaps/clouds", 20);
  move->transform()->SetLocalScale({1.85f, 1.85f, 1});
  hub::Slides(move, "CloudsOpenMap", "", {0, 0.7f, 0}, {0, 9.7f, 0});
  BuildPadlock(move);
}

void BuildSea() {
  for (int i = 0; i < 3; ++i)
    Drawn("Sea", nullptr, {2 + i * 24.0f, 0, 0}, "WorldMaps/sea", -10);
  Drawn("HouseShop", nullptr, {-4.5f, 2.6f, 0}, "WorldMaps/shop", 4)->AddComponent<engine::BoxCollider2D>();
  Drawn("HolderBonus", nullptr, {3.2f, -3.4f, 0}, "WorldMaps/chest", 4)
      ->AddComponent<engine::BoxCollider2D>();
  Drawn("HolderShipFreeCoins", nullptr, {16.0f, -3.2f, 0}, "WorldMaps/ship", 4)
      ->AddComponent<engine::BoxCollider2D>();
  auto* soon = Drawn("Coming Soon Sign", nullptr, {6 * kIslandGap + 1.5f, 0.4f, 0}, "WorldMaps/pill", 5);
  Label("Coming Soon", soon, {0, 0.02f, 0}, "Coming Soon", 0.3f, 6);
}

void BuildInterface() {
  auto* gui = Node("_GUI", nullptr, {0, kInterfaceY, 0});
  auto* holder = Node("INTERFACE HOLDER", gui);
  auto* topLeft = Node("_TopLeft", holder, {-8.9f, 0, 0});
  auto* back = Drawn("ButtonBackToMenu", topLeft, {0.9f, 4.1f, 0}, "WorldMaps/back", 30);
  back->transform()->SetLocalScale({0.9f, 0.9f, 1});
  Tappable(back, {1.2f, 1.2f});
  auto* login = Drawn("FB Login", holder, {7.2f, 4.2f, 0}, "WorldMaps/login", 30);
  Tappable(login, {2.4f, 0.9f});
  frame::TranslatedLabel::Follow(
    Label("Caption", login, {0, 0.02f, 0}, "Log in", 0.3f, 31),
      &frame::LanguageManager::LogIn);
  auto* total = Drawn("TotalStars", holder, {7.0f, 3.1f, 0}, "WorldMaps/pill", 30);
  // Room on the pill for "360/360".
  StarCount(total, -0.85f, 0.75f, "0/0", 0.3f, 31);
  // The door's walls beside the interface root, as the screen looks them up.
  frame::CreateLoadingDoor(gui->transform())->SetName("LOADING HOLDER NEW");
  auto* camera = frame::CreateSceneCamera("GUICamera", "Untagged");
  camera->transform()->SetPosition({0, kInterfaceY, -10});
  auto* view = camera->GetComponent<engine::Camera>();
  view->SetDepth(1);
  view->SetClearFlags(engine::CameraClearFlags::Depth);
}

}  // namespace

void BuildIslandsMapScene(engine::Scene&) {
  frame::CreateSceneCamera("Main Camera");
  BuildSea();
  auto* holder = Node("AllWorlds_holder", nullptr);
  for (int i = 0; i < AllMapsManageFull::kIslands; ++i) BuildIsland(holder, i);
  BuildInterface();
  auto* left = Node("Levo", nullptr, {-9.5f, 0, 0});
  auto* right = Node("Desno", nullptr, {5 * kIslandGap + 9.5f, 0, 0});
  // Inactive while its markers are set: it wakes with them in place.
  auto* obj = GameObject::Create("AllMapsManage");
  obj->SetActive(false);
  auto* screen = obj->AddComponent<AllMapsManageFull>();
  screen->levo = left;
  screen->desno = right;
  obj->SetActive(true);
}

}  // namespace game::maps
