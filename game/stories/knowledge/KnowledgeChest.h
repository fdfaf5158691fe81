#pragma once
// A chest that opens for a right answer: shows its open picture, releases a
// copy of its reward and switches its collider off, so it asks nothing more.
//
//   chest->quizTag = "math";  chest->rewardPrefab = "Platformer/Gem";
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stories/knowledge/KnowledgeInteractable.h"

namespace ViveradovUdiri::Interaction {

class KnowledgeChest : public engine::Behaviour<KnowledgeChest, KnowledgeInteractable> {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::shared_ptr<engine::Sprite> openSprite;
  std::shared_ptr<engine::Sprite> closedSprite;
  std::string rewardPrefab;  // a registered template; empty: no reward
  engine::Ref<engine::Transform> spawnPoint;
  int damageOnWrong = 10;

  void OnCorrectAnswer() override;
  void OnWrongAnswer() override;
};

}  // namespace ViveradovUdiri::Interaction
