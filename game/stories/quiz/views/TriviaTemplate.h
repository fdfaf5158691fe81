#pragma once
// The records and the scene loader of the trivia quiz template that the
// quiz scenes are built on: a question with its answers, bonus and time,
// and a component whose LoadLevel opens its configured scene.
//
//   Pomerix::Question q{.question = "7 × 3", .answers = {{"21", true}, {"22", false}}};
//   button->onClick.AddListener([loader] { loader->LoadLevel(); });
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace Pomerix {

struct Answer {
  std::string answer;
  bool isCorrect = false;
  std::shared_ptr<engine::Sprite> image;  // unused by generated questions
};

struct Question {
  std::string question;
  std::vector<Answer> answers;
  float bonus = 0;
  float time = 0;
  std::shared_ptr<engine::Sprite> image;  // unused by generated questions
  std::string sound, followup;            // unused by generated questions
};

class PMRLoadLevel : public engine::Behaviour<PMRLoadLevel> {
 public:
  std::string levelName;  // the scene a click opens; empty: nothing

  void LoadLevel();
};

}  // namespace Pomerix
