// The race and the balance: their boards from level parameters, the answer
// rules, and both lessons played to their end by tapping as a child would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/text/LanguageManager.h"
#include "game/testing/LabelOverflow.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/core/LessonSceneFixture.h"
#include "game/lessons/games/testing/GameBoard.h"
#include "game/lessons/games/CompareFasterSlowerGameController.h"
#include "game/lessons/games/CompareHeavierLighterGameController.h"

namespace MathGame::Games {
namespace {

using Core::LevelConfig;

template <class Game>
using Board = Testing::GameBoard<Game>;

// Leaves every parameter that isn't passed in to the controller's default, and names no pictures.
// The id "compare" is what the warning test looks for, and the two sounds let Plays tell right
// answers from wrong ones.
LevelConfig Level(std::vector<Core::FloatPair> numbers, std::vector<Core::BoolPair> flags = {}) {
  LevelConfig level;
  level.levelId = "compare";
  level.paramsNumber = std::move(numbers);
  level.paramsBool = std::move(flags);
  level.paramsString = {{"successAudio", "MathGame/Common/Audio/answer_right"},
                        {"failAudio", "MathGame/Common/Audio/answer_wrong"}};
  return level;
}

using Testing::Plays;

using Race = Board<CompareFasterSlowerGameController>;
using Balance = Board<CompareHeavierLighterGameController>;

// Both runners stop at the finish line, in view, the faster first and not
// before a child has had time to watch the race.
TEST(CompareFasterSlower, WithTheDefaultsTheRightRunnerIsFasterAndReachesTheLineFirst) {
  // The default speeds 2 and 3 over the 7.5 units from -4 to 3.5 are scaled by 7.5 / (4 * 3) =
  // 0.625, so the right runner should arrive after about 4 seconds and the left one after about 6.
  // The 600 frames have to cover both.
  Race race(Level({}));
  EXPECT_EQ(race.At("Runner_Left"), (engine::Vector3{-4, -0.8f, 0}));
  EXPECT_EQ(race.At("Runner_Right"), (engine::Vector3{-4, -1.6f, 0}));
  const float line = 3.5f;  // the default finish line, inside the view
  // -1 marks a runner that has not arrived yet, so only its first frame at the line is recorded.
  double rightAt = -1, leftAt = -1, t = 0;
  for (int frame = 0; frame < 600; ++frame) {
    // No lesson manager drives this board, so the test calls Tick itself before each step.
    race.game.Tick();
    race.h.Step();
    t += engine::Time::deltaTime();
    if (rightAt < 0 && race.At("Runner_Right").x >= line - 1e-4f) rightAt = t;
    if (leftAt < 0 && race.At("Runner_Left").x >= line - 1e-4f) leftAt = t;
  }
  ASSERT_GE(rightAt, 0);
  ASSERT_GE(leftAt, 0);
  EXPECT_LT(rightAt, leftAt);
  EXPECT_GE(rightAt, CompareFasterSlowerGameController::kMinRaceSeconds - 0.1);
  EXPECT_NEAR(race.At("Runner_Right").x, line, 1e-4f);  // waits at the line
  EXPECT_NEAR(race.At("Runner_Left").x, line, 1e-4f);

  EXPECT_TRUE(race.Tap(CompareFasterSlowerGameController::LeftLabel));
  EXPECT_FALSE(race.game.IsCompleted());
  EXPECT_EQ(Plays("answer_wrong"), 1);
  EXPECT_TRUE(race.Tap(CompareFasterSlowerGameController::RightLabel));
  EXPECT_TRUE(race.game.IsCompleted());
  EXPECT_TRUE(
      race.h.LogContains("[CompareFasterSlower] 完成，交由 MathGameManager 弹出 WinLosePopUp"));
  // Taps after the answer count for nothing.
  EXPECT_TRUE(race.Tap(CompareFasterSlowerGameController::RightLabel));
  // Tap still returns true, as the button is there to be tapped; that OnPick ignored it shows in
  // the sound counts, which stay at one each.
  EXPECT_TRUE(race.Tap(CompareFasterSlowerGameController::LeftLabel));
  EXPECT_EQ(Plays("answer_right"), 1);
  EXPECT_EQ(Plays("answer_wrong"), 1);
}

TEST(CompareFasterSlower, ABackgroundThatLoadsNothingIsTheFallbackPicture) {
  LevelConfig level = Level({});
  // The name must match no picture: the test is about a path that is given but loads nothing,
  // which StartLevel answers with the fallback sprite.
  level.paramsString.push_back({"bgSprite", "MathGame/NoSuchPicture"});
  Race race(level);
  auto* bg = race.root->transform()->Find("BG");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite,
            PickOneGameController::FallbackSprite());
}

// Both lengths are raised to 0.1 seconds, which rounds up to 1 on the label, and 0.2 seconds of
// running is enough to end them. The speeds are the defaults, so the same button is the right
// answer before and after the lock opens, and only the lock makes the difference.
TEST(CompareFasterSlower, ACountdownLocksTheChoicesAndOneOfZeroOrLessLastsATenthShowingOne) {
  for (float seconds : {0.0f, -2.0f}) {
    Race race(Level({{"countdownSeconds", seconds}}, {{"countdownEnabled", true}}));
    auto* label = engine::GameObject::Find("MathGameCanvas/Countdown")
                      ->GetComponentInChildren<engine::ui::Text>();
    EXPECT_EQ(label->text(), "1");
    EXPECT_FALSE(race.game.ChoicesEnabled());
    race.Tap(CompareFasterSlowerGameController::RightLabel);  // too early: not counted
    EXPECT_FALSE(race.game.IsCompleted());
    // No lesson manager here: the game's own routine host runs the countdown.
    race.h.RunFor(0.2);
    EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/Countdown"), nullptr);
    EXPECT_TRUE(race.game.ChoicesEnabled());
    race.Tap(CompareFasterSlowerGameController::RightLabel);
    EXPECT_TRUE(race.game.IsCompleted()) << seconds;
  }
  // 2.5 seconds start as 3; after one second 1.5 are left, which rounds up to 2.
  Race three(Level({{"countdownSeconds", 2.5f}}, {{"countdownEnabled", true}}));
  three.h.RunFor(1.0);
  EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/Countdown")
                ->GetComponentInChildren<engine::ui::Text>()
                ->text(),
            "2");
  three.game.Dispose();  // the level goes mid-countdown: the routine ends quietly
  // Longer than the 1.5 seconds that were left, so the routine gets past the moment at which it
  // would have unlocked the choices.
  three.h.RunFor(2.0);
  EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/Countdown"), nullptr);
}

