/*
 * Turns the rows of a JSON resource into shared, read-only question records, in file order.
 * LoadQuestions fetches and parses the text, then passes each row that is not null to
 * ParseRawData, which reads the plain members and splits the tag and option lists. Absent or null
 * members become empty text or 0, but a member of the wrong type throws. That exception ends the
 * whole load, not just its row, and is logged in LoadQuestions. Text that is not valid JSON fails
 * before the first row and so gives an empty list.
 */
#include "game/stories/quiz/KnowledgeConfigLoader.h"

#include <optional>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/util/JsonInt.h"

namespace ViveradovUdiri::Core {
namespace {

// Empty pieces are dropped, so "a;;b;" gives a and b, and an empty string gives nothing.
std::vector<std::string> SplitNonEmpty(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The start may equal the size, as after a closing separator; that last round finds an empty
  // piece and ends the loop.
  while (start <= s.size()) {
    std::size_t end = s.find(sep, start);
    if (end == std::string::npos) end = s.size();
    if (end > start) out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\f\v";
  std::size_t b = s.find_first_not_of(ws);
  // Text of nothing but white space has no first character to keep and becomes empty.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

std::string Str(const nlohmann::ordered_json& raw, const char* name) {
  auto it = raw.find(name);
  if (it == raw.end() || it->is_null()) return {};
  return it->get<std::string>();
}

// A number outside the int range reads as 0, logged.
int Int(const nlohmann::ordered_json& raw, const char* name) {
  auto it = raw.find(name);
  if (it == raw.end() || it->is_null()) return 0;
  // The conversion is left to the JSON library here: a string throws its type error, which ends
  // the load.
  if (!it->is_number()) return it->get<int>();
  if (std::optional<int> n = engine::JsonInt(*it)) return *n;
  engine::Log::Error(std::string("[KnowledgeConfigLoader] \"") + name + "\" = " + it->dump() +
                     " is out of range; it reads as 0");
  return 0;
}

// A key given again replaces its text in place, found through an index so a
// long list stays linear.
void AddOptions(Model::KnowledgeQuestion& q, const std::string& options) {
  std::unordered_map<std::string, std::size_t> at;
  for (std::size_t i = 0; i < q.Options.size(); ++i) at.emplace(q.Options[i].first, i);
  for (const auto& entry : SplitNonEmpty(options, ';')) {
    std::size_t colon = entry.find(':');
    // An entry without a colon, or starting with one, has no key and is skipped. Only the first
    // colon divides, so "A: 3:1" gives key A and text "3:1".
    if (colon == std::string::npos || colon == 0) continue;
    std::string key = Trim(entry.substr(0, colon));
    std::string text = Trim(entry.substr(colon + 1));
    // The current size is the index the new option is about to get. The map holds its own copy of
    // the key, so the key can be moved into the list afterwards.
    auto [it, added] = at.emplace(key, q.Options.size());
    if (added)
      q.Options.emplace_back(std::move(key), std::move(text));
    else
      q.Options[it->second].second = std::move(text);
  }
}

}  // namespace

Model::KnowledgeQuestion KnowledgeConfigLoader::ParseRawData(const nlohmann::ordered_json& raw) {
  Model::KnowledgeQuestion q;
  q.Id = Int(raw, "id");
  q.Title = Str(raw, "task_title");
  q.Type = Model::QuestionType(Int(raw, "question_type"));
  q.Text = Str(raw, "question_text");
  q.ImagePath = Str(raw, "question_image");
  q.CorrectAnswerKey = Str(raw, "correct_answer");
  q.Explanation = Str(raw, "explanation");
  q.Tags = SplitNonEmpty(Str(raw, "tags"), ';');  // untrimmed on purpose: tags are names as written
  AddOptions(q, Str(raw, "options"));
  return q;
}

std::vector<QuestionPtr> KnowledgeConfigLoader::LoadQuestions(const std::string& resourcePath) {
  std::vector<QuestionPtr> result;
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    engine::Log::Error("[KnowledgeConfigLoader] 无法加载配置文件: " + resourcePath);
    return result;
  }
  try {
    auto root = nlohmann::ordered_json::parse(*text);
    // A file without this object is not an error; it yields no questions, and the count logged
    // below is 0.
    if (root.is_object() && root.contains("mDataMap") && root["mDataMap"].is_object())
      for (const auto& [key, row] : root["mDataMap"].items()) {
        if (row.is_null()) continue;
        result.push_back(std::make_shared<const Model::KnowledgeQuestion>(ParseRawData(row)));
      }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[KnowledgeConfigLoader] 解析 JSON 失败: ") + e.what());
  }
  engine::Log::Info("[KnowledgeConfigLoader] 加载完成，共 " + std::to_string(result.size()) +
                    " 道题目。");
  return result;
}

}  // namespace ViveradovUdiri::Core
