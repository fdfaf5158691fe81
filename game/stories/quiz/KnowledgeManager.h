#pragma once
// The question database: loads "Configs/knowledge_db" (Chinese; another
// language's file is beside it, "Configs/knowledge_db_en"), again when the
// language changes, indexes it by tag, draws questions and judges answers.
// Every quiz carries a request id, and its verdict names that id, so a
// waiting object acts only on its own answer.
//
//   int id = KnowledgeManager::NewRequestId();
//   mgr->OnQuizResult.Add(this, [this, id](bool ok, int req) { if (req == id) Reload(ok); });
//   mgr->StartQuiz("math", id);       // the panel opens through OnQuizStart
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/stories/quiz/KnowledgeConfigLoader.h"

namespace ViveradovUdiri::Core {

class KnowledgeManager : public engine::Behaviour<KnowledgeManager> {
 public:
  std::string configPath = "Configs/knowledge_db";

  engine::Event<QuestionPtr, int> OnQuizStart;  // question, request id
  engine::Event<bool, int> OnQuizResult;        // verdict, request id

  static KnowledgeManager* Instance() { return instance_.Get(); }
  static int NewRequestId() { return ++lastRequestId_; }

  void Awake() override;
  void Initialize();
  void LoadDatabase();
  // configPath in the chosen language.
  std::string QuestionFile() const;
  // The question of that id in the database loaded now, or none: an open
  // question said again after a change of language.
  QuestionPtr FindQuestion(int id) const;

  // Returns the request id the start runs under, or 0 when nothing was asked
  // (no question, or another question still open). A question without options
  // is not shown: its requester gets a wrong verdict at once.
  int StartQuiz(const std::string& tag, int requestId = 0);
  QuestionPtr GetRandomQuestion(const std::string& tag) const;
  bool CheckAnswer(const QuestionPtr& question, const std::string& answerKey, int requestId = 0);

  const std::vector<QuestionPtr>& allQuestions() const { return allQuestions_; }
  const std::map<std::string, std::vector<QuestionPtr>>& questionsByTag() const {
    return questionsByTag_;
  }
  int openRequest() const { return openRequest_; }

 private:
  static inline engine::Ref<KnowledgeManager> instance_;
  static inline int lastRequestId_ = 0;
  std::vector<QuestionPtr> allQuestions_;
  std::map<std::string, std::vector<QuestionPtr>> questionsByTag_;
  int openRequest_ = 0;
  mutable std::set<std::string> warnedLanguages_;  // those without a question file
};

}  // namespace ViveradovUdiri::Core
