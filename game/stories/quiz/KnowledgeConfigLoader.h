#pragma once
// Reads the knowledge question file ("mDataMap" rows) from the built-in
// resources. A broken file keeps the questions read before the fault.
//
//   auto questions = KnowledgeConfigLoader::LoadQuestions("Configs/knowledge_db");
//   auto q = KnowledgeConfigLoader::ParseRawData(rowJson);
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/stories/quiz/KnowledgeQuestion.h"

namespace ViveradovUdiri::Core {

using QuestionPtr = std::shared_ptr<const Model::KnowledgeQuestion>;

class KnowledgeConfigLoader {
 public:
  static std::vector<QuestionPtr> LoadQuestions(const std::string& resourcePath);
  // Throws nlohmann::json errors for a row whose members have the wrong type.
  static Model::KnowledgeQuestion ParseRawData(const nlohmann::ordered_json& raw);
};

}  // namespace ViveradovUdiri::Core