TEST(CompareGames, EqualSpeedsOrWeightsAcceptEitherAnswerWithAWarningNamingTheLevel) {
  Race race(Level({{"leftSpeed", 2}, {"rightSpeed", 2}}));
  // The level's id follows the tag directly, so this one text checks both.
  EXPECT_TRUE(race.h.LogContains("[CompareFasterSlower] compare", engine::LogLevel::Warning));
  race.Tap(CompareFasterSlowerGameController::LeftLabel);
  EXPECT_TRUE(race.game.IsCompleted());
  Balance balance(Level({{"leftWeight", 0}, {"rightWeight", -2}}));  // both raised to 0.1
  EXPECT_TRUE(balance.h.LogContains("[CompareHeavierLighter] compare", engine::LogLevel::Warning));
  balance.Tap(CompareHeavierLighterGameController::RightLabel);
  EXPECT_TRUE(balance.game.IsCompleted());
}

TEST(CompareHeavierLighter, WeightsGiveTheObjectSizesAndTheHeavierPlateHangsLower) {
  // NAN in the first three columns means that the parameter is left out and the default applies; a
  // null answer marks a tie, where no taps are tried. The sizes follow 0.45 + 0.25 * min(weight,
  // 1): a weight of 0.5 gives 0.575, and 3 gives 0.7 like every weight from 1 up.
  struct Case {
    float left, right, tilt;
    float leftWeight, rightWeight, leftSize, rightSize;
    const char* rightAnswer;
  } cases[] = {
      {NAN, NAN, NAN, 1, 1.4f, 0.7f, 0.7f, CompareHeavierLighterGameController::RightLabel},
      {0, -2, NAN, 0.1f, 0.1f, 0.475f, 0.475f, nullptr},
      {3, 0.5f, 0.12f, 3, 0.5f, 0.7f, 0.575f, CompareHeavierLighterGameController::LeftLabel},
      {0.1f, 9, 0.12f, 0.1f, 9, 0.475f, 0.7f, CompareHeavierLighterGameController::RightLabel},
  };
  for (const auto& c : cases) {
    std::vector<Core::FloatPair> numbers;
    if (!std::isnan(c.left)) numbers = {{"leftWeight", c.left}, {"rightWeight", c.right}};
    if (!std::isnan(c.tilt)) numbers.push_back({"tiltFactor", c.tilt});
    Balance b(Level(numbers));
    EXPECT_FLOAT_EQ(b.game.LeftWeight(), c.leftWeight);
    EXPECT_FLOAT_EQ(b.game.RightWeight(), c.rightWeight);
    // Repeats the controller's own sum. Weights 3 and 0.5 give -2.5 * 0.12 = -0.3, which is within
    // the limits; 0.1 and 9 give 1.068, which is cut to 0.35.
    const float d = std::clamp(
        (c.rightWeight - c.leftWeight) * (std::isnan(c.tilt) ? 0.12f : c.tilt), -0.35f, 0.35f);
    // Both plates start at 0.55 and move by the same amount in opposite directions.
    EXPECT_NEAR(b.At("Plate_Left").y, 0.55f + d, 1e-5f);
    EXPECT_NEAR(b.At("Plate_Right").y, 0.55f - d, 1e-5f);
    if (c.rightWeight > c.leftWeight) EXPECT_LT(b.At("Plate_Right").y, b.At("Plate_Left").y);
    if (c.leftWeight > c.rightWeight) EXPECT_LT(b.At("Plate_Left").y, b.At("Plate_Right").y);
    // Fallback pictures are 2 pixels (0.02 units) tall.
    EXPECT_NEAR(b.root->transform()->Find("Plate_Left/Obj_Left")->localScale().y * 0.02f,
                c.leftSize, 1e-4f);
    // The sizes are in the plate's own space, so the plate's scale of 0.8 does not enter.
    EXPECT_NEAR(b.root->transform()->Find("Plate_Right/Obj_Right")->localScale().y * 0.02f,
                c.rightSize, 1e-4f);
    if (!c.rightAnswer) continue;
    const bool leftRight =
        std::string(c.rightAnswer) == CompareHeavierLighterGameController::LeftLabel;
    b.Tap(leftRight ? CompareHeavierLighterGameController::RightLabel
                    : CompareHeavierLighterGameController::LeftLabel);
    EXPECT_FALSE(b.game.IsCompleted());
    b.Tap(c.rightAnswer);
    EXPECT_TRUE(b.game.IsCompleted());
  }
  Balance defaults(Level({}));
  // (1.4 - 1) * 0.12 from the default weights and factor.
  EXPECT_NEAR(defaults.game.Tilt(), 0.048f, 1e-5f);
}

