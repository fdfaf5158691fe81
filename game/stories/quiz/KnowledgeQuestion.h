#pragma once
// One knowledge question as loaded from the question file; shared read-only.
//
//   const KnowledgeQuestion& q = *KnowledgeManager::Instance()->GetRandomQuestion("math");
//   for (auto& [key, text] : q.Options) ...;   // file order, keys unique
//   bool right = engine::Strings::EqualsIgnoreCase(q.CorrectAnswerKey, "b");
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ViveradovUdiri::Model {

enum class QuestionType : std::int32_t { SingleChoice = 1, TrueFalse = 2 };

struct KnowledgeQuestion {
  std::int32_t Id = 0;
  std::string Title;
  QuestionType Type = QuestionType(0);
  std::vector<std::string> Tags;
  std::string Text;
  std::string ImagePath;
  // Ordered map: key to text in file order (a repeated key keeps its first place).
  std::vector<std::pair<std::string, std::string>> Options;
  std::string CorrectAnswerKey;
  std::string Explanation;
};

}  // namespace ViveradovUdiri::Model
