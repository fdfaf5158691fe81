#include "game/stories/quiz/KnowledgeManager.h"

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Strings.h"
#include "game/frame/text/LanguageManager.h"

namespace ViveradovUdiri::Core {

void KnowledgeManager::Awake() {
  if (!engine::Singleton<KnowledgeManager>::Claim(instance_, *this)) return;
  Initialize();
  // The manager outlives scenes, the panels of its questions do not: a
  // question left open by a scene change would refuse every later one.
  engine::SceneManager::sceneLoaded().Add(this, [this](engine::Scene&, engine::LoadSceneMode mode) {
    if (mode == engine::LoadSceneMode::Single) openRequest_ = 0;
  });
  game::frame::LanguageManager::LanguageChanged.Add(this, [this] { LoadDatabase(); });
}

std::string KnowledgeManager::QuestionFile() const {
  // Chinese is the file itself; another language has its own beside it, or
  // reads the English one (said once per language).
  const std::string& language = game::frame::LanguageManager::chosenLanguage;
  if (language == "_ch" || language == "_tch") return configPath;
  for (const std::string& suffix : {language, std::string("_en")}) {
    if (auto file = engine::Resources::FileFor(configPath + suffix, ".json");
        file && std::filesystem::exists(*file))
      return configPath + suffix;
    if (suffix == language && warnedLanguages_.insert(language).second)
      engine::Log::Warning("[KnowledgeManager] no question file for \"" + language +
                           "\": the questions are asked in another language");
  }
  return configPath;
}

QuestionPtr KnowledgeManager::FindQuestion(int id) const {
  for (const auto& q : allQuestions_)
    if (q->Id == id) return q;
  return nullptr;
}

void KnowledgeManager::Initialize() {
  allQuestions_.clear();
  questionsByTag_.clear();
  LoadDatabase();
}

void KnowledgeManager::LoadDatabase() {
  allQuestions_ = KnowledgeConfigLoader::LoadQuestions(QuestionFile());
  questionsByTag_.clear();
  for (const auto& q : allQuestions_)
    for (const auto& tag : q->Tags) questionsByTag_[tag].push_back(q);
  engine::Log::Info("[KnowledgeManager] 初始化完成。Tag索引数: " +
                    std::to_string(questionsByTag_.size()));
}

QuestionPtr KnowledgeManager::GetRandomQuestion(const std::string& tag) const {
  const std::vector<QuestionPtr>* pool = &allQuestions_;
  if (!tag.empty())
    if (auto it = questionsByTag_.find(tag); it != questionsByTag_.end()) pool = &it->second;
  if (pool->empty()) return nullptr;
  return (*pool)[engine::Random::Range(0, int(pool->size()))];
}

int KnowledgeManager::StartQuiz(const std::string& tag, int requestId) {
  if (openRequest_ != 0) {
    // Closing the open question would leave its requester waiting for good.
    engine::Log::Warning("[KnowledgeManager] 已有题目进行中，忽略新的请求: '" + tag + "'");
    return 0;
  }
  QuestionPtr q = GetRandomQuestion(tag);
  if (!q) {
    engine::Log::Warning("[KnowledgeManager] 找不到标签为 '" + tag + "' 的题目。");
    return 0;
  }
  if (requestId == 0) requestId = NewRequestId();
  if (q->Options.empty() || OnQuizStart.Count() == 0) {
    // Nothing to answer (or nobody to show it): tell the requester now rather
    // than leave it, and the game's time scale, waiting.
    engine::Log::Warning("[KnowledgeManager] 题目无法作答: " + std::to_string(q->Id));
    OnQuizResult.Invoke(false, requestId);
    return requestId;
  }
  openRequest_ = requestId;
  OnQuizStart.Invoke(q, requestId);
  return requestId;
}

bool KnowledgeManager::CheckAnswer(const QuestionPtr& question, const std::string& answerKey,
                                   int requestId) {
  if (!question) return false;
  if (requestId == openRequest_) openRequest_ = 0;
  bool right = engine::Strings::EqualsIgnoreCase(question->CorrectAnswerKey, answerKey);
  OnQuizResult.Invoke(right, requestId);
  return right;
}

}  // namespace ViveradovUdiri::Core
