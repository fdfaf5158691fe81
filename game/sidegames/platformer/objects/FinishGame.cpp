/*
 * Decides what a character reaching the gate gets. While MyManager's canFinish is false, the first
 * touch shows the tip and count keeps later ones from repeating it. Once canFinish is true, a
 * touch runs EndLevel().
 */
#include "game/sidegames/platformer/objects/FinishGame.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/platformer/Character.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::objects {
using state::MyManager;

void FinishGame::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject()->GetComponentInParent<engine::platformer::Character>()) return;
  MyManager* my = MyManager::Instance();
  if (!my) return;
  if (!my->canFinish) {
    engine::Log::Info("show tip");
    if (!count) {
      count = true;
      if (engine::GameObject* tip = my->gameTip.Get()) tip->SetActive(true);
    }
    return;
  }
  EndLevel();
}

void FinishGame::EndLevel() {
  // Used unchecked below: the caller has already returned if there is no manager.
  MyManager* my = MyManager::Instance();
  engine::Log::Info("show end level");
  if (engine::GameObject* box = my->realCoinBox.Get()) box->SetActive(true);
  if (engine::platformer::Character* knight = my->player1.Get())
    knight->gameObject()->SetActive(false);
  for (const auto& enemy : my->enemyList)
    if (engine::GameObject* e = enemy.Get()) e->SetActive(false);
  int level = state::KnightState::Current().selectedLevel();
  // Only ending the level that equals the saved number raises it: with 4 saved, ending level 4
  // stores 5, while replaying level 2 changes nothing.
  if (level == engine::PlayerPrefs::GetInt("level")) {
    engine::PlayerPrefs::SetInt("level", level + 1);
    engine::PlayerPrefs::Save();
  }
}

}  // namespace game::sidegames::platformer::objects
