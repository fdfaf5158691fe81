/*
 * Builds the island map's mission popup in code: a panel under _GUI with a level title, three
 * mission slots and the play and cancel signs. BuildMissionPopup makes the chain of holders from
 * the outside in, then Slots and Buttons fill the panel. Object names act as the interface: the
 * tap table matches the button names and the map's code reaches icons and texts by path, so a
 * renamed object is no longer found.
 */
#include "game/maps/levelmap/MissionPopupScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/LanguageManager.h"
#include "game/maps/hub/HubParts.h"
#include "game/runner/missions/MissionKinds.h"
#include "game/runner/missions/MissionManager.h"

namespace game::maps {

using hub::Drawn;
using hub::Label;
using hub::Node;

namespace {

constexpr int kOrder = 30;  // above the level cards and the monkey
constexpr float kClosedDrop = -35;
// The icons and the text of one mission share a height, so they stay level with each other.
constexpr float kRowY[3] = {1.0f, -0.1f, -1.2f};

void Slots(engine::GameObject* popup) {
  auto* icons = Node("Mission Icons", popup);
  auto* texts = Node("Text", popup);
  Label("Level No", texts, {0, 2.25f, 0}, frame::LanguageManager::Level, 0.5f, kOrder + 2);
  for (int s = 1; s <= 3; ++s) {
    const std::string slot = "Mission " + std::to_string(s);
    auto* group = Node(slot, icons, {-3.3f, kRowY[s - 1], 0});
    // The icons of all kinds lie on the same spot in each slot, switched off, so showing a mission
    // takes no more than enabling the right one.
    for (const auto& kind : runner::missions::MissionKinds()) {
      auto* icon = Drawn(kind.mapIcon, group, {}, kind.sprite, kOrder + 2);
      icon->transform()->SetLocalScale({0.85f, 0.85f, 1});
      icon->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    }
    auto* text = Label(slot, texts, {-2.6f, kRowY[s - 1], 0}, "", 0.3f, kOrder + 2);
    // Anchored on the left, so texts of different lengths start at the same x and grow to the
    // right.
    text->GetComponent<engine::TextMesh>()->anchor = engine::TextAnchor::MiddleLeft;
    text->GetComponent<engine::TextMesh>()->alignment = engine::TextAlignment::Left;
  }
}

void Buttons(engine::GameObject* popup) {
  auto* play = Drawn("Button_MissionPlay", popup, {2.2f, -2.35f, 0}, "Hub/sign_play", kOrder + 1);
  play->transform()->SetLocalScale({0.6f, 0.6f, 1});
  play->SetTag("Button");
  hub::Tappable(play, {4.2f, 1.7f});
  Label("Text", play, {-0.5f, 0.05f, 0}, frame::LanguageManager::Play, 0.6f, kOrder + 2);
  auto* cancel =
      Drawn("Button_MissionCancel", popup, {4.1f, 2.6f, 0}, "Hub/small_back", kOrder + 1);
  cancel->transform()->SetLocalScale({0.7f, 0.7f, 1});
  hub::Tappable(cancel, {1.2f, 1.2f});
}

}  // namespace

void BuildMissionPopup() {
  // The table is read once, by the surviving manager made on the first visit.
  if (!runner::missions::MissionManager::Instance())
    engine::GameObject::Create("MissionManager")->AddComponent<runner::missions::MissionManager>();
  // An existing _GUI is reused, so that lookups by path from that root also find this popup.
  engine::GameObject* gui = engine::GameObject::Find("_GUI");
  if (!gui) gui = Node("_GUI", nullptr);
  auto* holder = Node("MISSION HOLDER", gui);
  auto* glavni = Node("AnimationHolderGlavni", holder, {0, kClosedDrop, 0});
  auto* animation = Node("AnimationHolder", glavni);
  auto* popupHolder = Node("Popup za Mission HOLDER", animation);
  auto* popup = Drawn("Popup za Mission", popupHolder, {}, "Hub/panel", kOrder);
  popup->SetTag("Mission");
  Slots(popup);
  Buttons(popup);
}

}  // namespace game::maps
