// The duck riddle: adding and removing ducks within 0..10 with the bubble
// sound, the check's three answers, "minCount" truncated and clamped, the
// riddle from level text, and the lesson played to its end.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/games/testing/GameBoard.h"
#include "game/lessons/core/LessonSceneFixture.h"
#include "game/lessons/games/DuckPuzzleGameController.h"

namespace MathGame::Games {
namespace {

using Core::LevelConfig;
constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// The game with its own engine run and an empty scene, already started when the constructor
// returns. Members are destroyed in reverse order, so the game goes first, while the harness it
// lives in still stands. A null level leaves the game on its defaults, which the tests below take
// as four ducks.
struct River {
  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
  DuckPuzzleGameController game;
  explicit River(const LevelConfig* level) {
    h.RegisterScene("River", 0, [](engine::Scene&) {});
    h.Launch();
    auto* root = engine::GameObject::Create("Root");
    game.Initialize(root->transform(), level);
    // The sounds are set before the level starts; the tests count plays by the last part of these
    // paths.
    game.SetSfxSuccess("MathGame/Common/Audio/answer_right");
    game.SetSfxFail("MathGame/Common/Audio/answer_wrong");
    game.StartLevel();
  }
  // True means only that the button took the click. It stays true when the game ignores the press,
  // as with BtnRemove on an empty river.
  bool Press(const char* button) {
    return input.ClickButton(std::string("MathGameCanvas/DuckPuzzle/") + button);
  }
  // A failed ASSERT leaves only this helper, not the calling test, which goes on with fewer ducks.
  void Add(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(Press("BtnAdd"));
  }
  engine::ui::Text* Guide() const {
    return engine::GameObject::Find("MathGameCanvas/DuckPuzzle/GuideText")
        ->GetComponent<engine::ui::Text>();
  }
};

using Testing::Plays;

LevelConfig MinCount(float m) {
  LevelConfig level;
  level.levelId = "ducks";
  level.paramsNumber = {{"minCount", m}};
  return level;
}

TEST(DuckPuzzle, TheCheckTellsTooFewTooManyAndTheRightNumber) {
  // The target is the default 4: three ducks are too few (red), five meet the riddle but are not
  // the least (yellow), and four complete it (green).
  struct Case {
    int ducks;
    const char* text;
    engine::Color color;
    bool completes;
  } cases[] = {
      {3, "数量不够哦，无法满足所有条件。\n再试试？", {1, 0, 0, 1}, false},
      {5, "虽然满足了条件，\n但是题目问的是“至少”有几只。\n能不能更少一点？", kYellow, false},
      {4, "回答正确！\n河里至少有4只小鸭。", {0, 1, 0, 1}, true},
  };
  for (const auto& c : cases) {
    // Each case needs a new River: both wrong cases expect exactly one fail sound, so the count
    // has to start afresh.
    River r(nullptr);
    EXPECT_EQ(r.Guide()->text(), r.game.PuzzleText());
    r.Add(c.ducks);
    ASSERT_TRUE(r.Press("BtnCheck"));
    EXPECT_EQ(r.Guide()->text(), c.text);
    EXPECT_EQ(r.Guide()->color(), c.color);
    EXPECT_EQ(r.game.IsCompleted(), c.completes);
    EXPECT_EQ(Plays(c.completes ? "answer_right" : "answer_wrong"), 1);
  }
}

TEST(DuckPuzzle, TheRiverHoldsZeroToTenDucksInACentredRowWithTheBubbleSound) {
  River r(nullptr);
  ASSERT_TRUE(r.Press("BtnRemove"));  // none to remove: silent
  EXPECT_EQ(Plays("bubble_success"), 0);
  r.Add(3);
  EXPECT_EQ(Plays("bubble_success"), 3);
  // Three ducks 100 apart and centred on the river stand at -100, 0 and 100.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(engine::ui::RectOf(engine::GameObject::Find("MathGameCanvas/DuckPuzzle/River/Duck_" +
                                                          std::to_string(i)))
                  ->anchoredPosition(),
              (engine::Vector2{100.0f * i - 100, 0}));
  // 3 + 8 presses make eleven, but the count stops at 10 and the refused press adds no sound.
  r.Add(8);  // the eleventh does nothing
  EXPECT_EQ(r.game.DuckCount(), 10);
  EXPECT_EQ(Plays("bubble_success"), 10);
  // Removing a duck sounds too, which makes 11 plays. The frame stepped before the lookup lets the
  // destroyed duck leave the scene; the last one added, Duck_9, is the one that goes.
  ASSERT_TRUE(r.Press("BtnRemove"));
  r.h.Step();
  EXPECT_EQ(r.game.DuckCount(), 9);
  EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/DuckPuzzle/River/Duck_9"), nullptr);
  EXPECT_EQ(Plays("bubble_success"), 11);
}

