#pragma once
// A row of answer platforms with a question over it. The player entering
// the zone poses a random question of `quizTag` (no panel: the level itself
// asks); the platforms carry the options in order, and the puzzle stays open
// until the player steps on the right one. A change of language says the
// open question and its options again, from that language's file.
//
//   zone->quizTag = "math";   // platforms: its own AnswerPlatforms when not set
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"
#include "engine/render/TextMesh.h"
#include "game/stories/knowledge/AnswerPlatform.h"
#include "game/stories/quiz/KnowledgeManager.h"

namespace ViveradovUdiri::Platforming {

class KnowledgePlatformZone : public engine::Behaviour<KnowledgePlatformZone>,
                              public engine::ContactReceiver2D {
 public:
  std::string quizTag = "math";
  std::vector<engine::Ref<AnswerPlatform>> platforms;
  engine::Ref<engine::TextMesh> questionDisplay;
  Core::QuestionPtr currentQuestion;
  bool puzzleActive = false;

  void Start() override;
  void StartPuzzle();
  void OnPlayerStepOnPlatform(AnswerPlatform* platform);
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void ShowTexts();
  void SayAgain();
};

}  // namespace ViveradovUdiri::Platforming
