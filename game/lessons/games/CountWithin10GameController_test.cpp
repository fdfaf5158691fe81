// The counting game: its board and buttons from level parameters, and the
// counting lesson played to its end by tapping as a child would.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/core/LessonSceneFixture.h"
#include "game/lessons/games/CountWithin10GameController.h"

namespace MathGame::Games {
namespace {

using Core::LevelConfig;

// Launches an engine with one empty scene, then starts a real game under a bare Root object, with
// no lesson or manager around it. The game is declared after the harness, so it is destroyed
// first, while the engine still exists. The level is usually a temporary that ends once the
// constructor has returned, which is why Initialize and StartLevel both run in here.
struct Board {
  engine::testing::Harness h;
  engine::GameObject* root = nullptr;
  CountWithin10GameController game;
  Board(const LevelConfig& level) {
    h.RegisterScene("Board", 0, [](engine::Scene&) {});
    h.Launch();
    root = engine::GameObject::Create("Root");
    game.Initialize(root->transform(), &level);
    game.StartLevel();
  }
  // Looks only at direct children of the root whose names start with "Item_", so the grid cells,
  // which hang one level deeper under CountWithin10_Grid, are not counted as pictures.
  std::vector<engine::Vector3> Items() const {
    std::vector<engine::Vector3> out;
    for (int i = 0; i < root->transform()->childCount(); ++i)
      if (auto* c = root->transform()->GetChild(i); c->gameObject()->name().starts_with("Item_"))
        out.push_back(c->localPosition());
    return out;
  }
};

// Takes floats because number parameters are stored that way, which lets a test pass 2.5 or NaN as
// a count.
LevelConfig Level(float count, float span, std::vector<Core::BoolPair> flags = {},
                  std::vector<Core::StringPair> texts = {}) {
  LevelConfig level;
  level.paramsNumber = {{"count", count}, {"optionSpan", span}};
  level.paramsBool = std::move(flags);
  level.paramsString = std::move(texts);
  return level;
}

TEST(CountWithin10Board, CountsAndSpansAreRoundedAndClampedAndTheButtonsFollowTheSpan) {
  // The window starts at the count minus half the span: 5 with span 5 starts at 5 - 2 = 3 and
  // gives 3 to 7. It is cut at 10, so 10 offers only 8, 9, 10, and it never starts below 0. A span
  // of 1 acts as 3 and a span of 9 as 6. The count 2.5 becomes 2, so a half is not simply rounded
  // up.
  struct Case {
    float count, span;
    int answer;
    std::vector<int> offered;  // sorted
  } cases[] = {
      {0, 5, 0, {0, 1, 2, 3, 4}},  {12, 5, 10, {8, 9, 10}}, {2.5f, 5, 2, {0, 1, 2, 3, 4}},
      {-3, 5, 0, {0, 1, 2, 3, 4}}, {5, 1, 5, {4, 5, 6}},    {5, 9, 5, {2, 3, 4, 5, 6, 7}},
      {5, 5, 5, {3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases) {
    Board board(Level(c.count, c.span));
    EXPECT_EQ(board.game.AnswerCount(), c.answer) << c.count;
    EXPECT_EQ(static_cast<int>(board.Items().size()), c.answer);
    // Sorted on a copy, so the case checks which numbers are offered and leaves their button order
    // open.
    std::vector<int> offered = board.game.OfferedNumbers();
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, c.offered) << c.count << " " << c.span;
  }
  // Only three numbers are left of the span of five, yet the buttons keep the 140 spacing of a
  // full row from -280 to 280 and fill its first three places instead of being centred. A set is
  // compared, so any number may stand at any of those places.
  Board top(Level(10, 5));
  std::set<float> xs;
  for (int n : {8, 9, 10})
    xs.insert(engine::ui::RectOf(engine::GameObject::Find("Choices/Button_" + std::to_string(n)))
                  ->anchoredPosition()
                  .x);
  EXPECT_EQ(xs, (std::set<float>{-280, -140, 0}));
}

TEST(CountWithin10Board, ACountOutsideTheGamesRangeIsClampedWithAWarning) {
  Board board(Level(12, 5));
  EXPECT_EQ(board.game.AnswerCount(), 10);
  EXPECT_TRUE(board.h.LogContains("[CountWithin10] count = 12", engine::LogLevel::Warning));
  // NaN compares false with both bounds, so clamping alone could not repair it; the expected 5 is
  // a fallback value, not a limit of the range.
  Board nan(Level(NAN, 5));
  EXPECT_EQ(nan.game.AnswerCount(), 5);
}

TEST(CountWithin10Board, ScatteredItemsKeepTheirDistanceInsideTheBoard) {
  Board board(Level(10, 5));
  auto items = board.Items();
  ASSERT_EQ(items.size(), 10u);
  for (auto p : items) {
    EXPECT_GE(p.x, -3.2f);
    EXPECT_LE(p.x, 3.2f);
    EXPECT_GE(p.y, 0.2f);
    EXPECT_LE(p.y, 2.6f);
  }
  // Compares each pair once, 45 pairs for ten items. The distance is between centres, whatever the
  // size of the pictures.
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = i + 1; j < items.size(); ++j)
      EXPECT_GE(engine::Vector3::Distance(items[i], items[j]), 0.9f) << i << " " << j;
}

TEST(CountWithin10Board, GridsTakeTheDefaultCellsOrTheLevelsOwnAndExtraItemsShareTheLastCell) {
  Board full(Level(10, 5, {{"useGridLayout", true}}));
  ASSERT_EQ(full.game.GridPositions().size(), 10u);
  auto items = full.Items();
  // Ten different positions for ten items prove that no default cell is used twice. Exact float
  // comparison works here because items are put on the cell coordinates without any random offset.
  std::set<std::pair<float, float>> cells;
  for (auto p : items) cells.insert({p.x, p.y});
  EXPECT_EQ(cells.size(), 10u);  // each default cell once
  EXPECT_EQ(items[0], (engine::Vector3{-2.4f, 1.8f, 0}));
  EXPECT_NE(engine::GameObject::Find("Root/CountWithin10_Grid/GridCell_9"), nullptr);

  // Giving positions is enough to switch the grid on, without the useGridLayout flag. The text
  // mixes a comma, a blank and a line break as separators and yields (-1,0), (0,0) and (1.5,0.5),
  // while "bad" is dropped. Items 0 to 2 take one cell each, and items 3 and 4 join item 2 on the
  // last.
  Board three(Level(5, 5, {}, {{"gridPositions", "-1,0; 0 0\n1.5,0.5;bad"}}));
  items = three.Items();
  ASSERT_EQ(three.game.GridPositions().size(), 3u);
  for (int i : {2, 3, 4}) EXPECT_EQ(items[i], (engine::Vector3{1.5f, 0.5f, 0})) << i;
}

TEST(CountWithin10Board, TheLevelsPanelsGoWithItsGame) {
  Board board(Level(3, 5));
  ASSERT_NE(engine::GameObject::Find("MathGameCanvas/Guide"), nullptr);
  ASSERT_NE(engine::GameObject::Find("MathGameCanvas/Choices"), nullptr);
  board.game.Dispose();
  // Destroyed objects are looked for only after a frame has passed, so the test does not require
  // them to vanish inside Dispose itself.
  board.h.Step();
  EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/Guide"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/Choices"), nullptr);
  EXPECT_EQ(board.root->transform()->childCount(), 0);
}

