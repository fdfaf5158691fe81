// The castle's quiz in the chosen language: the shipped question files, one
// per language (Chinese the default), ask the same questions with the same
// answers, and the database follows a change of language.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/frame/text/LanguageManager.h"
#include "game/stories/quiz/KnowledgeManager.h"

namespace ViveradovUdiri::Core {
namespace {

using game::frame::LanguageManager;

struct Quiz {
  engine::testing::Harness h;
  Quiz() {
    h.RegisterScene("Quiz", 0, [](engine::Scene&) {
      engine::GameObject::Create("KnowledgeManager")->AddComponent<KnowledgeManager>();
    });
    h.Launch();
  }
  ~Quiz() { LanguageManager::chosenLanguage = "_en"; }
  static const std::vector<QuestionPtr>& Questions() {
    return KnowledgeManager::Instance()->allQuestions();
  }
};

TEST(KnowledgeLanguage, EachLanguageAsksTheSameQuestionsInItsOwnWords) {
  LanguageManager::chosenLanguage = "_ch";
  Quiz s;
  const std::vector<QuestionPtr> chinese = Quiz::Questions();
  ASSERT_FALSE(chinese.empty());
  EXPECT_EQ(chinese.front()->Title, "数学题");
  LanguageManager::chosenLanguage = "_en";
  LanguageManager::LanguageChanged.Invoke();
  const std::vector<QuestionPtr>& english = Quiz::Questions();
  ASSERT_EQ(english.size(), chinese.size());
  for (std::size_t i = 0; i < english.size(); ++i) {
    SCOPED_TRACE(english[i]->Text);
    EXPECT_EQ(english[i]->Id, chinese[i]->Id);
    EXPECT_EQ(english[i]->CorrectAnswerKey, chinese[i]->CorrectAnswerKey);
    EXPECT_EQ(english[i]->Tags, chinese[i]->Tags);
    ASSERT_EQ(english[i]->Options.size(), chinese[i]->Options.size());
    for (std::size_t o = 0; o < english[i]->Options.size(); ++o)
      EXPECT_EQ(english[i]->Options[o].first, chinese[i]->Options[o].first);
    // Nothing of the English file is written in Chinese.
    for (const std::string& text : {english[i]->Title, english[i]->Text, english[i]->Explanation})
      for (unsigned char c : text) EXPECT_LT(c, 0x80) << text;
  }
  // A language without a file of its own reads the English one.
  LanguageManager::chosenLanguage = "_de";
  LanguageManager::LanguageChanged.Invoke();
  EXPECT_EQ(Quiz::Questions().front()->Title, "Maths");
}

}  // namespace
}  // namespace ViveradovUdiri::Core
