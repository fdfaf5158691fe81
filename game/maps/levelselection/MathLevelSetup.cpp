/*
 * Compares the button's level with the static career progress once, in Start, and applies the
 * result to whichever of collider, label, renderer and heartbeat the button has. Later progress
 * does not change a button already started.
 */
#include "game/maps/levelselection/MathLevelSetup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/sidegames/HeartBeatAnimationEffect.h"
#include "game/sidegames/restaurant/menus/CareerMapManager.h"
#include "game/frame/text/Phrases.h"

namespace game::maps {

void MathLevelSetup::Start() {
  const int progress = sidegames::restaurant::CareerMapManager::userLevelAdvance;
  // With progress 2, level 3 is open (2 < 2 fails) and level 4 is locked (2 < 3).
  const bool locked = progress < levelID - 1;
  if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(!locked);
  if (engine::GameObject* holder = label.Get())
    if (auto* text = holder->GetComponent<engine::TextMesh>())
      text->text = locked ? frame::Phrases::Say("Locked") : std::to_string(levelID);
  if (auto* renderer = GetComponent<engine::Renderer>())
    renderer->material().color = {1, 1, 1, locked ? 0.5f : 1.0f};
  auto* beat = GetComponent<sidegames::HeartBeatAnimationEffect>();
  if (!beat) return;
  // An open level that is not the next one keeps its heartbeat as it was built.
  if (locked)
    beat->SetEnabled(false);
  else if (levelID == progress + 1)
    beat->SetEnabled(true);
}

}  // namespace game::maps
