// The bars and the plates: lengths from the "units" text, the right bar or
// plate (every bar of an equal best length counts), the button labels, and
// both lessons played to their end by tapping as a child would.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/lessons/core/LessonSceneFixture.h"
#include "game/lessons/games/testing/GameBoard.h"
#include "game/lessons/games/CompareHeightLengthGameController.h"
#include "game/lessons/games/CompareSizeQuantityGameController.h"

namespace MathGame::Games {
namespace {

using Core::LevelConfig;

template <class Game>
using Board = Testing::GameBoard<Game>;

// Both clips are added to every level, so a test can count right and wrong answers by the sounds
// played.
LevelConfig Level(std::vector<Core::StringPair> strings,
                  std::vector<Core::FloatPair> numbers = {}) {
  LevelConfig level;
  level.levelId = "compare";
  strings.push_back({"successAudio", "MathGame/Common/Audio/answer_right"});
  strings.push_back({"failAudio", "MathGame/Common/Audio/answer_wrong"});
  level.paramsString = std::move(strings);
  level.paramsNumber = std::move(numbers);
  return level;
}

using Testing::Plays;

TEST(CompareHeightLength, UnitsAreParsedClampedAndFallBackWhenNothingParses) {
  // Semicolons, commas and bars all separate, and blanks around a number are ignored. In " 0 ;
  // 20;word;;" the 0 is raised to 1, the 20 cut to 12, and the word and the empty parts dropped.
  // The fallback 3, 5, 2 appears only if no number is left; a lone 5 stays a single bar.
  struct Case {
    std::string text;
    std::vector<int> lengths;
  } cases[] = {
      {"3;6;4", {3, 6, 4}},        {"7,2|9;4 , 1|8", {7, 2, 9, 4, 1, 8}},
      {" 0 ; 20;word;;", {1, 12}}, {"", {3, 5, 2}},
      {"a|b", {3, 5, 2}},          {"5", {5}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareHeightLengthGameController::ParseUnits(c.text), c.lengths) << c.text;
}

TEST(CompareHeightLength, TheRightBarIsTheLongestOrShortestOfTheFirstFiveAndTiesAllCount) {
  using G = CompareHeightLengthGameController;
  // Indices count from zero, and the flag asks for the shortest bar instead of the longest.
  EXPECT_EQ(G::RightIndices({3, 6, 4}, false), (std::vector<int>{1}));
  EXPECT_EQ(G::RightIndices({3, 6, 4}, true), (std::vector<int>{0}));
  EXPECT_EQ(G::RightIndices({7, 2, 9, 4, 1, 8}, false), (std::vector<int>{2}));  // 8 is 6th
  // The sixth length, 0, would be the shortest, but only the first five take part, so the 1 at
  // index 4 wins.
  EXPECT_EQ(G::RightIndices({7, 2, 9, 4, 1, 0}, true), (std::vector<int>{4}));
  EXPECT_EQ(G::RightIndices({5, 5, 2}, false), (std::vector<int>{0, 1}));
  EXPECT_EQ(G::RightIndices({2, 5, 2}, true), (std::vector<int>{0, 2}));
}

TEST(CompareHeightLength, TheBoardHasOneBarAndButtonPerLengthAndAnswersByTheTappedBar) {
  // Six lengths are given with mixed separators, and only five become bars.
  Board<CompareHeightLengthGameController> six(Level({{"units", "7;2|9,4;1;8"}}));
  EXPECT_EQ(six.Children("Bar_"), 5);
  EXPECT_FALSE(six.Tap("选第6条最长"));  // no sixth bar, no sixth button
  // Tap reports whether there was a button to press, not whether the answer was right. Bar 1 has
  // length 7 and the longest has 9, so the round stays open.
  EXPECT_TRUE(six.Tap("选第1条最长"));
  EXPECT_FALSE(six.game.IsCompleted());
  // Exactly one fail sound: the tap on the absent sixth button played none.
  EXPECT_EQ(Plays("answer_wrong"), 1);
  EXPECT_TRUE(six.Tap("选第3条最长"));
  EXPECT_TRUE(six.game.IsCompleted());
  EXPECT_TRUE(
      six.h.LogContains("[CompareHeightLength] 完成，交由 MathGameManager 弹出 WinLosePopUp"));

  // Equal longest bars: either one is right.
  for (const char* label : {"选第1条最短", "选第2条最短"}) {
    // Each label gets its own board, since the first right answer already completes a round. The
    // bar of length 5 is tapped first to show that a wrong answer is still refused when two others
    // tie.
    Board<CompareHeightLengthGameController> tie(
        Level({{"units", "2;2;5"}, {"compareTarget", "shortest"}}));
    EXPECT_TRUE(tie.Tap("选第3条最短"));
    EXPECT_FALSE(tie.game.IsCompleted());
    EXPECT_TRUE(tie.Tap(label));
    EXPECT_TRUE(tie.game.IsCompleted()) << label;
  }
  // Bars start on one left edge and are as long as their units.
  Board<CompareHeightLengthGameController> bars(Level({{"units", "3;6"}}));
  // The width comes to about 17.78 and one unit to about 1.42, so bars of 3 and 6 units are about
  // 4.27 and 8.53 long.
  const float w = 10 * 16.0f / 9, u = 0.08f * w;
  for (int i = 0; i < 2; ++i) {
    auto* bar = bars.root->transform()->Find("Bar_" + std::to_string(i + 1));
    const float len = (i == 0 ? 3 : 6) * u;
    // A bar is placed by its centre, so half its length is taken off to get the left edge, about
    // -7.47 for both. The centres themselves differ, at about -5.33 and -3.2.
    EXPECT_NEAR(bar->localPosition().x - len / 2, -0.42f * w, 1e-4f);
    EXPECT_NEAR(bar->localPosition().y, 1.6f - 0.8f * i, 1e-5f);
  }
}

TEST(CompareSizeQuantity, ThePlateCountIsRoundedAndClampedAndTheBiggestOrSmallestIsRight) {
  // The count is rounded half to even and kept within 2 to 5: 2.5 gives 2, 3.5 gives 4, 9 gives 5,
  // and both 1 and -3 give 2.
  struct Case {
    float plates;
    int expected;
  } cases[] = {{1, 2}, {2.5f, 2}, {3.5f, 4}, {9, 5}, {-3, 2}};
  for (const auto& c : cases) {
    Board<CompareSizeQuantityGameController> b(Level({}, {{"plates", c.plates}}));
    EXPECT_EQ(b.game.Plates(), c.expected) << c.plates;
    EXPECT_EQ(b.Children("Plate_"), c.expected);
  }
  for (const char* target : {"max", "min"}) {
    for (std::uint32_t seed : {1u, 7u, 42u}) {
      engine::Random::InitState(seed);
      Board<CompareSizeQuantityGameController> b(Level({{"target", target}}, {{"plates", 4}}));
      const int right = b.game.RightIndex();
      // A negative index would name no plate, so the test stops before looking one up.
      ASSERT_GE(right, 0);
      // The index counts from zero but the plate names from one, hence the added 1.
      const float rightScale =
          b.root->transform()->Find("Plate_" + std::to_string(right + 1))->localScale().x;
      for (int i = 0; i < 4; ++i) {
        const float s = b.root->transform()->Find("Plate_" + std::to_string(i + 1))->localScale().x;
        // Default range 0.6..1 of the full height 3.5 (no picture).
        EXPECT_GE(s, 0.6f * 3.5f - 1e-4f);
        EXPECT_LE(s, 3.5f + 1e-4f);
        // The sizes are compared with the right plate's own instead of fixed numbers. That plate
        // is also compared with itself, so equality has to pass.
        if (std::string(target) == "max")
          EXPECT_LE(s, rightScale);
        else
          EXPECT_GE(s, rightScale);
      }
      const std::string word = std::string(target) == "max" ? "个最大" : "个最小";
      // The next plate, wrapping round: if the right index is 3, the wrong one is 0.
      const int wrong = (right + 1) % 4;
      EXPECT_TRUE(b.Tap("选第" + std::to_string(wrong + 1) + word));
      EXPECT_FALSE(b.game.IsCompleted());
      EXPECT_TRUE(b.Tap("选第" + std::to_string(right + 1) + word));
      EXPECT_TRUE(b.game.IsCompleted());
    }
  }
}

// Each level: a wrong tap (the board shakes), then the right one. The
// guide panel and the game's own choice panel hang on the canvas in the
// order the game builds them.
template <class Game>
void PlayLesson(const char* lessonId, int levels, const std::string& choicePanel,
                bool choiceBeforeGuide,
                const std::function<std::pair<std::string, std::string>(Game&)>& answers,
                const char* completionLine) {
  Core::LessonSceneFixture world;
  world.Launch();
  world.EnterLesson(lessonId);
  auto& h = *world.h;
  engine::testing::InputDriver input(h);
  for (int level = 0; level < levels; ++level) {
    auto* manager = Core::LessonSceneFixture::Manager();
    ASSERT_EQ(manager->CurrentLevelIndex(), level);
    // The cast gives null if the lesson opened a different game, and the assert below then stops
    // the run.
    auto* game = dynamic_cast<Game*>(manager->CurrentGame());
    ASSERT_NE(game, nullptr);
    auto* guide = engine::GameObject::Find("MathGameCanvas/Guide");
    auto* choice = engine::GameObject::Find("MathGameCanvas/" + choicePanel);
    ASSERT_TRUE(guide && choice);
    // The panel built first has the lower sibling index; the bar lesson expects its choice panel
    // first, the plate lesson expects the guide first.
    EXPECT_EQ(choice->transform()->GetSiblingIndex() < guide->transform()->GetSiblingIndex(),
              choiceBeforeGuide);
    // The answers are worked out anew for each level from its current controller, as full button
    // labels.
    const auto [wrong, right] = answers(*game);
    ASSERT_TRUE(input.ClickButton("MathGameCanvas/" + choicePanel + "/Button_" + wrong));
    // One frame is enough to see the board off its resting place, while the shake is still going
    // on.
    h.Step();
    EXPECT_NE(
        engine::GameObject::Find("MathGameManager/MathGameRoot")->transform()->localPosition().x,
        0.0f);
    EXPECT_FALSE(game->IsCompleted());
    // This lets the shake run out before the right button is clicked.
    h.RunFor(0.3);
    ASSERT_TRUE(input.ClickButton("MathGameCanvas/" + choicePanel + "/Button_" + right));
    // The next turn of the loop expects the following level to be current after these two frames.
    h.Step(2);
  }
  EXPECT_TRUE(h.LogContains(completionLine));
  EXPECT_TRUE(engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER")->activeInHierarchy());
}

TEST(CompareBarsAndPlatesLessons, TheBarLessonIsPlayedToItsEnd) {
  PlayLesson<CompareHeightLengthGameController>(
      "lesson_13_longer_shorter", 3, "PickLength", true,
      [](CompareHeightLengthGameController& g) {
        const int right = g.RightAnswers().front();
        // The first button's label tells whether this level asks for the shortest or the longest
        // bar, as a failed lookup converts to false.
        const bool shortest = engine::GameObject::Find("MathGameCanvas/PickLength/Button_选第1条最短");
        const std::string word = shortest ? "条最短" : "条最长";
        // Bar 0 serves as the wrong answer unless it is right, and then bar 1 does. The lesson's
        // levels must therefore not let those two tie for the best length.
        const int wrong = right == 0 ? 1 : 0;
        return std::pair{"选第" + std::to_string(wrong + 1) + word,
                         "选第" + std::to_string(right + 1) + word};
      },
      "[CompareHeightLength] 完成，交由 MathGameManager 弹出 WinLosePopUp");
}

TEST(CompareBarsAndPlatesLessons, ThePlateLessonIsPlayedToItsEnd) {
  PlayLesson<CompareSizeQuantityGameController>(
      "lesson_14_bigger_smaller", 2, "PickMaxMin", false,
      [](CompareSizeQuantityGameController& g) {
        const int right = g.RightIndex();
        const bool smallest = engine::GameObject::Find("MathGameCanvas/PickMaxMin/Button_选第1个最小");
        const std::string word = smallest ? "个最小" : "个最大";
        // The plate count varies by level, so the wrap uses the live count. With at least two
        // plates the result always differs from the right one: of three plates with index 2 right,
        // index 0 is tapped.
        const int wrong = (right + 1) % g.Plates();
        return std::pair{"选第" + std::to_string(wrong + 1) + word,
                         "选第" + std::to_string(right + 1) + word};
      },
      "[CompareSizeQuantity] 完成，交由 MathGameManager 弹出 WinLosePopUp");
}

}  // namespace
}  // namespace MathGame::Games