// Taps the wrong button (the board shakes), then the right one, per level.
// Levels listed in `countdownLevels` must ignore a right tap at their start.
void PlayByTapping(const char* lessonId,
                   const std::vector<std::pair<std::string, std::string>>& answers,
                   const char* completionLine, std::vector<std::size_t> countdownLevels = {}) {
  // Each entry of answers holds the right label first and the wrong one second, with one entry per
  // level in playing order.
  Core::LessonSceneFixture world;
  world.Launch();
  world.EnterLesson(lessonId);
  auto& h = *world.h;
  engine::testing::InputDriver input(h);
  for (std::size_t level = 0; level < answers.size(); ++level) {
    auto* manager = Core::LessonSceneFixture::Manager();
    // The right tap of the round before must have moved the manager on to this level; otherwise
    // the labels below would be meant for another board.
    ASSERT_EQ(manager->CurrentLevelIndex(), static_cast<int>(level));
    // The bar counts finished levels, so it reads 0/3 on the first of three.
    EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/GuideAndChoice/ProgressBar/Label")
                  ->GetComponent<engine::ui::Text>()
                  ->text(),
              std::to_string(level) + "/" + std::to_string(answers.size()));
    if (std::find(countdownLevels.begin(), countdownLevels.end(), level) != countdownLevels.end()) {
      ASSERT_NE(engine::GameObject::Find("MathGameCanvas/Countdown"), nullptr);
      // The click itself succeeds, because the lock is in OnPick and not in the button; what
      // matters is that the level stays open.
      ASSERT_TRUE(input.ClickButton("MathGameCanvas/Choice/Button_" + answers[level].first));
      EXPECT_FALSE(manager->CurrentGame()->IsCompleted()) << "locked by the countdown";
    }
    h.RunFor(3.5);  // any countdown is over; the runners are on their way
    // The balance has no runner, so the check is skipped there. From the start at -4, passing -3
    // takes more than a unit of movement.
    if (auto* runner = engine::GameObject::Find("MathGameManager/MathGameRoot/Runner_Right"))
      EXPECT_GT(runner->transform()->localPosition().x, -3.0f);  // stepped by the manager
    ASSERT_TRUE(input.ClickButton("MathGameCanvas/Choice/Button_" + answers[level].second));
    auto* root = engine::GameObject::Find("MathGameManager/MathGameRoot")->transform();
    // One step is enough for the shake to have moved the root off 0, while the level is still
    // open.
    h.Step();
    EXPECT_NE(root->localPosition().x, 0.0f) << level;
    EXPECT_FALSE(manager->CurrentGame()->IsCompleted());
    h.RunFor(0.3);
    ASSERT_TRUE(input.ClickButton("MathGameCanvas/Choice/Button_" + answers[level].first));
    // Two steps for the manager to put up the next level, or the result after the last one.
    h.Step(2);
  }
  EXPECT_TRUE(h.LogContains(completionLine));
  // The scene's result popup shows the win.
  EXPECT_TRUE(engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER")->activeInHierarchy());
}

