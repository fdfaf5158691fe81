/*
 * Builds the whole screen in code: the camera, the island pieces, the level buttons, the tappable
 * objects, the header holders and the clouds. Object names are the link to IslandHolderManager,
 * which finds the holders and clouds by name and turns the name of a tapped object into a code.
 * Renaming one here therefore needs the same change there.
 */
#include "game/maps/island/IslandHolderScene.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/maps/hub/HubParts.h"
#include "game/maps/island/IslandHolderManager.h"
#include "game/maps/island/KameraZoom.h"

namespace game::maps {
namespace {

using engine::GameObject;
using hub::Drawn;
using hub::Label;
using hub::Node;
using hub::Tappable;

// The clouds wait at y = 12 and slide down to 0 in 0.85 seconds, the same time LoadIsland waits.
// Automatic play is off, so they stay up there until the clip is played by name.
void BuildClouds() {
  auto* clouds = Node("OblaciPomeranje", nullptr, {0, 12, 0});
  for (int i = 0; i < 5; ++i) Drawn("Oblak", clouds, {-8.0f + 4.0f * i, 0, 0}, "Hub/cloud", 50);
  auto* animation = clouds->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  auto clip = std::make_shared<engine::AnimationClip>("OblaciPostavljanje", 0.85);
  clip->SetLocalPosition({{0, {0, 12, 0}}, {0.85f, {0, 0, 0}}});
  animation->AddClip(clip);
}

}  // namespace

void BuildIslandHolderScene(engine::Scene&) {
  auto* camera = frame::CreateSceneCamera("Main Camera");
  camera->GetComponent<engine::Camera>()->SetBackgroundColor({0.53f, 0.81f, 0.98f, 1});
  for (float x : {-20.f, -6.f, 8.f, 22.f}) {
    auto* island = Drawn("Island", nullptr, {x, -2.6f, 0}, "Hub/island", 1);
    island->transform()->SetLocalScale({1.6f, 1, 1});
  }
  for (int level = 1; level <= 20; ++level) {
    // Levels stand 2.3 apart, from x = -22 for level 1 to 21.7 for level 20, with odd ones lower
    // than even ones.
    const float x = -22.0f + 2.3f * static_cast<float>(level - 1);
    auto* button = Drawn("Level" + std::to_string(level), nullptr,
                         {x, level % 2 ? -0.9f : 0.4f, 0}, "Hub/tile", 5);
    button->transform()->SetLocalScale({0.8f, 0.8f, 1});
    Tappable(button, {1.5f, 1.5f});
    Label("Number", button, {0, 0.05f, 0}, std::to_string(level), 0.4f, 6);
  }
  Tappable(Drawn("HouseShop", nullptr, {-4, 2.4f, 0}, "Hub/castle", 4), {2.0f, 2.3f});
  Tappable(Drawn("HolderShipFreeCoins", nullptr, {6, 2.6f, 0}, "Hub/chest", 4), {1.9f, 1.5f});
  // The holders start at the origin and are moved to the view's top edge by the manager, so their
  // children's positions are offsets from that edge.
  auto* back = Node("HolderBack", nullptr);
  Tappable(Drawn("ButtonBack", back, {0.8f, -0.8f, 0}, "Hub/small_back", 20), {1.2f, 1.2f});
  Label("Title", Node("HolderHeaderLev", nullptr), {0, -0.7f, 0}, "Banana Island", 0.45f, 20);
  Drawn("Coins", Node("HolderLife", nullptr), {-1.2f, -0.8f, 0}, "Hub/pill", 20);
  BuildClouds();
  // Added after the holders exist, since Awake looks them up by name and skips any it can't find.
  camera->AddComponent<IslandHolderManager>();
  auto* zoom = camera->AddComponent<KameraZoom>();
  zoom->selectedCamera = camera->GetComponent<engine::Camera>();
}

}  // namespace game::maps
