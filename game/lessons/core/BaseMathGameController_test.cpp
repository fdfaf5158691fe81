// The mini-game base: lesson progress, sounds, button styles and colours,
// and the shared sound and routine hosts.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/core/AudioFeedback.h"
#include "game/lessons/core/BaseMathGameController.h"
#include "game/lessons/core/CoroutineHost.h"
#include "game/lessons/core/LessonSceneFixture.h"
#include "game/lessons/ui/ProgressBar.h"
#include "game/lessons/ui/RuntimeUIFactory.h"

namespace MathGame::Core {
namespace {

// Opens the base's protected steps to the test.
struct Probe : BaseMathGameController {
  using BaseMathGameController::ApplyButtonStyle;
  using BaseMathGameController::CreateProgressBar;
  using BaseMathGameController::GetButtonStyleConfig;
  using BaseMathGameController::UpdateProgressDisplay;
  // The raw pointer is null until CreateProgressBar makes a bar, which a single-level lesson never
  // gets.
  UI::ProgressBar* Bar() const { return progressBar.Get(); }
  int Done() const { return progressDone; }
  bool Enabled() const { return progressEnabled; }
};

// Gives the inside of a JSON array, with a comma before each entry but the first: n = 2 yields
// {"levelId": "L0"},{"levelId": "L1"}.
std::string LevelsJson(int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += std::string(i ? "," : "") + R"({"levelId": "L)" + std::to_string(i) + "\"}";
  return s;
}

// A manager holding `levels` levels of a lesson with the given extra fields,
// at level `index`, without starting any game.
struct LessonAt {
  LessonSceneFixture world;
  MathGameManager* manager = nullptr;
  // `extra` is spliced in just before "levels", so a non-empty one must end with its own comma or
  // the JSON breaks.
  LessonAt(int levels, int index, const std::string& extra = "") {
    world.UseOwnContent();
    world.Write("Configs/lessons/l.json", R"({"id": "l", "gameType": "None", )" + extra +
                                              R"("levels": [)" + LevelsJson(levels) + "]}");
    world.h->RegisterScene("Plain", 5, [](engine::Scene&) {});
    world.Launch();
    world.h->LoadScene("Plain");
    manager = engine::GameObject::Create("Manager")->AddComponent<MathGameManager>();
    EXPECT_TRUE(manager->LoadLesson("l"));
    for (int i = 0; i < index; ++i) manager->NextLevel();  // "None" never starts: the index moves
  }
};

// The bar starts at the level's index in the lesson and then counts the steps this game adds, up
// to the number of levels.
TEST(BaseController, TheBarShowsTheLessonPositionAndAStepNeverMovesTheLevelIndex) {
  LessonAt lesson(3, 1);
  ASSERT_EQ(lesson.manager->CurrentLevelIndex(), 1);
  Probe game;
  LevelConfig level;
  game.Initialize(nullptr, &level);
  game.StartLevel();
  game.CreateProgressBar(UI::RuntimeUIFactory::EnsureCanvas()->transform());
  ASSERT_NE(game.Bar(), nullptr);
  EXPECT_EQ(game.Bar()->CurrentStep(), 1);
  game.UpdateProgressDisplay(1);
  EXPECT_EQ(game.Bar()->CurrentStep(), 2);
  // The game has counted one step, while the bar stands at 2 because it began at index 1.
  EXPECT_EQ(game.Done(), 1);
  // Five more steps would pass the end, so the bar stops at 3, the number of levels.
  game.UpdateProgressDisplay(5);
  EXPECT_EQ(game.Bar()->CurrentStep(), 3);
}

TEST(BaseController, ASingleLevelLessonHasNoBarAndTheLessonsSoundsWin) {
  LessonAt lesson(1, 0, R"("successAudio": "s/ok", "failAudio": "s/no", )");
  Probe game;
  // The level's sound is in place first, so finding s/ok later shows that the lesson's sound
  // replaces it and does not merely fill a gap.
  game.SetSfxSuccess("level/ok");
  game.StartLevel();
  EXPECT_FALSE(game.Enabled());
  // With progress disabled this leaves the bar null, and the update below has to cope with that.
  game.CreateProgressBar(UI::RuntimeUIFactory::EnsureCanvas()->transform());
  EXPECT_EQ(game.Bar(), nullptr);
  game.UpdateProgressDisplay(1);  // nothing to show
  EXPECT_EQ(game.SfxSuccess(), "s/ok");
  EXPECT_EQ(game.SfxFail(), "s/no");
}

// Each source supplies one part of the style: the level gives the colour, the lesson the
// "choiceButton" width, and the lesson's general "button" prefix the text size.
TEST(BaseController, LevelBeatsLessonBeatsTheGeneralButtonStyle) {
  LessonAt lesson(
      1, 0,
      R"("lessonParamsNumber": [{"key": "buttonTextSize", "value": 30.5}, {"key": "choiceButtonWidth", "value": 200}], )");
  LevelConfig level;
  level.paramsString = {{"choiceButtonColor", "#FF000080"}, {"choiceButtonSprite", "../outside"}};
  Probe game;
  game.Initialize(nullptr, &level);
  auto style = game.GetButtonStyleConfig("choiceButton");
  ASSERT_TRUE(style.BackgroundColor);
  EXPECT_EQ(style.BackgroundColor->r, 1.0f);
  // The last hex pair is the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(style.BackgroundColor->a, 0.502f, 0.001f);
  EXPECT_EQ(style.TextFixedSize, 30);  // 30.5 to the even 30, through the "button" style
  EXPECT_TRUE(style.HasCustomSize);
  // An empty prefix yields the general style: it has the lesson's text size, but the width meant
  // for "choiceButton" must not leak into it.
  EXPECT_EQ(game.GetButtonStyleConfig("").TextFixedSize, 30);
  EXPECT_FALSE(game.GetButtonStyleConfig("").HasCustomSize);

  auto* button =
      UI::RuntimeUIFactory::CreateButton("4", UI::RuntimeUIFactory::EnsureCanvas()->transform());
  Probe::ApplyButtonStyle(button, &style);
  // Only the width was configured, so the height keeps its default of 56.
  EXPECT_EQ(engine::ui::RectOf(button->gameObject())->sizeDelta(), (engine::Vector2{200, 56}));
  auto* label = button->GetComponentInChildren<engine::ui::Text>();
  // A fixed size turns best fit off, otherwise the label could be scaled away from 30.
  EXPECT_FALSE(label->resizeTextForBestFit());
  EXPECT_EQ(label->fontSize(), 30);
  EXPECT_FALSE(button->GetComponent<engine::ui::Image>()->hasSprite());  // the path was refused
  EXPECT_TRUE(
      lesson.world.h->LogContains("资源路径越界，已拒绝: ../outside", engine::LogLevel::Error));

  auto defaults = BaseMathGameController::ButtonStyleConfig::Default();
  auto* plain = UI::RuntimeUIFactory::CreateButton("5", button->transform()->parent());
  // With no fixed size the label keeps best fit, bounded by the default 22 and 34.
  Probe::ApplyButtonStyle(plain, &defaults);
  label = plain->GetComponentInChildren<engine::ui::Text>();
  EXPECT_TRUE(label->resizeTextForBestFit());
  EXPECT_EQ(label->resizeTextMinSize(), 22);
  EXPECT_EQ(label->resizeTextMaxSize(), 34);
}

// Decimal parts may be split by commas or semicolons. If none of them passes 1 they are read as 0
// to 1, so "1,1,1" is white; otherwise they are divided by 255 and clamped, so "2,-1,300" gives
// 2/255, 0 and 1. An alpha that is no number becomes 0, while a bad red, green or blue fails the
// parse.
TEST(BaseController, ColoursParseInHexOrDecimalOnEitherScale) {
  struct Case {
    const char* raw;
    bool ok;
    engine::Color color;
  } cases[] = {
      {"255,128,0", true, {1, 128 / 255.0f, 0, 1}},
      {" 0.5;0.5;0.5;x ", true, {0.5f, 0.5f, 0.5f, 0}},
      {"#00FF0080", true, {0, 1, 0, 128 / 255.0f}},
      {"#336699", true, {0.2f, 0.4f, 0.6f, 1}},
      {"1,1,1", true, {1, 1, 1, 1}},
      {"2,-1,300", true, {2 / 255.0f, 0, 1, 1}},
      {"#12345", false, {0, 0, 0, 0}},
      {"#GG0000", false, {0, 0, 0, 0}},
      {"1,1", false, {0, 0, 0, 0}},
      {"a,1,1", false, {0, 0, 0, 0}},
      {"", false, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Starting from 9 shows that a failed parse still writes the colour, setting all four parts to
    // 0.
    engine::Color got{9, 9, 9, 9};
    EXPECT_EQ(BaseMathGameController::TryParseColor(c.raw, got), c.ok) << c.raw;
    EXPECT_NEAR(got.r, c.color.r, 1e-3) << c.raw;
    EXPECT_NEAR(got.g, c.color.g, 1e-3) << c.raw;
    EXPECT_NEAR(got.b, c.color.b, 1e-3) << c.raw;
    EXPECT_NEAR(got.a, c.color.a, 1e-3) << c.raw;
  }
}

// A missing success or fail sound is logged as an error, while an empty guide path or a missing
// one-shot stays silent.
TEST(SharedHosts, SoundsReportOnlyMissingAnswersAndAnEmptyRoutineMakesNoHost) {
  engine::testing::Harness h;
  h.RegisterScene("Plain", 0, [](engine::Scene&) {});
  h.Launch();
  // Clears whatever the launch logged, so the emptiness check below sees the two sound calls
  // alone.
  engine::Log::Clear();
  AudioFeedback::PlayGuide("", 1);
  AudioFeedback::PlayOneShot("no/such", 1);
  EXPECT_TRUE(h.LogEntries().empty());
  AudioFeedback::PlaySuccess("no/such", 1);
  EXPECT_TRUE(h.LogContains("[AudioFeedback] 无法加载成功音效: no/such", engine::LogLevel::Error));
  AudioFeedback::PlayFail("no/such", 1);
  EXPECT_TRUE(h.LogContains("[AudioFeedback] 无法加载失败音效: no/such", engine::LogLevel::Error));

  // The empty routine must be refused before the host is looked up, or the object searched for
  // next would exist.
  EXPECT_FALSE(CoroutineHost::StartRoutine(engine::Routine()).has_value());
  EXPECT_EQ(engine::GameObject::Find("MathGame_CoroutineHost"), nullptr);
  auto steps = std::make_shared<int>(0);
  // The counter is a parameter, not a capture, because a coroutine keeps its parameters in its own
  // frame, while captures live in the lambda and can be gone by the time it resumes.
  auto body = [](std::shared_ptr<int> count) -> engine::Routine {
    ++*count;
    co_await engine::NextFrame{};
    ++*count;
  };
  EXPECT_TRUE(CoroutineHost::StartRoutine(body(steps)).has_value());
  h.Step(2);
  // One count comes before the wait and one after it, so 2 proves that the host resumed the
  // routine.
  EXPECT_EQ(*steps, 2);
  EXPECT_NE(engine::GameObject::Find("MathGame_CoroutineHost"), nullptr);
}

}  // namespace
}  // namespace MathGame::Core