TEST(CountWithin10Board,
     TheLevelsGridAndTheLessonsSoundsWinAndTheLessonFillsWhatTheLevelLeavesOut) {
  // Precedence differs by setting: the level's grid positions and grid picture beat the lesson's,
  // but the lesson's success sound beats the level's. The content is written before Launch so that
  // the lesson is there to be entered.
  Core::LessonSceneFixture world;
  world.UseOwnContent();
  world.Write("cells/lesson.sprite.json", R"({"type": "sprite", "width": 50, "height": 50})");
  world.Write("cells/level.sprite.json", R"({"type": "sprite", "width": 80, "height": 80})");
  world.Write("Configs/lessons/grid.json", R"({
    "id": "grid", "gameType": "CountWithin10", "successAudio": "lesson/ok",
    "gridPositions": "0,0;1,1", "gridSprite": "cells/lesson", "gridSpriteScale": 2,
    "levels": [
      {"levelId": "own", "paramsString": [{"key": "gridPositions", "value": "5,5"},
                                          {"key": "successAudio", "value": "level/ok"},
                                          {"key": "failAudio", "value": "level/no"}]},
      {"levelId": "inherits", "paramsString": [{"key": "gridSprite", "value": "cells/level"}]}
    ]})");
  world.Launch();
  world.EnterLesson("grid");
  auto* manager = Core::LessonSceneFixture::Manager();
  auto* game = dynamic_cast<CountWithin10GameController*>(manager->CurrentGame());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GridPositions(), (std::vector<engine::Vector2>{{5, 5}}));
  EXPECT_EQ(game->SfxSuccess(), "lesson/ok");
  EXPECT_EQ(game->SfxFail(), "level/no");  // the lesson names none
  ASSERT_TRUE(manager->NextLevel());
  // Fetched again so that the checks read the second level's game. That level has no positions of
  // its own and takes the lesson's two.
  game = dynamic_cast<CountWithin10GameController*>(manager->CurrentGame());
  EXPECT_EQ(game->GridPositions(), (std::vector<engine::Vector2>{{0, 0}, {1, 1}}));
  auto* cell = engine::GameObject::Find("MathGameRoot/CountWithin10_Grid/GridCell_1");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetComponent<engine::SpriteRenderer>()->sprite->rect.width,
            80);  // the level's picture
  // A cell picture named by the content is drawn untinted.
  EXPECT_EQ(cell->GetComponent<engine::SpriteRenderer>()->color, engine::Color::white());
}

