// The dot-click board: counts and placement from level data, targets that
// fly to the basket and blink out, the counter and the spoken number, the
// distractor's punch and shake, completion after the last target, and the
// lesson played to its end by tapping as a child would.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/lessons/core/JsonLoader.h"
#include "game/lessons/core/LessonSceneFixture.h"
#include "game/lessons/games/DotClickCountGameController.h"
#include "game/lessons/games/DotClickItem.h"
#include "game/lessons/games/testing/GameBoard.h"

namespace MathGame::Games {
namespace {

using Core::LevelConfig;

// One board per test, built from a level and stepped once, so that taps can hit the items as soon
// as the constructor returns. The helpers read the live scene rather than the controller's own
// records, which lets a test compare the two.
struct Board : Testing::GameBoard<DotClickCountGameController> {
  explicit Board(const LevelConfig& level) : GameBoard(level) {
    h.Step();  // the colliders take their places in the physics world
  }
  // Goes through the root's children in order and keeps the items of the asked kind. Children
  // without a DotClickItem, such as the grid layout, are passed over.
  std::vector<DotClickItem*> Items(bool targets) const {
    std::vector<DotClickItem*> out;
    for (auto* child : root->transform()->children())
      if (auto* item = child->GetComponent<DotClickItem>(); item && item->IsTarget() == targets)
        out.push_back(item);
    return out;
  }
  using GameBoard::Tap;
  // Goes through the input driver by the item's path, so the press takes the same way as a
  // player's and does not call OnClicked code directly. Declaring this overload hides the base
  // class's Tap, hence the using line above it.
  bool Tap(DotClickItem* item) { return input.ClickButton("Root/" + item->gameObject()->name()); }
  // Needs the digits to be on show: the lookup is dereferenced at once, so a test that expects a
  // number picture has to search for the objects itself.
  std::string Counter() const {
    return engine::GameObject::Find("MathGameCanvas/DotClick_HUD/NumberText")
        ->GetComponent<engine::ui::Text>()
        ->text();
  }
};

// Builds a level holding the pictures and sounds the tests share, added after the caller's own
// strings. Numbers the caller leaves out stay out, so the controller's defaults of 5 targets and 7
// items apply.
LevelConfig Level(std::vector<Core::FloatPair> numbers, std::vector<Core::StringPair> strings = {},
                  std::vector<Core::BoolPair> flags = {}) {
  LevelConfig level;
  level.levelId = "dots";
  strings.push_back({"targetSprites", "MathGame/DotClick/strawberry"});
  strings.push_back({"distractorSprites", "MathGame/DotClick/leaf"});
  strings.push_back({"successAudio", "MathGame/Common/Audio/answer_right"});
  strings.push_back({"failAudio", "MathGame/Common/Audio/answer_wrong"});
  level.paramsString = std::move(strings);
  level.paramsNumber = std::move(numbers);
  level.paramsBool = std::move(flags);
  return level;
}

using Testing::Plays;

// NAN in a case means that the key is left out of the level. Targets are held to 1 to 10; a
// missing total becomes targets plus two, so 0 targets give 1 and 3, and 12 give 10 and 12. A
// given total is raised to the target count (3 becomes 5) and capped at 16 (20 becomes 16).
TEST(DotClickCount, CountsAreClampedAndItemsSitInTheDefaultGrid) {
  struct Case {
    float targets, total;
    int targetCount, totalItems;
  } cases[] = {{NAN, NAN, 5, 7}, {0, NAN, 1, 3}, {12, NAN, 10, 12}, {5, 3, 5, 5}, {5, 20, 5, 16}};
  for (const auto& c : cases) {
    std::vector<Core::FloatPair> numbers;
    if (!std::isnan(c.targets)) numbers.push_back({"targetCount", c.targets});
    if (!std::isnan(c.total)) numbers.push_back({"totalItems", c.total});
    // A fresh board for each case; it goes away at the end of the pass, so the names looked up
    // below belong to this case alone.
    Board b(Level(numbers));
    EXPECT_EQ(b.game.TargetCount(), c.targetCount);
    EXPECT_EQ(b.game.TotalItems(), c.totalItems);
    EXPECT_EQ(b.Items(true).size(), static_cast<std::size_t>(c.targetCount));
    EXPECT_EQ(b.Items(false).size(), static_cast<std::size_t>(c.totalItems - c.targetCount));
    ASSERT_TRUE(b.game.GridOn());
    for (int i = 0; i < c.totalItems; ++i) {
      // The default grid has ten cells, indexes 0 to 9. With 16 items, items 10 to 15 are all
      // expected on cell 9.
      const auto cell = b.game.GridPositions()[std::min(i, 9)];  // items past the last share it
      EXPECT_EQ(b.root->transform()->Find("DotItem_" + std::to_string(i))->localPosition(),
                (engine::Vector3{cell.x, cell.y, 0}));
    }
    auto* cell = b.root->transform()->Find("GridLayout/GridCell_0");
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->GetComponent<engine::SpriteRenderer>()->color.a, 0.3f);
  }
}

// The text holds three pieces, but "bad" is no pair of numbers and is dropped, which leaves two
// positions. Three items then share them: item 2 is expected back on the first one, at 1,1.
TEST(DotClickCount, SpawnPositionsAreUsedWhenTheLevelAsksForThemAndGivesNoGrid) {
  Board fixed(Level({{"targetCount", 2}, {"totalItems", 3}},
                    {{"spawnPositions", "1,1; bad ;-2,0.5"}}, {{"useFixedPositions", true}}));
  EXPECT_FALSE(fixed.game.GridOn());
  EXPECT_EQ(fixed.root->transform()->Find("GridLayout"), nullptr);
  const engine::Vector3 expected[] = {{1, 1, 0}, {-2, 0.5f, 0}, {1, 1, 0}};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(fixed.root->transform()->Find("DotItem_" + std::to_string(i))->localPosition(),
              expected[i]);
  // A small grid of the level's own places the items but draws no cells.
  Board small(Level({{"targetCount", 2}, {"totalItems", 2}}, {{"gridPositions", "0,0;1,0"}}));
  EXPECT_TRUE(small.game.GridOn());
  EXPECT_EQ(small.root->transform()->Find("GridLayout"), nullptr);
  EXPECT_EQ(small.root->transform()->Find("DotItem_1")->localPosition(),
            (engine::Vector3{1, 0, 0}));
}

TEST(DotClickCount, TargetsFlyToTheBasketCountUpAreSpokenAndTheLastCompletesTheLevel) {
  Board b(Level({{"targetCount", 2}, {"totalItems", 4}}));
  // These pointers stay usable through the whole test, because a collected item is deactivated
  // after its blinks and can still be asked for its state.
  auto targets = b.Items(true);
  ASSERT_EQ(targets.size(), 2u);
  ASSERT_TRUE(b.Tap(targets[0]));
  EXPECT_TRUE(targets[0]->Collected());
  // Count, digits and both sounds are checked with no time run in between: they follow the tap
  // itself and do not wait for the flight to end.
  EXPECT_EQ(b.game.CollectedCount(), 1);
  EXPECT_EQ(b.Counter(), "1");
  EXPECT_EQ(Plays("num_1"), 1);
  EXPECT_EQ(Plays("answer_right"), 1);
  // A tap on a target already flying counts for nothing.
  b.Tap(targets[0]);
  EXPECT_EQ(b.game.CollectedCount(), 1);
  // Just long enough for the flight. The landing point may lie up to 0.25 sideways and 0.15 up or
  // down from the basket's default place at 3.6, 1.8; the extra 1e-4 takes up float rounding.
  b.h.RunFor(0.36);
  const engine::Vector3 at = targets[0]->transform()->position();
  EXPECT_NEAR(at.x, 3.6f, 0.25f + 1e-4f);
  EXPECT_NEAR(at.y, 1.8f, 0.15f + 1e-4f);
  // Brings the time since the tap to about 0.76 s. Completion comes at about 0.93 s, of which 0.25
  // s is the delay after the blinks, so flight and blinks together end near 0.68 s.
  b.h.RunFor(0.4);
  EXPECT_FALSE(targets[0]->gameObject()->activeSelf());  // blinked twice and gone
  EXPECT_FALSE(b.game.IsCompleted());

  ASSERT_TRUE(b.Tap(targets[1]));
  EXPECT_EQ(b.Counter(), "2");
  EXPECT_EQ(Plays("num_2"), 1);
  // Finishing: a distractor still counts as wrong until completion.
  ASSERT_TRUE(b.Tap(b.Items(false)[0]));
  EXPECT_EQ(Plays("answer_wrong"), 1);
  // The two runs close in on the moment of completion from both sides: at 0.8 s the level must
  // still be open, at 1.0 s it must be done.
  b.h.RunFor(0.8);
  EXPECT_FALSE(b.game.IsCompleted());
  b.h.RunFor(0.2);  // about 0.93 s after the last tap
  EXPECT_TRUE(b.game.IsCompleted());
  b.Tap(b.Items(false)[1]);
  EXPECT_EQ(Plays("answer_wrong"), 1);  // nothing more once completed
}

TEST(DotClickCount, ADistractorPlaysTheFailSoundShakesTheBoardAndPunches) {
  Board b(Level({{"targetCount", 1}, {"totalItems", 2}}));
  DotClickItem* leaf = b.Items(false)[0];
  // The rest scale comes from the item and not from a constant, since it depends on how large the
  // picture was made for its cell.
  const float rest = leaf->BaseScale();
  ASSERT_TRUE(b.Tap(leaf));
  EXPECT_EQ(Plays("answer_wrong"), 1);
  EXPECT_FALSE(leaf->Collected());
  // Two frames in, the punch is under way: the scale has left its rest value but may not pass the
  // peak of 1.08 times rest.
  b.h.Step(2);
  EXPECT_GT(leaf->transform()->localScale().x, rest);
  EXPECT_LE(leaf->transform()->localScale().x, rest * 1.08f + 1e-5f);
  EXPECT_NE(b.root->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
  // Outlasts both the punch and the shake. Scale and board position must be back at their exact
  // starting values, or repeated wrong taps would make the leaf grow or the board drift.
  b.h.RunFor(0.3);
  EXPECT_FLOAT_EQ(leaf->transform()->localScale().x, rest);
  EXPECT_EQ(b.root->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
  // A distractor is not marked as collected, so it goes on answering taps, each with its own fail
  // sound and none of them counted.
  ASSERT_TRUE(b.Tap(leaf));  // again and again
  EXPECT_EQ(Plays("answer_wrong"), 2);
  EXPECT_EQ(b.game.CollectedCount(), 0);
}

// The prefix names pictures that the content does not hold, so the digits have to step in. With
// readNumberOnEach off the number is not spoken, yet the success sound still plays.
TEST(DotClickCount, TheCounterShowsNumberPicturesWhereTheyExistAndDigitsOtherwise) {
  Board b(Level({{"targetCount", 2}, {"totalItems", 2}},
                {{"numberImagePrefix", "MathGame/DotClick/num_"}}, {{"readNumberOnEach", false}}));
  auto targets = b.Items(true);
  b.Tap(targets[0]);
  // No number pictures in the content: digits.
  EXPECT_EQ(b.Counter(), "1");
  EXPECT_FALSE(engine::GameObject::Find("MathGameCanvas/DotClick_HUD/NumberImage"));
  EXPECT_EQ(Plays("num_"), 0);
  EXPECT_EQ(Plays("answer_right"), 1);
}

TEST(DotClickCount, ACountWithoutItsNumberPictureFallsBackToDigits) {
  // Number pictures for 1 and 3 only, in a resource folder of this test.
  engine::testing::TempFolder content;
  const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";
  // Leaving out the picture for 2 makes the counter change from picture to digits and back to
  // picture, so both directions of the switch are covered.
  for (const char* n : {"1", "3"}) {
    content.Write(std::string("N/num_") + n + ".svg", svg);
    content.Write(std::string("N/num_") + n + ".sprite.json",
                  std::string(R"({"type": "sprite", "width": 10, "height": 10, "image": "num_)") +
                      n + R"(.svg"})");
  }
  engine::Resources::SetContentDir(content.path());
  {
    // The inner block ends the board's life before the content folder is changed back and before
    // the temporary folder goes out of scope.
    Board b(Level({{"targetCount", 3}, {"totalItems", 3}}, {{"numberImagePrefix", "N/num_"}}));
    auto targets = b.Items(true);
    const char* const shown[] = {"picture", "2", "picture"};
    // No time runs between the taps, so earlier targets are still on their way while the counter
    // is already asked for the next number.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(b.Tap(targets[i]));
      auto* image = engine::GameObject::Find("MathGameCanvas/DotClick_HUD/NumberImage");
      auto* text = engine::GameObject::Find("MathGameCanvas/DotClick_HUD/NumberText");
      // Wrapped in std::string because comparing two const char pointers would compare addresses,
      // not letters.
      if (std::string(shown[i]) == "picture") {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(text, nullptr);
        EXPECT_TRUE(image->GetComponent<engine::ui::Image>()->hasSprite());
      } else {
        EXPECT_EQ(image, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetComponent<engine::ui::Text>()->text(), shown[i]);
      }
    }
  }
  // The content folder is a static setting shared by the tests that follow, so it must not keep
  // pointing at this test's temporary folder.
  engine::Resources::SetContentDir({});
}

// The only target is also the last, so its tap starts the routine that would complete the level.
// Dispose comes before the flight ends, and 1.5 s is well past the usual 0.93 s: a routine that
// ignored the disposal would have set the completed state by then.
TEST(DotClickCount, RoutinesOfADisposedLevelEndQuietly) {
  auto b = std::make_unique<Board>(Level({{"targetCount", 1}, {"totalItems", 1}}));
  b->Tap(b->Items(true)[0]);
  b->game.Dispose();
  b->h.RunFor(1.5);  // the after-move routine outlives the items
  EXPECT_FALSE(b->game.IsCompleted());
}

TEST(DotClickLesson, EveryBuiltInLevelKeepsItsPicturesInsideTheirCells) {
  int levels = 0;
  for (const std::string& path : engine::Resources::ListText("Configs/lessons")) {
    auto lesson = Core::JsonLoader::LoadFromResources<Core::LessonConfig>(path);
    // Files that do not load as a lesson and lessons of other games are passed over; levels
    // without a grid are counted but have no cells to compare with.
    if (!lesson || lesson->gameType != "DotClickCount") continue;
    for (const LevelConfig& level : lesson->levels) {
      ++levels;
      Board b(level);
      if (!b.game.GridOn()) continue;
      // Here path is an object's path below the board's root, not the lesson file of the outer
      // loop. The result is the bounds of the picture as drawn, with its scale applied.
      auto shown = [&b](const std::string& path) {
        return b.root->transform()
            ->Find(path)
            ->gameObject()
            ->GetComponent<engine::SpriteRenderer>()
            ->bounds();
      };
      const int cells = static_cast<int>(b.game.GridPositions().size());
      for (int i = 0; i < b.game.TotalItems(); ++i) {
        // Items beyond the last cell share it, as in the default grid, so each is measured against
        // the cell it really sits on.
        const engine::Bounds box =
            shown("GridLayout/GridCell_" + std::to_string(std::min(i, cells - 1)));
        const engine::Bounds item = shown("DotItem_" + std::to_string(i));
        constexpr float e = 1e-4f;
        // The item's box must lie inside the cell's box on all four sides; e only forgives
        // rounding where a picture fills its cell exactly.
        EXPECT_TRUE(item.min().x >= box.min().x - e && item.max().x <= box.max().x + e &&
                    item.min().y >= box.min().y - e && item.max().y <= box.max().y + e)
            << path << " " << level.levelId << ": item " << i << " is " << item.size.x << " x "
            << item.size.y << ", its cell " << box.size.x << " x " << box.size.y;
      }
    }
  }
  // Without this the test would pass with nothing checked if no lesson of this game were found.
  EXPECT_GT(levels, 0);
}

TEST(DotClickLesson, TheLessonIsPlayedToItsEndByTappingEveryTarget) {
  Core::LessonSceneFixture world;
  world.Launch();
  world.EnterLesson("lesson_18_dot_click");
  auto& h = *world.h;
  engine::testing::InputDriver input(h);
  for (int level = 0; level < 2; ++level) {
    auto* manager = Core::LessonSceneFixture::Manager();
    // Nothing here asks for the next level: the manager has to have moved on by itself after the
    // previous pass.
    ASSERT_EQ(manager->CurrentLevelIndex(), level);
    // Names are gathered anew for each level, since the board and its items are different ones
    // each time.
    std::vector<std::string> targets, leaves;
    for (auto* child :
         engine::GameObject::Find("MathGameManager/MathGameRoot")->transform()->children())
      if (auto* item = child->GetComponent<DotClickItem>())
        (item->IsTarget() ? targets : leaves).push_back(child->gameObject()->name());
    ASSERT_FALSE(leaves.empty());
    ASSERT_TRUE(input.ClickButton("MathGameManager/MathGameRoot/" + leaves[0]));
    // Lets the shake from the wrong tap die down, so the board is at rest when the targets are
    // tapped.
    h.RunFor(0.3);
    for (const std::string& name : targets) {
      ASSERT_TRUE(input.ClickButton("MathGameManager/MathGameRoot/" + name));
      // Shorter than the 0.93 s or so a target needs to finish, so several are in the air at once,
      // as with a quick child.
      h.RunFor(0.2);
    }
    // With the last 0.2 s above this makes 1.4 s after the final tap: enough for the level to
    // complete and for the next level or the win popup to appear.
    h.RunFor(1.2);
  }
  EXPECT_TRUE(engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER")->activeInHierarchy());
}

}  // namespace
}  // namespace MathGame::Games
