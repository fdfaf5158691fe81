// A change of language while the castle's quiz is open, with the shipped
// question files: the panel says its question, options and verdict again in
// the new language, and the answer planks their question and options.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/frame/text/LanguageManager.h"
#include "game/sidegames/platformer/KnightExtensions.h"
#include "game/sidegames/platformer/testing/KnightRules.h"
#include "game/stories/knowledge/KnowledgeLevelObjects.h"
#include "game/stories/knowledge/KnowledgePlatformZone.h"
#include "game/stories/quiz/QuizUIController.h"

namespace ViveradovUdiri {
namespace {

using game::frame::LanguageManager;
using game::sidegames::platformer::KnightExtensions;

struct Said {
  const char* language;
  const char* file;
  const char* right;  // the verdict before the explanation
};
constexpr Said kEnglish{"_en", "Configs/knowledge_db_en", "Right! "};
constexpr Said kChinese{"_ch", "Configs/knowledge_db", "回答正确! "};

void Choose(const char* language) {
  LanguageManager::chosenLanguage = language;
  LanguageManager::RefreshTexts();
}

const Model::KnowledgeQuestion& InFile(const char* file, int id) {
  static std::map<std::string, std::vector<Core::QuestionPtr>> files;
  auto& qs = files[file];
  if (qs.empty()) qs = Core::KnowledgeConfigLoader::LoadQuestions(file);
  for (const auto& q : qs)
    if (q->Id == id) return *q;
  ADD_FAILURE() << "no question " << id << " in " << file;
  return *qs.front();
}

// The panel's texts are those of the question `id` in `said`'s file.
void ExpectPanelSays(const UI::QuizUIController& panel, int id, const Said& said) {
  const auto& q = InFile(said.file, id);
  EXPECT_EQ(panel.titleText->text(), q.Title) << said.language;
  EXPECT_EQ(panel.questionText->text(), q.Text) << said.language;
  for (const auto& [key, text] : q.Options) {
    auto* option = panel.optionsContainer->Find("Option_" + key);
    ASSERT_NE(option, nullptr) << key;
    EXPECT_EQ(option->gameObject()->GetComponentInChildren<engine::ui::Text>(true)->text(),
              key + ". " + text)
        << said.language;
  }
}

TEST(KnowledgeLanguageChange, TheOpenPanelSaysItsQuestionAgain) {
  const std::string kept = LanguageManager::chosenLanguage;
  // Opened in one language, answered after a change to the other.
  for (auto [first, then] : {std::pair{kEnglish, kChinese}, std::pair{kChinese, kEnglish}}) {
    Choose(first.language);
    RegisterKnowledgeLevelObjects();
    {
      game::sidegames::platformer::testing::KnightRules s;
      BuildKnowledgeServices();
      s.h.Step();
      auto* panel = engine::FindObjectOfType<UI::QuizUIController>();
      ASSERT_NE(panel, nullptr);
      for (const char* tag : {"math", "general"}) {
        ASSERT_NE(Core::KnowledgeManager::Instance()->StartQuiz(tag), 0);
        s.h.Step();
        ASSERT_TRUE(panel->isAnswering());
        const int id = panel->currentQuestion()->Id;
        ExpectPanelSays(*panel, id, first);

        Choose(then.language);
        ExpectPanelSays(*panel, id, then);
        panel->OnOptionSelected(panel->currentQuestion()->CorrectAnswerKey);
        EXPECT_EQ(panel->feedbackText->text(), then.right + InFile(then.file, id).Explanation);
        Choose(first.language);  // the verdict showing is said again too
        EXPECT_EQ(panel->feedbackText->text(), first.right + InFile(first.file, id).Explanation);
        s.h.Step(100);  // closed after 1.5 s of real time
        EXPECT_FALSE(panel->panelRoot->activeSelf());
      }
      engine::Time::SetTimeScale(1);
    }
    KnightExtensions::addShooter = nullptr;
    KnightExtensions::buildGameScene = nullptr;
  }
  Choose(kept.c_str());
}

// The answer planks say their question again; a plank that gave way stays down.
TEST(KnowledgeLanguageChange, TheAnswerPlanksSayTheirQuestionAgain) {
  const std::string kept = LanguageManager::chosenLanguage;
  Choose(kChinese.language);
  RegisterKnowledgeLevelObjects();
  {
    game::sidegames::platformer::testing::KnightRules s;
    BuildKnowledgeServices();
    engine::GameObject* obj = engine::Templates::Instantiate(kPlatformZoneTemplate);
    obj->transform()->SetPosition({3, 0, 0});
    s.h.Step();
    auto* zone = obj->GetComponent<Platforming::KnowledgePlatformZone>();
    zone->quizTag = "general";
    zone->StartPuzzle();
    ASSERT_TRUE(zone->puzzleActive);
    const int id = zone->currentQuestion->Id;
    Platforming::AnswerPlatform* first = zone->platforms[0].Get();
    const bool firstWrong = first->assignedOptionKey != zone->currentQuestion->CorrectAnswerKey;
    if (firstWrong) zone->OnPlayerStepOnPlatform(first);
    for (const Said& said : {kEnglish, kChinese}) {
      Choose(said.language);
      const auto& q = InFile(said.file, id);
      EXPECT_EQ(zone->questionDisplay->text, q.Text) << said.language;
      for (std::size_t i = 0; i < q.Options.size(); ++i)
        EXPECT_EQ(zone->platforms[i]->optionDisplay->text,
                  q.Options[i].first + ". " + q.Options[i].second)
            << said.language;
      EXPECT_EQ(first->isCollapsed, firstWrong);
    }
  }
  KnightExtensions::addShooter = nullptr;
  KnightExtensions::buildGameScene = nullptr;
  Choose(kept.c_str());
}

}  // namespace
}  // namespace ViveradovUdiri