TEST(DuckPuzzle, MinCountIsTruncatedAndClampedSoItCanBeMetAtTheLimits) {
  // 2.9 gives 2, where rounding would give 3. 25 is held to 10 because the river takes no more,
  // and a negative number becomes 0.
  struct Case {
    float minCount;
    int target;
  } cases[] = {{2.9f, 2}, {10, 10}, {25, 10}, {0, 0}, {-3, 0}};
  for (const auto& c : cases) {
    // Declared before the River, so the level outlives the game that was given its address.
    const LevelConfig level = MinCount(c.minCount);
    River r(&level);
    EXPECT_EQ(r.game.TargetMinCount(), c.target) << c.minCount;
    // For target 0 nothing is pressed, and the check must accept the empty river.
    r.Add(c.target);
    ASSERT_TRUE(r.Press("BtnCheck"));
    EXPECT_TRUE(r.game.IsCompleted()) << c.minCount;
    EXPECT_EQ(r.Guide()->text(), "回答正确！\n河里至少有" + std::to_string(c.target) + "只小鸭。");
    // After the right check nothing changes.
    ASSERT_TRUE(r.Press("BtnAdd"));
    ASSERT_TRUE(r.Press("BtnRemove"));
    EXPECT_EQ(r.game.DuckCount(), c.target);
  }
}

TEST(DuckPuzzle, ALevelRiddleWithBackslashNBreaksItsLines) {
  LevelConfig level;
  // The literal holds a backslash and the letter n as two characters; the expected text has a real
  // line break in their place.
  level.paramsString = {{"guideText", "第一行\\n第二行"}};
  River r(&level);
  EXPECT_EQ(r.Guide()->text(), "第一行\n第二行");
  EXPECT_EQ(r.game.TargetMinCount(), 4);
}

TEST(DuckPuzzleLesson, TheLessonIsPlayedToItsEndByCountingOutTheDucks) {
  Core::LessonSceneFixture world;
  world.Launch();
  world.EnterLesson("lesson_19_duck_puzzle");
  auto& h = *world.h;
  engine::testing::InputDriver input(h);
  for (int level = 0; level < 2; ++level) {
    auto* manager = Core::LessonSceneFixture::Manager();
    ASSERT_EQ(manager->CurrentLevelIndex(), level);
    auto* game = dynamic_cast<DuckPuzzleGameController*>(manager->CurrentGame());
    ASSERT_NE(game, nullptr);
    const int m = game->TargetMinCount();
    // The loop runs m + 1 times, so m = 4 puts in five ducks. This needs m below 10: at the limit
    // the extra press is refused and the first check would already be right.
    for (int i = 0; i <= m; ++i) ASSERT_TRUE(input.ClickButton("MathGameCanvas/DuckPuzzle/BtnAdd"));
    ASSERT_TRUE(input.ClickButton("MathGameCanvas/DuckPuzzle/BtnCheck"));  // one too many
    EXPECT_FALSE(game->IsCompleted());
    ASSERT_TRUE(input.ClickButton("MathGameCanvas/DuckPuzzle/BtnRemove"));
    // The game is not asked anything after this press, since completing the level may let the
    // manager move on and free it.
    ASSERT_TRUE(input.ClickButton("MathGameCanvas/DuckPuzzle/BtnCheck"));
    h.Step(2);
  }
  EXPECT_TRUE(engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER")->activeInHierarchy());
}

}  // namespace
}  // namespace MathGame::Games
