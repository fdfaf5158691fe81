#pragma once
// A level object that asks a question through the panel when the player
// touches it and reacts to the verdict of that question. A right answer
// marks it done (`oneTimeOnly`: it asks no more); a wrong one leaves it ready.
//
//   class Door : public engine::Behaviour<Door, KnowledgeInteractable> {
//     void OnCorrectAnswer() override { Open(); }
//     void OnWrongAnswer() override {}
//   };
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"
#include "game/stories/knowledge/QuizRequest.h"

namespace ViveradovUdiri::Interaction {

class KnowledgeInteractable : public engine::Component, public engine::ContactReceiver2D {
 public:
  std::string quizTag = "general";
  bool oneTimeOnly = true;
  bool isInteracted = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  virtual void StartInteraction();
  virtual void HandleQuizResult(bool isCorrect);
  virtual void OnCorrectAnswer() = 0;
  virtual void OnWrongAnswer() = 0;

  bool waiting() const { return request_.waiting(); }
  void OnDestroy() override { request_.Cancel(); }

 private:
  QuizRequest request_;
};

}  // namespace ViveradovUdiri::Interaction
