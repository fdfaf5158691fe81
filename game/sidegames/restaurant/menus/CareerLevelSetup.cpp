/*
 * Dresses a career level card as locked or open, and writes its level's settings to the player
 * prefs. Start fixes the look once from the map's static progress, so that has to be loaded before
 * the cards start; CareerMapManager does it in Awake. The map calls StoreHandOver on the card that
 * was tapped.
 */
#include "game/sidegames/restaurant/menus/CareerLevelSetup.h"

#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/sidegames/HeartBeatAnimationEffect.h"
#include "game/sidegames/restaurant/menus/CareerMapManager.h"

namespace game::sidegames::restaurant {

using engine::GameObject;
using engine::PlayerPrefs;

namespace {
// Under the padlock, which takes the number's disc.
const engine::Vector3 kLockedCaptionAt{0, 0.02f, -0.01f};
constexpr float kLockedCaptionSize = 0.09f;
}  // namespace

// With progress 3, levels 1 to 4 are open and level 5 is locked, as 3 < 5 - 1.
bool CareerLevelSetup::locked() const { return CareerMapManager::userLevelAdvance < levelID - 1; }

void CareerLevelSetup::Start() {
  const bool isLocked = locked();
  if (auto* c = gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(!isLocked);
  if (auto* padlock = this->padlock.Get()) padlock->SetActive(isLocked);
  if (GameObject* caption = label.Get()) {
    if (isLocked) {
      // Beside its padlock, in the chosen language and after every change.
      caption->transform()->SetLocalPosition(kLockedCaptionAt);
      if (auto* text = caption->GetComponent<engine::TextMesh>()) text->characterSize = kLockedCaptionSize;
      frame::TranslatedLabel::Follow(caption, "Locked");
    } else if (auto* text = caption->GetComponent<engine::TextMesh>()) {
      text->text = std::to_string(levelID);
    }
  }
  if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>())
    r->material().color = {1, 1, 1, isLocked ? 0.5f : 1.0f};
  // Progress 3 makes card 4 pulse; the open cards before it keep whatever state the effect was
  // given when the card was built.
  if (auto* pulse = gameObject()->GetComponent<HeartBeatAnimationEffect>()) {
    if (isLocked)
      pulse->SetEnabled(false);
    else if (levelID == CareerMapManager::userLevelAdvance + 1)
      pulse->SetEnabled(true);
  }
}

void CareerLevelSetup::StoreHandOver() const {
  engine::KeyValueStore::Batch batch(PlayerPrefs::Store());
  PlayerPrefs::SetString("gameMode", "CAREER");
  PlayerPrefs::SetInt("careerLevelID", levelID);
  PlayerPrefs::SetInt("careerPrize", levelPrize);
  PlayerPrefs::SetInt("careerGoalBallance", careerGoalBallance);
  PlayerPrefs::SetInt("careerAvailableTime", careerAvailableTime);
  // The count goes with the list: products {1, 2} store availableProducts = 2, careerProduct_0 = 1
  // and careerProduct_1 = 2. Keys from a longer earlier list are not removed here, so a reader has
  // to stop at the count.
  PlayerPrefs::SetInt("availableProducts", int(availableProducts.size()));
  for (std::size_t i = 0; i < availableProducts.size(); ++i)
    PlayerPrefs::SetInt("careerProduct_" + std::to_string(i), availableProducts[i]);
  PlayerPrefs::SetInt("canUseCandy", canUseCandy ? 1 : 0);
}

}  // namespace game::sidegames::restaurant
