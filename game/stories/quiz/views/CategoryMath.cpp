/*
 * Builds a set of random arithmetic questions with one right and several wrong answers each.
 * OnValidate brings edited thresholds into range and marks the set as out of date; Awake rebuilds
 * it only if that mark is set. Both go through CreateQuestions, which replaces the whole array and
 * calls BuildQuestion per entry. The working fields, such as possibleOperations and result, keep
 * the values of the last question built.
 */
#include "game/stories/quiz/views/CategoryMath.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Random.h"

namespace Pomerix {
namespace {

// The signs are UTF-8 text: one sign is one or more bytes.
const char* const kSigns[4] = {"+", "-", "×", "÷"};

// Signs come out in kSigns order. The search is for whole strings because × and ÷ take two bytes
// each in UTF-8, so picking by byte index could cut one in half.
std::vector<std::string> SplitSigns(const std::string& text) {
  std::vector<std::string> out;
  for (const char* s : kSigns)
    if (text.find(s) != std::string::npos) out.emplace_back(s);
  return out;
}

}  // namespace

void CategoryMath::Awake() {
  if (!quizChanged) return;
  CreateQuestions();
  quizChanged = false;
}

void CategoryMath::OnValidate() {
  int n = std::max(1, totalLevels * questionsPerLevel);
  for (int* t : {&useAdditionAtLevel, &useSubtractionAtLevel, &useMultiplicationAtLevel,
                 &useDivisionAtLevel})
    *t = std::clamp(*t, 1, n);
  quizChanged = true;
  if (!createQuestions) return;
  CreateQuestions();
  createQuestions = false;
  quizChanged = false;
}

void CategoryMath::CreateQuestions() {
  int n = std::max(0, totalLevels * questionsPerLevel);
  questions.assign(std::size_t(n), Question{});
  index = 0;
  for (int i = 0; i < n; ++i) {
    BuildQuestion(questions[std::size_t(i)], i);
    ++index;
  }
}

void CategoryMath::BuildQuestion(Question& q, int i) {
  possibleOperations.clear();
  const int at[4] = {useAdditionAtLevel, useSubtractionAtLevel, useMultiplicationAtLevel,
                     useDivisionAtLevel};
  // Thresholds count questions from 1 while i counts from 0: a threshold of 10 admits its sign
  // from i = 9, the tenth question.
  for (int k = 0; k < 4; ++k)
    if (i >= at[k] - 1) possibleOperations += kSigns[k];
  int level = questionsPerLevel > 0 ? i / questionsPerLevel : 0;
  // With the defaults, question 25 is at level 2, so the range is 9 + 10 * 2 = 29 and operands run
  // 1 to 28.
  currentNumbersRange = numbersRange + numbersRangeIncrease * level;
  // Random::Range(min, max) leaves max out: operands run 1 .. range - 1.
  int top = std::max(2, currentNumbersRange);
  firstNumber = float(engine::Random::Range(1, top));
  std::vector<std::string> signs = SplitSigns(possibleOperations);
  // No sign allowed yet: the question adds, so it is never empty.
  operationsCount = 1;
  operation = signs.empty() ? "+" : signs[std::size_t(engine::Random::Range(0, int(signs.size())))];
  secondNumber = float(engine::Random::Range(1, top));
  operationsCount = 0;
  result = Compute(firstNumber, operation, secondNumber);

  q.answers.assign(std::size_t(std::max(0, answersPerQuestion)), Answer{});
  for (indexB = 0; indexB < int(q.answers.size()); ++indexB) {
    Answer& a = q.answers[std::size_t(indexB)];
    // Offsets of 1, 4 and 9 keep the answers apart whichever way each one goes: for 8 they might
    // be 8, 9, 4 and 17.
    float k2 = float(indexB * indexB);
    float value = indexB == 0 ? result
                  : engine::Random::value() > 0.5f ? result + k2
                                                   : result - k2;
    a.answer = NumberText(value);
    a.isCorrect = indexB == 0;
  }
  q.question = NumberText(firstNumber) + " " + operation + " " + NumberText(secondNumber);
  q.bonus = float(bonusPerQuestion + bonusIncrease * level);
  q.time = float(timePerQuestion + timeIncrease * level);
}

float CategoryMath::Compute(float a, const std::string& sign, float b) {
  if (sign == "-") return a - b;
  if (sign == "×") return a * b;
  // 1 / 8 gives 12.5 hundredths, which becomes 12 and so 0.12.
  if (sign == "÷") return std::nearbyint(a / b * 100.0f) / 100.0f;  // halves to even
  return a + b;
}

std::string CategoryMath::NumberText(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

}  // namespace Pomerix
