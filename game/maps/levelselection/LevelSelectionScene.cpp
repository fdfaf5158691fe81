/*
 * Builds the scene's objects first and then hands the manager the page holder, the two arrows and
 * the tap sound. The other links are made by text: MathMapManager recognises a tapped object by
 * its tag or name and reads a level's number out of the button's name, so a rename here must be
 * matched there. No progress is read at this point; the level buttons start alike, with their
 * padlocks hidden.
 */
#include "game/maps/levelselection/LevelSelectionScene.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextMesh.h"
#include "game/frame/routing/BackButton.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/maps/hub/HubParts.h"
#include "game/maps/levelselection/MathMapManager.h"

namespace game::maps {
namespace {

using engine::GameObject;
using hub::Drawn;
using hub::Label;
using hub::Node;
using hub::Tappable;

// The part of the name after the dash is what MathMapManager::SubLevelOf parses, and the tag is
// what sends a tap to TapLevel.
GameObject* LevelButton(int number, GameObject* page) {
  // Numbers start at 1 and slots at 0. With eight to a page, level 7 gets slot 6: third column, x
  // = -4.8 + 3.2 * 2 = 1.6, in the lower row.
  const int slot = (number - 1) % MathMapManager::kPerPage;
  const engine::Vector3 at{-4.8f + 3.2f * static_cast<float>(slot % 4), slot < 4 ? 0.9f : -2.3f, 0};
  auto* button = Drawn("Level-" + std::to_string(number), page, at, "LevelSelection/button", 10);
  button->SetTag("levelSelectionItem");
  Tappable(button, {2.2f, 2.2f});
  // "Locked" must fit the button as well as a number does.
  Label("Label-name", button, {0, -0.15f, 0}, std::to_string(number), 0.36f, 11);
  // Shown with the word "Locked", for a child who cannot read it yet.
  auto* padlock = Drawn("Padlock", button, {0, 0.5f, 0}, "WorldMaps/padlock", 12);
  padlock->transform()->SetLocalScale({0.42f, 0.42f, 1});
  padlock->SetActive(false);
  return button;
}

}  // namespace

void BuildLevelSelectionScene(engine::Scene&) {
  auto* camera = frame::CreateSceneCamera("Main Camera");
  camera->GetComponent<engine::Camera>()->SetBackgroundColor({0.53f, 0.81f, 0.98f, 1});
  Drawn("Cloud", nullptr, {-5.6f, 3.0f, 0}, "Hub/cloud", 0);
  Drawn("Cloud", nullptr, {5.8f, 3.4f, 0}, "Hub/cloud", 0);
  Drawn("Island", nullptr, {0, -4.6f, 0}, "Hub/island", 1);

  auto* banner = Drawn("Title Banner", nullptr, {0, 3.7f, 0}, "LevelSelection/banner", 5);
  auto* title = Label("TitleTxt", banner, {0, 0.05f, 0}, "Level Selection", 0.5f, 6);
  title->GetComponent<engine::TextMesh>()->color = engine::Color::white();

  auto* master = Node("MasterButtonHolder", nullptr, {0, 0, 0});
  for (int page = 1; page <= 3; ++page) {
    // Pages stand one kPageWidth apart under the master, the first at x = 0, so moving the master
    // alone brings another page into view. Page 2 holds levels 9 to 16.
    auto* holder = Node("ButtonHolder-0" + std::to_string(page), master,
                        {MathMapManager::kPageWidth * static_cast<float>(page - 1), 0, 0});
    for (int n = (page - 1) * MathMapManager::kPerPage + 1; n <= page * MathMapManager::kPerPage; ++n)
      LevelButton(n, holder);
  }

  auto* next = Drawn("ArrowNext", nullptr, {7.7f, -0.7f, 0}, "LevelSelection/arrow", 20);
  Tappable(next, {1.4f, 1.6f});
  auto* prev = Drawn("ArrowPrev", nullptr, {-7.7f, -0.7f, 0}, "LevelSelection/arrow", 20);
  // Both arrows use one picture; the negative x scale turns this one to the left.
  prev->transform()->SetLocalScale({-1, 1, 1});
  Tappable(prev, {1.4f, 1.6f});
  auto* back = Drawn("BackButton", nullptr, {-7.6f, 3.9f, 0}, "Hub/small_back", 20);
  Tappable(back, {1.2f, 1.2f});
  // The device's back key leads the same way as the back control.
  Node("BackKey", nullptr)->AddComponent<frame::BackButton>()->enableMouseClick = false;

  auto* managerObject = Node("MathMapManager", nullptr);
  // The sound source must sit on the manager's own object, because playSfx looks for it there and
  // stays silent without it.
  managerObject->AddComponent<engine::AudioSource>();
  auto* manager = managerObject->AddComponent<MathMapManager>();
  manager->masterHolder = master;
  manager->arrowPrev = prev;
  manager->arrowNext = next;
  manager->menuTap = engine::AudioClip::Load("sounds/Button_OpenLevel");
}

}  // namespace game::maps
