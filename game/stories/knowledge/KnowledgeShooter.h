#pragma once
// The knight's shooting with a reload quiz: while stars remain it shoots as
// the kit does; out of stars, a shot asks a question, and a right answer
// brings `reloadAmount` stars through the platformer's manager.
//
//   knight->AddComponent<KnowledgeShooter>()->reloadQuizTag = "math";
#include <string>

#include "engine/core/Component.h"
#include "engine/platformer/CharacterShoot.h"
#include "game/stories/knowledge/QuizRequest.h"

namespace ViveradovUdiri::Combat {

class KnowledgeShooter
    : public engine::Behaviour<KnowledgeShooter, engine::platformer::CharacterShoot> {
 public:
  std::string reloadQuizTag = "math";
  int reloadAmount = 10;
  bool isReloading = false;

  void ShootStart() override;
  void TriggerReloadQuiz();
  void HandleReloadResult(bool isCorrect);
  void OnDestroy() override { request_.Cancel(); }

 private:
  QuizRequest request_;
};

}  // namespace ViveradovUdiri::Combat