// The runners wait behind the opening door; the buttons name their lanes.
TEST(CompareLessons, TheRaceStartsOnceTheDoorIsOpenAndItsButtonsNameTheLanes) {
  Core::LessonSceneFixture world;
  world.Launch();
  world.EnterLesson("lesson_04_faster");
  auto& h = *world.h;
  h.Step();
  auto* door = game::frame::LoadingDoor::Instance();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->isOpening());
  auto x = [](const char* runner) {
    return engine::GameObject::Find(std::string("MathGameManager/MathGameRoot/") + runner)
        ->transform()
        ->localPosition()
        .x;
  };
  // The door is still opening, and Tick returns early during that time, so both runners must stand
  // exactly on kStartX.
  h.RunFor(0.5);
  EXPECT_FLOAT_EQ(x("Runner_Left"), -4);
  EXPECT_FLOAT_EQ(x("Runner_Right"), -4);
  // Gives up after 3 seconds, so a door that doesn't finish fails the test instead of hanging it.
  ASSERT_TRUE(h.RunUntil([&] { return !door->isOpening(); }, 3));
  h.RunFor(0.5);
  EXPECT_GT(x("Runner_Left"), -4);
  EXPECT_GT(x("Runner_Right"), x("Runner_Left"));  // the lower lane's runner is faster here
  // The button's object name keeps the Chinese label in every language, while its Text child shows
  // the translation.
  auto caption = [](const char* label) {
    return engine::GameObject::Find(std::string("MathGameCanvas/Choice/Button_") + label + "/Text")
        ->GetComponent<engine::ui::Text>()
        ->text();
  };
  EXPECT_EQ(caption(CompareFasterSlowerGameController::LeftLabel), "Top is faster");
  EXPECT_EQ(caption(CompareFasterSlowerGameController::RightLabel), "Bottom is faster");
  // The caption says top for the left runner, so its lane has to be the higher one: -0.8 against
  // -1.6 in CreateScene.
  EXPECT_GT(engine::GameObject::Find("MathGameManager/MathGameRoot/Runner_Left")->transform()->position().y,
            engine::GameObject::Find("MathGameManager/MathGameRoot/Runner_Right")->transform()->position().y);
}

// The answer buttons' rounded frame is drawn 9 px in from each edge; the
// text keeps clear of it in every language, long English captions too.
TEST(CompareLessons, TheRaceAnswersStayInsideTheirButtonsFrames) {
  // 9 px of frame and 3 of air on both sides take 24 px off the width and the height left to the
  // text.
  constexpr float kFrame = 9, kAir = 3;
  for (const char* language : {"_en", "_ch"}) {
    // Set before the launch, so that the lesson builds its texts in this language.
    game::frame::LanguageManager::chosenLanguage = language;
    Core::LessonSceneFixture world;
    world.Launch();
    world.EnterLesson("lesson_04_faster");
    world.h->Step(2);
    for (const char* label : {CompareFasterSlowerGameController::LeftLabel,
                              CompareFasterSlowerGameController::RightLabel}) {
      auto* button = engine::GameObject::Find(std::string("MathGameCanvas/Choice/Button_") + label);
      ASSERT_NE(button, nullptr) << label;
      const engine::Rect box = engine::ui::RectOf(button)->rect();
      auto* text = button->GetComponentInChildren<engine::ui::Text>();
      const engine::Vector2 size = text->Layout().size;
      EXPECT_LE(size.x, box.width - 2 * (kFrame + kAir)) << language << " " << text->text();
      EXPECT_LE(size.y, box.height - 2 * (kFrame + kAir)) << language << " " << text->text();
      for (const auto& o : game::testing::MeasureLabels())
        if (o.path.find("Choice") != std::string::npos) ADD_FAILURE() << o.Describe();
    }
  }
  // chosenLanguage is static and outlives the test, so it goes back to English, which the caption
  // checks in this suite expect.
  game::frame::LanguageManager::chosenLanguage = "_en";
}

