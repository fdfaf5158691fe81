#include "game/maps/levelmap/IslandLevelScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/maps/hub/HubParts.h"
#include "game/maps/levelmap/IslandLevelGui.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/maps/levelmap/MissionPopupScene.h"

namespace game::maps {

using hub::Drawn;
using hub::Label;
using hub::Node;

namespace {

constexpr float kHalfWidth = 22, kHalfHeight = 9;
constexpr float kMapCameraSize = 7;

// Level n's place on the path: ten cards right along the top row, ten back
// left along the bottom row, winding up and down.
engine::Vector3 LevelPosition(int n) {
  int i = (n - 1) % 10;
  bool top = n <= 10;
  float x = top ? -14.4f + i * 3.2f : 14.4f - i * 3.2f;
  return {x, (top ? 2.2f : -2.6f) + 0.5f * std::sin(n * 1.3f), 0};
}

engine::Animator* AddStates(engine::GameObject* obj, std::initializer_list<const char*> states) {
  auto* animator = obj->AddComponent<engine::Animator>();
  animator->AddState("Idle", 1, true);
  for (const char* state : states) animator->AddState(state, 0.5f);
  return animator;
}

// The padlock grows and bursts away when the last result opened its level.
void Explodes(engine::GameObject* padlock) {
  auto* animation = padlock->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  engine::Vector3 s = padlock->transform()->localScale();
  auto clip = std::make_shared<engine::AnimationClip>("KatanacExplosion", 0.6);
  clip->SetLocalScale({{0, s}, {0.35f, s * 1.8f}, {0.6f, {0, 0, 0}}});
  animation->AddClip(clip);
}

void BuildLevel(int n, engine::GameObject* holder) {
  auto* level = Node("Level" + std::to_string(n), holder, LevelPosition(n));
  hub::Tappable(level, {1.3f, 1.3f});
  // Closed until the map's fill gives it the card of its stars.
  auto* card = Drawn("Level" + std::to_string(n) + "Move", level, {}, "WorldMaps/card_close", 5);
  AddStates(card, {"KatanacExplosion", "NewLevelLoop"});
  Label("TextNumberLevel", level, {0, 0.02f, 0}, std::to_string(n), 0.3f, 7);
  auto* padlock = Drawn("Katanac", level, {}, "WorldMaps/padlock", 8);
  padlock->transform()->SetLocalScale({0.35f, 0.35f, 1});
  Explodes(padlock);
}

// The cards a fill copies onto the levels: closed, and open with 0 to 3 stars.
// Found by name, so they stay active with their drawing switched off.
void BuildReferenceCards() {
  auto hidden = [](const std::string& name, const std::string& sprite) {
    Drawn(name, nullptr, {0, -40, 0}, sprite, 0)->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  };
  hidden("RefCardClose", "WorldMaps/card_close");
  for (int s = 0; s <= 3; ++s) hidden("RefCardStar" + std::to_string(s), "WorldMaps/card_star" + std::to_string(s));
}

// A gate after level `after`, priced in bananas, with its chest up the steps.
engine::GameObject* BuildGate(int number, int after, int price, engine::Vector3 at) {
  auto* gate = Node("Bonus_" + std::to_string(number) + "_" + std::to_string(after) + "_" + std::to_string(price),
                    nullptr, at);
  hub::Tappable(gate, {1.4f, 1.3f});
  Drawn("GateClosed", gate, {}, "IslandMap/gate_closed", 6);
  Drawn("GateOpen", gate, {}, "IslandMap/gate_open", 6)->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  auto* chest = Drawn("Kovceg Zatvoren", gate, {0, 1.5f, 0}, "", 6);
  chest->transform()->SetLocalScale({0.6f, 0.6f, 1});
  AddStates(chest, {"Kovceg Otvaranje", "Kovceg  Otvoren Idle"});
  Drawn("Kovceg Zatvoren", chest, {}, "Hub/chest", 6);
  Drawn("Kovceg Otvoren", chest, {}, "IslandMap/chest_open", 6)->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  auto* steps = Node("Koraci do kovcega", gate);
  Node("1", steps, {0, 0.6f, 0});
  Node("2", steps, {0, 1.3f, 0});
  return gate;
}

void BuildSea() {
  for (int ix = 0; ix < 2; ++ix)
    for (int iy = 0; iy < 2; ++iy)
      Drawn("Sea", nullptr, {-12 + ix * 24.0f, -5 + iy * 10.0f, 0}, "WorldMaps/sea", -10);
}

}  // namespace

void BuildIslandLevels(int world) {
  if (engine::GameObject* camera = engine::GameObject::Find("Main Camera"))
    camera->GetComponent<engine::Camera>()->SetOrthographicSize(kMapCameraSize);
  BuildSea();
  auto* worldHolder = Node("LevelsWorld" + std::to_string(world), nullptr);
  for (int n = 1; n <= 20; ++n) BuildLevel(n, worldHolder);
  BuildReferenceCards();
  // The path: a waypoint above each card, two TVs on the way.
  auto* waypoints = Node("IzmedjneTacke", nullptr);
  std::vector<engine::Ref<engine::GameObject>> tvs;
  for (int n = 1; n <= 20; ++n) {
    Node(std::to_string(n), waypoints, LevelPosition(n) + engine::Vector3{0, 1.05f, 0});
    if (n == 3 || n == 13) {
      engine::Vector3 mid = (LevelPosition(n) + LevelPosition(n + 1)) * 0.5f;
      auto* tv = Node("tvtv" + std::to_string(n == 3 ? 1 : 2), waypoints, mid + engine::Vector3{0, 1.05f, 0});
      Drawn("Televizor", tv, {0, 0.55f, 0}, "IslandMap/tv", 6)->transform()->SetLocalScale({0.8f, 0.8f, 1});
      tvs.push_back(tv);
    }
  }
  std::vector<engine::Ref<engine::GameObject>> gates = {
      // Close to their rows, chests included, so that every camera height
      // shows them whole.
      BuildGate(1, 5, 3, LevelPosition(5) + engine::Vector3{1.6f, 0.6f, 0}),
      BuildGate(2, 15, 5, LevelPosition(15) + engine::Vector3{1.6f, -1.6f, 0})};
  // The picture's corners.
  auto* doleLevo = Node("DoleLevo", nullptr, {-kHalfWidth, -kHalfHeight, 0});
  auto* doleDesno = Node("DoleDesno", nullptr, {kHalfWidth, -kHalfHeight, 0});
  auto* goreLevo = Node("GoreLevo", nullptr, {-kHalfWidth, kHalfHeight, 0});
  auto* goreDesno = Node("GoreDesno", nullptr, {kHalfWidth, kHalfHeight, 0});
  auto* monkey = Node("HolderMajmun", nullptr, LevelPosition(1) + engine::Vector3{0, 1.05f, 0});
  // The model turns towards where it walks; a flat drawing turned that way
  // would be seen edge-on, so the picture hangs beside it, facing the camera.
  auto* body = Node("Model", monkey);
  AddStates(Node("Majmun", body), {"Running"});
  Drawn("Slika", body, {}, "Hub/monkey", 9)->transform()->SetLocalScale({0.45f, 0.45f, 1});
  BuildIslandGui();
  BuildMissionPopup();  // under the interface's "_GUI"
  // Inactive while its scene data is set: it wakes with it in place.
  auto* obj = engine::GameObject::Create("_KameraMovement");
  obj->SetActive(false);
  auto* map = obj->AddComponent<KameraMovement>();
  map->world = world;
  map->doleLevo = doleLevo;
  map->doleDesno = doleDesno;
  map->goreLevo = goreLevo;
  map->goreDesno = goreDesno;
  map->Televizori = tvs;
  map->BonusNivoi = gates;
  obj->SetActive(true);
}

}  // namespace game::maps
