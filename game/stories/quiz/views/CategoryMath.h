#pragma once
// A question category of the trivia template that makes arithmetic
// questions: levels of questionsPerLevel each, operands, bonus and time
// growing by level, and the signs + - × ÷ coming in from set question
// numbers on. The right answer is always first; the wrong ones lie 1, 4,
// 9, ... (k²) above or below it.
//
//   auto* math = obj->AddComponent<Pomerix::CategoryMath>();
//   math->CreateQuestions();   // math->questions[8].question == "5 + 3", say
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/stories/quiz/views/TriviaTemplate.h"

namespace Pomerix {

class CategoryMath : public engine::Behaviour<CategoryMath> {
 public:
  std::string categoryName;
  std::shared_ptr<engine::Sprite> categoryIcon;
  engine::Color categoryColor{1, 0, 0, 1};
  int totalLevels = 10;
  int questionsPerLevel = 10;
  int answersPerQuestion = 4;
  int numbersRange = 9;
  int currentNumbersRange = 0;
  int bonusPerQuestion = 100;
  int timePerQuestion = 5;
  int numbersRangeIncrease = 10;
  int bonusIncrease = 100;
  int timeIncrease = 2;
  int useAdditionAtLevel = 1;
  int useSubtractionAtLevel = 10;
  int useMultiplicationAtLevel = 20;
  int useDivisionAtLevel = 30;
  float operationsCount = 1;
  std::string possibleOperations;
  bool createQuestions = false;
  std::vector<Question> questions;
  bool alreadyUsed = false;
  engine::Ref<engine::GameObject> categoryObject;
  int categoryIndex = 0;
  int index = 0, indexB = 0;
  bool quizChanged = false;
  float firstNumber = 0, secondNumber = 0;
  std::string operation;
  float result = 0;

  void Awake() override;
  // The settings were edited: clamp the thresholds, and generate at once
  // when createQuestions is on.
  void OnValidate();
  void CreateQuestions();

  // The shortest decimal text of a value ("2.33", "-5").
  static std::string NumberText(float value);
  // a sign b in single precision; a quotient to two decimals, halves to even.
  static float Compute(float a, const std::string& sign, float b);

 private:
  void BuildQuestion(Question& q, int i);
};

}  // namespace Pomerix