// Each answer button shows what it names beside its text: the race's the
// animal of its lane, the bars' and the plates' the bar or plate of its
// number. The text keeps to the right of the picture and fits, in both
// languages.
TEST(CompareLessons, TheAnswerButtonsCarryThePictureTheyNameBesideTheirText) {
  // buttonToBoard is filled for the race, whose objects carry no number; with an empty list the
  // button's position gives the name of its object.
  struct Case {
    const char* lesson;
    const char* panel;
    std::vector<std::pair<std::string, std::string>> buttonToBoard;
  };
  const std::string l = CompareFasterSlowerGameController::LeftLabel;
  const std::string r = CompareFasterSlowerGameController::RightLabel;
  const std::vector<Case> cases = {
      {"lesson_11_faster_slower", "Choice", {{l, "Runner_Left"}, {r, "Runner_Right"}}},
      {"lesson_13_longer_shorter", "PickLength", {}},
      {"lesson_14_bigger_smaller", "PickMaxMin", {}},
  };
  for (const char* language : {"_en", "_ch"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.lesson) + " " + language);
      game::frame::LanguageManager::chosenLanguage = language;
      Core::LessonSceneFixture world;
      world.Launch();
      world.EnterLesson(c.lesson);
      world.h->Step(2);
      auto* panel = engine::GameObject::Find(std::string("MathGameCanvas/") + c.panel);
      ASSERT_NE(panel, nullptr);
      const int n = panel->transform()->childCount();
      ASSERT_GE(n, 2);
      for (int i = 0; i < n; ++i) {
        engine::GameObject* button = panel->transform()->GetChild(i)->gameObject();
        // Bars and plates are named by their number, left to right.
        std::string board = (std::string(c.panel) == "PickLength" ? "Bar_" : "Plate_") +
                            std::to_string(i + 1);
        // The race's buttons are matched by name and overwrite the numbered guess, which fits no
        // object on its board.
        for (const auto& [name, object] : c.buttonToBoard)
          if (button->name() == "Button_" + name) board = object;
        auto* shown = engine::GameObject::Find("MathGameManager/MathGameRoot/" + board);
        ASSERT_NE(shown, nullptr) << board;
        auto* picture = button->transform()->Find("Picture");
        ASSERT_NE(picture, nullptr) << button->name();
        auto* image = picture->gameObject()->GetComponent<engine::ui::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite(), shown->GetComponent<engine::SpriteRenderer>()->sprite)
            << button->name();
        auto* pictureRect = engine::ui::RectOf(picture->gameObject());
        auto* textRect = engine::ui::RectOf(button->transform()->Find("Text")->gameObject());
        // anchoredPosition is taken as the picture's centre, so half the width is added to reach
        // its right edge, which must not pass the text's left edge.
        EXPECT_LE(pictureRect->anchoredPosition().x + pictureRect->sizeDelta().x / 2,
                  textRect->offsetMin().x)
            << button->name();
      }
      for (const auto& o : game::testing::MeasureLabels())
        if (o.path.find(c.panel) != std::string::npos) ADD_FAILURE() << o.Describe();
    }
  }
  game::frame::LanguageManager::chosenLanguage = "_en";
}

TEST(CompareLessons, TheRaceLessonIsPlayedToItsEndByTappingTheFasterRunner) {
  const std::string l = CompareFasterSlowerGameController::LeftLabel;
  const std::string r = CompareFasterSlowerGameController::RightLabel;
  // The faster side changes from level to level: lower, upper, lower. Levels 1 and 2, counted from
  // 0, begin with a countdown.
  PlayByTapping("lesson_11_faster_slower", {{r, l}, {l, r}, {r, l}},
                "[CompareFasterSlower] 完成，交由 MathGameManager 弹出 WinLosePopUp", {1, 2});
}

TEST(CompareLessons, TheBalanceLessonIsPlayedToItsEndByTappingTheHeavierSide) {
  const std::string l = CompareHeavierLighterGameController::LeftLabel;
  const std::string r = CompareHeavierLighterGameController::RightLabel;
  // The heavier side goes right, left, right, and no level here is listed as starting locked.
  PlayByTapping("lesson_12_heavier_lighter", {{r, l}, {l, r}, {r, l}},
                "[CompareHeavierLighter] 完成，交由 MathGameManager 弹出 WinLosePopUp");
}

}  // namespace
}  // namespace MathGame::Games
