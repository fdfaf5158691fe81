/*
 * Carries out the chest's reaction to a verdict that KnowledgeInteractable hands on. A right
 * answer changes the chest and the level; a wrong one is only logged, so the chest can ask again.
 */
#include "game/stories/knowledge/KnowledgeChest.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"

namespace ViveradovUdiri::Interaction {

void KnowledgeChest::OnCorrectAnswer() {
  engine::Log::Info("KnowledgeChest: Correct! Opening chest...");
  if (auto* r = spriteRenderer.Get(); r && openSprite) r->sprite = openSprite;
  if (!rewardPrefab.empty()) {
    // Without a spawn point the reward appears at the chest's own position.
    engine::Transform* at = spawnPoint.Get() ? spawnPoint.Get() : transform();
    if (engine::GameObject* reward = engine::Templates::Instantiate(rewardPrefab)) {
      reward->transform()->SetPosition(at->position());
      reward->transform()->SetRotation(engine::Quaternion::identity());
    }
  }
  if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
}

void KnowledgeChest::OnWrongAnswer() { engine::Log::Info("KnowledgeChest: Wrong! Punishment..."); }

}  // namespace ViveradovUdiri::Interaction
