// Counting pictures 1 to 5, telling zero to three capsules, and the sphere
// row: counts clamped from level data, right and wrong taps, and the three
// lessons played to their end as a child would.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/lessons/games/testing/GameBoard.h"
#include "game/lessons/core/LessonSceneFixture.h"
#include "game/lessons/games/DecomposeComposeGameController.h"
#include "game/lessons/games/RecognizeNumbers1to5GameController.h"
#include "game/lessons/games/RecognizeZeroGameController.h"

namespace MathGame::Games {
namespace {

using Core::LevelConfig;

// The lesson's right and wrong sounds, as a lesson manager would set them.
template <class Game>
struct Board : Testing::GameBoard<Game> {
  explicit Board(const LevelConfig& level)
      : Testing::GameBoard<Game>(level, [](Game& game) {
          // Decided at compile time, so that a game without the sound fields can use this board
          // too; a plain `if` would still need the setters to exist.
          if constexpr (std::is_base_of_v<Core::ILessonSoundFields, Game>) {
            game.SetSfxSuccess("MathGame/Common/Audio/answer_right");
            game.SetSfxFail("MathGame/Common/Audio/answer_wrong");
          }
        }) {}
};

// NAN stands for a level that lacks the key, which lets a test reach the game's default.
LevelConfig Level(const char* key, float value) {
  LevelConfig level;
  level.levelId = "recognize";
  if (!std::isnan(value)) level.paramsNumber = {{key, value}};
  return level;
}

using Testing::Plays;

TEST(Recognize1to5, TheCountIsRoundedAndClampedAndOnlyItsButtonIsRight) {
  // A missing count gives 3, and anything outside 1..5 goes to the nearer end. Halves go to the
  // even number: 2.5 becomes 2 and 3.5 becomes 4.
  struct Case {
    float count;
    int pictures;
  } cases[] = {{NAN, 3}, {0, 1}, {-4, 1}, {7, 5}, {2.5f, 2}, {3.5f, 4}};
  for (const auto& c : cases) {
    Board<RecognizeNumbers1to5GameController> b(Level("count", c.count));
    EXPECT_EQ(b.Children("Item_"), c.pictures) << c.count;
    // Every pair is compared once, ten pairs for five pictures. Centres at least 0.9 apart keep
    // the scattered pictures countable.
    for (int i = 0; i < c.pictures; ++i)
      for (int j = 0; j < i; ++j) {
        const auto p = b.root->transform()->Find("Item_" + std::to_string(i))->localPosition();
        const auto q = b.root->transform()->Find("Item_" + std::to_string(j))->localPosition();
        EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 0.9f);
      }
    // The next number up is wrong, except after 5, where there is no sixth button and 1 is used.
    const int wrong = c.pictures == 5 ? 1 : c.pictures + 1;
    ASSERT_TRUE(b.input.ClickButton("MathGameCanvas/NumButtons/Button_" + std::to_string(wrong)));
    // The wrong tap must leave the level open, or the right tap after it would be ignored.
    EXPECT_FALSE(b.game.IsCompleted());
    ASSERT_TRUE(b.input.ClickButton("MathGameCanvas/NumButtons/Button_" + std::to_string(c.pictures)));
    EXPECT_TRUE(b.game.IsCompleted());
    EXPECT_TRUE(b.h.LogContains("[Recognize1to5] 完成，交由 MathGameManager 弹出 WinLosePopUp"));
  }
}

TEST(RecognizeZero, ARightTapCompletesAndAWrongOneKeepsTheChoicesWithTheFailSound) {
  Board<RecognizeZeroGameController> zero(Level("count", NAN));
  // Without a count the game asks for zero, so the board is empty and button 0 is the answer.
  EXPECT_EQ(zero.Children("Capsule"), 0);
  ASSERT_TRUE(zero.input.ClickButton("MathGameCanvas/PickZero/Button_2"));
  EXPECT_FALSE(zero.game.IsCompleted());
  EXPECT_EQ(Plays("answer_wrong"), 1);
  // A frame passes first, so a panel destroyed by the wrong tap would be gone before the next
  // click.
  zero.h.Step();
  // The choices stay for another try.
  ASSERT_TRUE(zero.input.ClickButton("MathGameCanvas/PickZero/Button_0"));
  EXPECT_TRUE(zero.game.IsCompleted());
  EXPECT_EQ(Plays("answer_right"), 1);
  // The right tap destroys the panel, which can no longer be found once a frame has run.
  zero.h.Step();
  EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/PickZero"), nullptr);

  // Counts outside 0..3 are clamped, so one button is always right.
  struct Case {
    float count;
    int capsules;
  } cases[] = {{2, 2}, {7, 3}, {-2, 0}, {2.5f, 2}};
  // The button named after the clamped count has to complete the level: 7 shows three capsules and
  // is answered with 3, and -2 shows none and is answered with 0.
  for (const auto& c : cases) {
    Board<RecognizeZeroGameController> b(Level("count", c.count));
    EXPECT_EQ(b.Children("Capsule"), c.capsules) << c.count;
    ASSERT_TRUE(
        b.input.ClickButton("MathGameCanvas/PickZero/Button_" + std::to_string(c.capsules)));
    EXPECT_TRUE(b.game.IsCompleted()) << c.count;
    // Dispose must clear everything the level put under root; the children are counted after a
    // frame, when the destroyed objects have left.
    b.game.Dispose();
    b.h.Step();
    EXPECT_EQ(b.root->transform()->childCount(), 0);
  }
}

TEST(DecomposeCompose, TheSpheresStandInARowAndTheLevelCompletesAtOnce) {
  // A missing number gives two spheres and a negative one none. The huge value shows that level
  // data cannot ask for more than kMaxSpheres.
  struct Case {
    float num;
    int spheres;
  } cases[] = {
      {NAN, 2}, {5, 5}, {0, 0}, {-3, 0}, {1e9f, DecomposeComposeGameController::kMaxSpheres}};
  for (const auto& c : cases) {
    Board<DecomposeComposeGameController> b(Level("num", c.num));
    EXPECT_EQ(b.Children("Sphere"), c.spheres) << c.num;
    // No tap is made: starting the level completes it, even with an empty row.
    EXPECT_TRUE(b.game.IsCompleted());
    // The place and collider radius are checked on the second sphere, so the empty rows are passed
    // over.
    if (c.spheres > 1) {
      auto* second = b.root->transform()->children()[1];
      EXPECT_EQ(second->localPosition(), (engine::Vector3{-1.2f, 1.2f, 0}));
      EXPECT_FLOAT_EQ(second->GetComponent<engine::SphereCollider>()->radius, 0.5f);
    }
  }
}

// Enters the lesson and, level by level, hands `play` the current game. A
// right tap lets the manager move on (and free the game) within the tap.
template <class Game>
void PlayLesson(const char* lessonId, int levels,
                const std::function<void(Game&, engine::testing::InputDriver&)>& play) {
  Core::LessonSceneFixture world;
  world.Launch();
  world.EnterLesson(lessonId);
  auto& h = *world.h;
  engine::testing::InputDriver input(h);
  // `levels` has to equal the lesson's own number of levels, since the winning popup is expected
  // straight after the last one.
  for (int level = 0; level < levels; ++level) {
    // Manager and game are looked up anew for each level, because a pointer from the level before
    // may no longer be valid.
    auto* manager = Core::LessonSceneFixture::Manager();
    ASSERT_EQ(manager->CurrentLevelIndex(), level);
    auto* game = dynamic_cast<Game*>(manager->CurrentGame());
    ASSERT_NE(game, nullptr);
    play(*game, input);
    // The frames give the manager time to bring up the next level, whose index is asserted at the
    // top of the loop.
    h.Step(2);
  }
  h.Step(2);
  EXPECT_TRUE(engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER")->activeInHierarchy());
}

TEST(RecognitionLessons, TheNumbersLessonIsPlayedByTappingTheCount) {
  PlayLesson<RecognizeNumbers1to5GameController>(
      "lesson_15_numbers_1to5", 3, [](auto& game, auto& input) {
        // Copied before any tap, as the right one may free the game.
        const int n = game.AnswerCount();
        EXPECT_EQ(static_cast<int>(engine::GameObject::Find("MathGameManager/MathGameRoot")
                                       ->transform()
                                       ->children()
                                       .size()),
                  n + 1);  // the pictures and the background
        // The remainder picks a wrong button that exists: 3 gives 4, and 5 wraps round to 1.
        ASSERT_TRUE(input.ClickButton("MathGameCanvas/NumButtons/Button_" + std::to_string(n % 5 + 1)));
        EXPECT_FALSE(game.IsCompleted());
        // Has to stay the last step, since `game` may be gone when the click returns.
        ASSERT_TRUE(input.ClickButton("MathGameCanvas/NumButtons/Button_" + std::to_string(n)));
      });
}

TEST(RecognitionLessons, TheZeroLessonIsPlayedByTappingTheNumberOfCapsules) {
  PlayLesson<RecognizeZeroGameController>("lesson_16_zero", 3, [](auto& game, auto& input) {
    // With buttons 0 to 3 the wrong choice is the next one up, and 3 wraps round to 0.
    ASSERT_TRUE(input.ClickButton("MathGameCanvas/PickZero/Button_" +
                                  std::to_string((game.Count() + 1) % 4)));
    EXPECT_FALSE(game.IsCompleted());
    // The count is read while the button's name is put together, so before the tap that may free
    // the game.
    ASSERT_TRUE(
        input.ClickButton("MathGameCanvas/PickZero/Button_" + std::to_string(game.Count())));
  });
}

TEST(RecognitionLessons, TheSphereLessonRunsThroughOnItsOwn) {
  // The level is already complete when it is handed over; the manager moves on in the frames
  // PlayLesson steps afterwards.
  PlayLesson<DecomposeComposeGameController>(
      "lesson_17_compose", 2, [](auto& game, auto&) { EXPECT_TRUE(game.IsCompleted()); });
}

}  // namespace
}  // namespace MathGame::Games
