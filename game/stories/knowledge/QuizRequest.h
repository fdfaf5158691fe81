#pragma once
// One question asked through the panel and the wait for its own verdict:
// the verdicts of other askers (and of the answer planks) pass it by.
//
//   request_.Ask(this, "math", [this](bool right) { Reload(right); });
//   if (request_.waiting()) ...;   request_.Cancel();
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace ViveradovUdiri {

class QuizRequest {
 public:
  QuizRequest() = default;
  // A copied object starts with no question of its own.
  QuizRequest(const QuizRequest&) {}
  QuizRequest& operator=(const QuizRequest&) { return *this; }
  ~QuizRequest() { Cancel(); }

  // Asks a question of `tag` for `owner`; `onVerdict` gets its verdict once.
  // False when nothing could be asked (no manager, no question, another open).
  bool Ask(const engine::Object* owner, const std::string& tag, std::function<void(bool)> onVerdict);
  void Cancel();
  bool waiting() const { return id_ != 0; }

 private:
  int id_ = 0;
  engine::Event<bool, int>::Id listener_ = 0;
};

}  // namespace ViveradovUdiri
