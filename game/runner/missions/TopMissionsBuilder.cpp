/*
 * Creates the mission strip as a tree of named nodes and returns its root. Icons come first, then
 * three empty slot anchors, then a plain and a split counter field for each slot. The icons and
 * fields start inactive, and the icon container, anchors and fields are parked at one shared
 * position, so filling the strip means finding a node, moving it and switching it on. Node names
 * and child order are what the tree offers for finding its parts, so keep both stable.
 */
#include "game/runner/missions/TopMissionsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/frame/ui/SceneParts.h"
#include "game/runner/missions/MissionKinds.h"

namespace game::runner::missions {

namespace {

constexpr int kOrder = 40;               // above the level's scenery
const engine::Vector3 kParked{0, 7, 0};  // out of the strip until used
constexpr float kIconScale = 0.9f;
constexpr float kTextSize = 0.32f;

using frame::Node;

engine::GameObject* Counter(const std::string& name, engine::GameObject* parent, engine::Vector3 at,
                            engine::TextAnchor anchor) {
  auto* obj = Node(name, parent, at);
  auto* label = obj->AddComponent<engine::TextMesh>();
  label->anchor = anchor;
  label->characterSize = kTextSize;
  label->fontStyle = engine::FontStyle::Bold;
  // Text draws at 42, one step above the icons at 41.
  label->sortingOrder = kOrder + 2;
  obj->AddComponent<frame::TextMeshEffects>();
  return obj;
}

void Icons(engine::GameObject* strip) {
  auto* icons = Node("MissionIcons", strip, kParked);
  for (const MissionKind& k : MissionKinds()) {
    auto* icon = Node(k.hudIcon, icons);
    auto* renderer = icon->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Sprite::Load(k.sprite);
    renderer->sortingOrder = kOrder + 1;
    icon->transform()->SetLocalScale({kIconScale, kIconScale, 1});
    // Each icon is switched off by itself while its container stays active, so one can be shown
    // without the others.
    icon->SetActive(false);
  }
}

// A slot's fields, hidden until a mission takes the slot. Plain: the label
// is the first child of the first child; split: the first child holds
// "Current Number" and "Target Number".
void Fields(engine::GameObject* strip, int slot) {
  const std::string s = std::to_string(slot);
  auto* plain = Node("TextField Mission" + s, strip, kParked);
  auto* plainBox = Node("Field", plain, {0.7f, 0, 0});
  Counter("Counter", plainBox, {}, engine::TextAnchor::MiddleLeft);
  plain->SetActive(false);

  auto* split = Node("TextFieldSplit Mission" + s, strip, kParked);
  auto* splitBox = Node("Field", split, {0.7f, 0, 0});
  Counter("Current Number", splitBox, {}, engine::TextAnchor::MiddleLeft);
  // Offsets add up from the field node: the count starts at 0.7, the slash is centred on 0.7 + 1.6
  // = 2.3 and the target starts at 2.6.
  Counter("Slash", splitBox, {1.6f, 0, 0}, engine::TextAnchor::MiddleCenter)
      ->GetComponent<engine::TextMesh>()
      ->text = "/";
  Counter("Target Number", splitBox, {1.9f, 0, 0}, engine::TextAnchor::MiddleLeft);
  split->SetActive(false);
}

}  // namespace

engine::GameObject* BuildTopMissions(engine::GameObject* parent) {
  // A null parent makes the strip a root object.
  auto* strip = engine::GameObject::Create("_TopMissions", parent ? parent->transform() : nullptr);
  Icons(strip);
  for (int slot = 1; slot <= 3; ++slot) Node("Mission" + std::to_string(slot), strip, kParked);
  for (int slot = 1; slot <= 3; ++slot) Fields(strip, slot);
  return strip;
}

}  // namespace game::runner::missions
