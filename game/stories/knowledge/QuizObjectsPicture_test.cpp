// The castle's quiz objects as a child meets them in the knight levels, drawn
// offscreen in English and in Chinese: the second level's answer planks with
// their question and a wrong plank giving way, the fourth level's chest asking
// on the quiz panel and the panel's verdict, and the throwing stars' reload
// question. With QUIZ_SCREENSHOT_DIR set to a folder the pictures are saved in
// its en/ and ch/ folders (docs/quizzes).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/EngineFind.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "game/frame/text/LanguageManager.h"
#include "game/sidegames/platformer/KnightExtensions.h"
#include "game/sidegames/platformer/state/KnightWallet.h"
#include "game/sidegames/platformer/testing/ScriptedKnight.h"
#include "game/stories/knowledge/KnowledgeLevelObjects.h"
#include "game/stories/knowledge/KnowledgePlatformZone.h"
#include "game/stories/knowledge/KnowledgeShooter.h"
#include "game/stories/quiz/QuizUIController.h"

namespace ViveradovUdiri {
namespace {

namespace platformer = game::sidegames::platformer;
using game::frame::LanguageManager;
using game::sidegames::platformer::state::KnightWallet;

struct QuizLevel {
  explicit QuizLevel(int level) : s(level, RegisterKnowledgeLevelObjects) {}
  ~QuizLevel() {
    engine::Time::SetTimeScale(1);
    platformer::KnightExtensions::addShooter = nullptr;
    platformer::KnightExtensions::buildGameScene = nullptr;
  }
  bool RunTo(float x) {
    return s.h.RunUntil([&] {
      s.Play();
      return s.knight()->transform()->position().x > x;
    }, 20);
  }
  bool RunUntilAsked(UI::QuizUIController& panel) {
    return s.h.RunUntil([&] {
      s.Play();
      return panel.isAnswering();
    }, 20);
  }
  platformer::testing::KnightGameScene s;
};

class QuizObjectsPicture : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    kept_ = LanguageManager::chosenLanguage;
    LanguageManager::chosenLanguage = std::string("_") + GetParam();
    LanguageManager::RefreshTexts();
    engine::Screen::SetResolution(1280, 720);
  }
  void TearDown() override {
    LanguageManager::chosenLanguage = kept_;
    LanguageManager::RefreshTexts();
  }
  void Save(const char* name) {
    frontEnd.Present();
    const char* dir = std::getenv("QUIZ_SCREENSHOT_DIR");
    if (!dir) return;
    const auto folder = std::filesystem::path(dir) / GetParam();
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(frontEnd.SaveScreenshot((folder / name).string()));
  }
  engine::SdlFrontEnd frontEnd{{.window = false, .softwareRenderer = true}};

 private:
  std::string kept_;
};

TEST_P(QuizObjectsPicture, TheAnswerPlanksTheChestThePanelsVerdictAndTheReloadQuestion) {
  {
    QuizLevel l(1);
    if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
    auto* zone = engine::FindObjectOfType<Platforming::KnowledgePlatformZone>();
    ASSERT_NE(zone, nullptr) << "placed from the map";
    // As the question appears, before the knight reaches a plank.
    ASSERT_TRUE(l.s.h.RunUntil([&] {
      l.s.Play();
      return zone->puzzleActive;
    }, 20));
    l.s.h.Step(2);
    Save("answer-platform.png");
    Platforming::AnswerPlatform* wrong = nullptr;
    for (auto& p : zone->platforms)
      if (p->assignedOptionKey != zone->currentQuestion->CorrectAnswerKey) wrong = p.Get();
    ASSERT_NE(wrong, nullptr);
    zone->OnPlayerStepOnPlatform(wrong);
    l.s.h.Step(10);
    EXPECT_TRUE(wrong->isCollapsed);
    Save("answer-platform-wrong.png");
  }
  {
    QuizLevel l(3);
    auto* panel = engine::FindObjectOfType<UI::QuizUIController>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(l.RunUntilAsked(*panel)) << "the chest asks on the panel";
    l.s.h.Step(5);
    Save("chest.png");
    panel->OnOptionSelected(panel->currentQuestion()->CorrectAnswerKey);
    l.s.h.Step(3);
    EXPECT_FALSE(panel->feedbackText->text().empty());
    Save("trivia-verdict.png");
  }
  {
    QuizLevel l(1);
    auto* panel = engine::FindObjectOfType<UI::QuizUIController>();
    ASSERT_NE(panel, nullptr);
    l.s.h.RunFor(1.2);  // past the fade-in
    ASSERT_TRUE(l.RunTo(4));
    KnightWallet::AddStars(-KnightWallet::Stars());
    auto* shooter = dynamic_cast<Combat::KnowledgeShooter*>(
        l.s.knight()->GetComponent<engine::platformer::CharacterShoot>());
    ASSERT_NE(shooter, nullptr);
    shooter->ShootStart();  // the shoot button with no stars left
    l.s.h.Step(5);
    ASSERT_TRUE(panel->isAnswering()) << "the reload asks on the panel";
    Save("reload.png");
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, QuizObjectsPicture, ::testing::Values("en", "ch"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace ViveradovUdiri