// Matches part of the clip name among the plays recorded since the last ClearPlays, so callers
// must clear the record before a sound can count as new.
bool Played(const engine::testing::Harness&, const std::string& clipPart) {
  for (const auto& play : engine::Engine::Current().Service<engine::AudioSystem>().plays())
    if (play.clip.find(clipPart) != std::string::npos) return true;
  return false;
}

TEST(CountWithin10Lesson, TheCountingLessonIsPlayedToItsEndByTappingTheNumbers) {
  Core::LessonSceneFixture world;
  world.Launch();
  world.EnterLesson("lesson_02_count");
  auto& h = *world.h;
  engine::testing::InputDriver input(h);
  auto& audio = engine::Engine::Current().Service<engine::AudioSystem>();
  const int expectedCounts[] = {3, 5, 7};
  for (int level = 0; level < 3; ++level) {
    Core::MathGameManager* manager = Core::LessonSceneFixture::Manager();
    ASSERT_EQ(manager->CurrentLevelIndex(), level);
    auto* game = dynamic_cast<CountWithin10GameController*>(manager->CurrentGame());
    ASSERT_NE(game, nullptr);
    const int count = game->AnswerCount();
    ASSERT_EQ(count, expectedCounts[level]);  // as many pictures as the child sees
    EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/Guide/ProgressBar/Label")
                  ->GetComponent<engine::ui::Text>()
                  ->text(),
              std::to_string(level) + "/3");

    // Any offered number other than the count will do: the first one, or the last when the first
    // is the count itself.
    const int wrong = count == game->OfferedNumbers().front() ? game->OfferedNumbers().back()
                                                              : game->OfferedNumbers().front();
    // Without this, sounds of the previous level would satisfy the checks below.
    audio.ClearPlays();
    ASSERT_TRUE(input.ClickButton("MathGameCanvas/Choices/Button_" + std::to_string(wrong)));
    engine::Transform* root = engine::GameObject::Find("MathGameManager/MathGameRoot")->transform();
    // The shake moves the board in a later frame than the tap, so one step is needed before the
    // offset can be seen.
    h.Step();
    EXPECT_NE(root->localPosition().x, 0.0f);  // the board shakes
    EXPECT_TRUE(Played(h, "answer_wrong"));
    EXPECT_FALSE(game->IsCompleted());
    // Outlasts the shake, after which the board must be back at exactly zero; an offset left
    // behind would add up over several wrong taps.
    h.RunFor(0.3);
    EXPECT_EQ(root->localPosition(), engine::Vector3::zero());

    ASSERT_TRUE(input.ClickButton("MathGameCanvas/Choices/Button_" + std::to_string(count)));
    EXPECT_TRUE(Played(h, "answer_right"));
    // Gives the manager frames to notice the completed level and move on, since the next round
    // expects the following level index at once.
    h.Step(2);
  }
  EXPECT_TRUE(Played(h, "success_pop"));
  EXPECT_TRUE(engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER")->activeInHierarchy());
  EXPECT_TRUE(h.LogContains("[CountWithin10] 完成，交由 MathGameManager 弹出 WinLosePopUp"));
}

}  // namespace
}  // namespace MathGame::Games
