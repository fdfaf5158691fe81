// The sorting game: its round from level parameters, and the sorting lesson
// played to its end by dragging pictures into their bins as a child would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/core/DragItem2D.h"
#include "game/lessons/core/LessonSceneFixture.h"
#include "game/lessons/games/ClassifyGameController.h"

namespace MathGame::Games {
namespace {

using Core::LevelConfig;

// A board for one test: the constructor launches an empty scene, adds a camera, then runs
// Initialize and StartLevel, so the round is ready as soon as the object exists. The harness is
// declared first and is therefore destroyed last, after the game that runs inside it. The root
// pointer is plain and owns nothing.
struct Board {
  engine::testing::Harness h;
  engine::GameObject* root = nullptr;
  ClassifyGameController game;
  // The hook runs after Launch, when the engine is up, and before the game builds its round, so a
  // random seed or a template set there takes effect in that round. An empty hook is skipped.
  explicit Board(const LevelConfig& level, const std::function<void()>& beforeStart = {}) {
    h.RegisterScene("Board", 0, [](engine::Scene&) {});
    h.Launch();
    if (beforeStart) beforeStart();
    // The camera is in place and tagged before Initialize, so a lookup of the main camera finds
    // one while the board is being built.
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    root = engine::GameObject::Create("Root");
    game.Initialize(root->transform(), &level);
    game.StartLevel();
  }
};

// The level id "sort" turns up again in the warning text that the item count test looks for.
LevelConfig Level(std::vector<Core::FloatPair> numbers, std::vector<Core::StringPair> texts = {}) {
  LevelConfig level;
  level.levelId = "sort";
  level.paramsNumber = std::move(numbers);
  level.paramsString = std::move(texts);
  return level;
}

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Zero and -3 are lifted to 1, and
// a value that is not a number gives 6 items.
TEST(ClassifyBoard, TheItemCountIsRoundedHalfToEvenAndNeverBelowOne) {
  struct Case {
    float itemCount;
    int items;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {6, 6}, {0, 1}, {-3, 1}, {NAN, 6}};
  for (const auto& c : cases) {
    Board board(Level({{"itemCount", c.itemCount}}));
    EXPECT_EQ(static_cast<int>(board.game.RoundItems().size()), c.items) << c.itemCount;
  }
  // The boards of the loop are gone along with their harnesses, so the warning is checked on a
  // fresh board with a count of 0.
  Board none(Level({{"itemCount", 0}}));
  EXPECT_TRUE(none.h.LogContains("[Classify] sort: itemCount < 1", engine::LogLevel::Warning));
}

// Seven counts with six seeds each make 42 boards. The counts start at 2 because a single picture
// has nothing to overlap.
TEST(ClassifyBoard, ThePicturesOfARoundNeverOverlapAndStayAboveTheBins) {
  const std::vector<Core::StringPair> pictures{{"spritesItemA", "MathGame/Classify/pear"},
                                               {"spritesItemB", "MathGame/Classify/cat"}};
  for (int count = 2; count <= 8; ++count)
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      // Seeding from the hook makes the scatter repeatable: the count and seed printed with a
      // failure are enough to build the same board again.
      Board b(Level({{"itemCount", static_cast<float>(count)}}, pictures),
              [seed] { engine::Random::InitState(seed); });
      std::vector<engine::Bounds> shown;
      for (engine::GameObject* item : b.game.RoundItems()) {
        const engine::Vector3 at = item->transform()->localPosition();
        // This limits the centre of each picture, not its edges. The lowest centre allowed, 0.1,
        // is 1.5 above the bins' default height of -1.4.
        EXPECT_TRUE(at.x >= -3 && at.x <= 3 && at.y >= 0.1f && at.y <= 2.5f)
            << count << " items, seed " << seed << ": " << at.x << ", " << at.y;
        shown.push_back(item->GetComponent<engine::SpriteRenderer>()->bounds());
      }
      // A wrong number of items ends the whole test here, before any pairs are compared.
      ASSERT_EQ(shown.size(), static_cast<std::size_t>(count));
      for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
          const engine::Vector3 gap = shown[i].center - shown[j].center;
          const engine::Vector3 room = shown[i].extents() + shown[j].extents();
          // Two upright boxes are apart if, on at least one axis, their centres are as far from
          // each other as their half sizes added up. With half widths of 0.5 and 0.5 the x gap
          // must be 1; the tolerance of 1e-4 lets boxes that just touch pass despite float
          // rounding.
          EXPECT_TRUE(std::abs(gap.x) >= room.x - 1e-4f || std::abs(gap.y) >= room.y - 1e-4f)
              << count << " items, seed " << seed << ": items " << i << " and " << j << " overlap";
        }
    }
}

TEST(ClassifyBoard, WithoutPicturesItemsAreTintedAtSixTenthsAndBinsKeepTheirKeysAndPlaces) {
  // The guide line is present but empty, which is not answered with DefaultGuideText: the text
  // expected further down is worded differently.
  Board board(Level({{"itemCount", 8}}, {{"guideText", ""}}));
  auto items = board.game.RoundItems();
  ASSERT_EQ(items.size(), 8u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& name = items[i]->name();
    const bool isA = name.starts_with("A_Item_");
    EXPECT_TRUE(isA || name.starts_with("B_Item_")) << name;
    // The number in a name is the item's place in the whole round, counted across both kinds, not
    // within its own kind.
    EXPECT_TRUE(name.ends_with("_" + std::to_string(i)));
    EXPECT_EQ(items[i]->transform()->localScale(), (engine::Vector3{0.6f, 0.6f, 0.6f}));
    EXPECT_EQ(items[i]->GetComponent<engine::SpriteRenderer>()->color,
              isA ? (engine::Color{0.9f, 0.4f, 0.4f, 1}) : (engine::Color{0.4f, 0.6f, 0.95f, 1}));
    // The drag item carries the same key as its name's prefix; SortOne relies on this key to
    // choose the bin.
    EXPECT_EQ(items[i]->GetComponent<Core::DragItem2D>()->categoryKey, isA ? "A" : "B");
    const auto p = items[i]->transform()->localPosition();
    EXPECT_TRUE(p.x >= -3 && p.x <= 3 && p.y >= 0.1f && p.y <= 2.5f) << name;
  }
  auto* left = engine::GameObject::Find("Root/Bins/Bin_A");
  ASSERT_NE(left, nullptr);
  // These are world positions, yet they equal the controller's default bin places, so neither the
  // root nor the Bins object may add an offset.
  EXPECT_EQ(left->transform()->position(), (engine::Vector3{-2.8f, -1.4f, 0}));
  EXPECT_EQ(engine::GameObject::Find("Root/Bins/Bin_B")->transform()->position(),
            (engine::Vector3{2.8f, -1.4f, 0}));
  EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/Guide/GuideText")
                ->GetComponent<engine::ui::Text>()
                ->text(),
            "请将 A 放入左桶，B 放入右桶");  // an empty guide line is composed from the keys
  const engine::Rect label =
      engine::ui::RectOf(engine::GameObject::Find("MathGameCanvas/Guide/GuideText"))->rect();
  EXPECT_EQ(label.size(), (engine::Vector2{2200, 136}));  // the panel's size and the delta
  // The checks wait one frame after Dispose, which leaves room for objects that are only removed
  // when a frame ends. The guide hangs on the canvas, outside the root, so it needs a check of its
  // own.
  board.game.Dispose();
  board.h.Step();
  EXPECT_EQ(board.root->transform()->childCount(), 0);
  EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/Guide"), nullptr);
}

TEST(ClassifyBoard, TemplatesStandInForMissingPicturesAndASideTemplateBeatsTheSharedOne) {
  auto templates = [] {
    // The name is captured by value because the factory is called later, after the loop variable
    // is gone; the literal it points to lives as long as the program.
    for (const char* name : {"Crate", "Chest", "Toy"})
      engine::Templates::Register(std::string("Test/") + name,
                                  [name] { return engine::GameObject::Create(name); });
  };
  // The shared bin template serves the left side, while the right side has its own and uses that
  // instead. "Test/Missing" is never registered, so kind B has neither picture nor template.
  Board board(Level({{"itemCount", 6}}, {{"prefabBin", "Test/Crate"},
                                         {"prefabBinB", "Test/Chest"},
                                         {"prefabItemA", "Test/Toy"},
                                         {"prefabItemB", "Test/Missing"}}),
              templates);
  auto* left = engine::GameObject::Find("Root/Bins/Bin_A");
  ASSERT_EQ(left->transform()->childCount(), 1);
  // Only the start of the name is compared, so a suffix on the copy does no harm.
  EXPECT_TRUE(left->transform()->GetChild(0)->gameObject()->name().starts_with("Crate"));
  // The template's copy hangs below the bin as a child, and the bin itself then draws nothing.
  EXPECT_EQ(left->GetComponent<engine::SpriteRenderer>(), nullptr);
  auto* right = engine::GameObject::Find("Root/Bins/Bin_B");
  ASSERT_EQ(right->transform()->childCount(), 1);
  EXPECT_TRUE(right->transform()->GetChild(0)->gameObject()->name().starts_with("Chest"));
  for (auto* item : board.game.RoundItems()) {
    const bool isA = item->name().starts_with("A_");
    EXPECT_EQ(item->transform()->childCount(), isA ? 1 : 0) << item->name();
    EXPECT_EQ(item->GetComponent<engine::SpriteRenderer>() == nullptr, isA);  // B falls to the tint
    EXPECT_EQ(item->transform()->localScale(), (engine::Vector3{0.6f, 0.6f, 0.6f}));
  }
}

// Looks through the plays recorded so far for a clip containing the given part; clear the record
// first if only newer plays should count.
bool Played(const std::string& clipPart) {
  for (const auto& play : engine::Engine::Current().Service<engine::AudioSystem>().plays())
    if (play.clip.find(clipPart) != std::string::npos) return true;
  return false;
}

// Presses on an item as a child would, sees which one came up, and carries
// it into the bin of its kind (or, when `wrong`, the other bin).
std::string SortOne(engine::testing::Harness& h, engine::testing::InputDriver& input,
                    ClassifyGameController& game, bool wrong) {
  auto items = game.RoundItems();
  // An empty name tells the caller that nothing was sorted, either because the round is empty or
  // because the press picked nothing up.
  if (items.empty()) return "";
  const engine::Vector2 from = *engine::testing::InputDriver::ScreenCenterOf(items.front());
  input.Press(from);
  Core::DragItem2D* held = nullptr;
  // The item that reports being dragged decides the bin, not the one aimed at, as another picture
  // could have taken the press.
  for (auto* item : game.RoundItems())
    if (item->GetComponent<Core::DragItem2D>()->isDragging)
      held = item->GetComponent<Core::DragItem2D>();
  if (!held) return "";
  // The name is copied before the drop, so the result does not depend on the item outliving it.
  const std::string name = held->gameObject()->name();
  const bool isA = held->categoryKey == game.KeyA();
  // The two flags differ exactly when the left bin is wanted: kind A dropped rightly, or kind B
  // dropped wrongly.
  const std::string bin = "Bin_" + ((isA != wrong) ? game.KeyA() : game.KeyB());
  // This path exists in the lesson scene only, so the helper does not work with a Board.
  auto* target = engine::GameObject::Find("MathGameManager/MathGameRoot/Bins/" + bin);
  const engine::Vector2 to = *engine::testing::InputDriver::ScreenCenterOf(target);
  // The pointer is halfway at step 4 and reaches the bin at step 8; the last four moves hold it
  // there before the release.
  for (int i = 1; i <= 12; ++i)
    input.Move(engine::Vector2::Lerp(from, to, std::min(1.0f, i / 8.0f)));
  input.Release();
  h.Step();
  return name;
}

TEST(ClassifyLesson, TheSortingLessonIsPlayedToItsEndByDraggingEachPictureIntoItsBin) {
  Core::LessonSceneFixture world;
  world.Launch();
  world.EnterLesson("lesson_10_classify");
  auto& h = *world.h;
  engine::testing::InputDriver input(h);
  const int counts[] = {3, 4, 6};
  // Manager and controller are fetched anew for each level, so no pointer from the level before is
  // used.
  for (int level = 0; level < 3; ++level) {
    auto* manager = Core::LessonSceneFixture::Manager();
    ASSERT_EQ(manager->CurrentLevelIndex(), level);
    auto* game = dynamic_cast<ClassifyGameController*>(manager->CurrentGame());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(static_cast<int>(game->RoundItems().size()), counts[level]);
    // The label counts levels already finished, so it reads 0/3 on the first and 2/3 on the last.
    EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/Guide/ProgressBar/Label")
                  ->GetComponent<engine::ui::Text>()
                  ->text(),
              std::to_string(level) + "/3");
    if (level == 0) {  // a wrong bin first: refused, the board shakes, the picture stays
      // With the record cleared, a fail sound found below can only come from this wrong drop.
      engine::Engine::Current().Service<engine::AudioSystem>().ClearPlays();
      const std::string name = SortOne(h, input, *game, /*wrong=*/true);
      ASSERT_FALSE(name.empty());
      auto* root = engine::GameObject::Find("MathGameManager/MathGameRoot")->transform();
      // SortOne steps one frame after the release, which catches the board in the middle of its
      // shake.
      EXPECT_NE(root->localPosition().x, 0.0f);
      EXPECT_TRUE(Played("answer_wrong"));
      EXPECT_EQ(game->CorrectCount(), 0);
      EXPECT_NE(engine::GameObject::Find("MathGameManager/MathGameRoot/" + name), nullptr);
      // The shake must be over and the root exactly back at zero before more pictures are dragged.
      h.RunFor(0.3);
      EXPECT_EQ(root->localPosition(), engine::Vector3::zero());
    }
    for (int sorted = 0; sorted < counts[level]; ++sorted) {
      ASSERT_FALSE(game->IsCompleted());
      ASSERT_FALSE(SortOne(h, input, *game, false).empty()) << level << " " << sorted;
      // The count is read only while items remain, at 1 and 2 for a round of three. The last drop
      // completes the level, after which this controller may no longer be the current one.
      if (sorted + 1 < counts[level]) EXPECT_EQ(game->CorrectCount(), sorted + 1);
    }
    h.Step(2);
  }
  EXPECT_TRUE(h.LogContains("[Classify] 完成，交由 MathGameManager 弹出 WinLosePopUp"));
  // The scene's result popup shows the win.
  EXPECT_TRUE(engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER")->activeInHierarchy());
}

TEST(ClassifyLesson, AOneLevelLessonHasNoProgressBarAndEndsOnItsLastSortedPicture) {
  Core::LessonSceneFixture world;
  world.UseOwnContent();
  // The lesson is written before Launch and has one level of two items, so the first drop must
  // leave it open and the second must complete it.
  world.Write("Configs/lessons/one.json", R"({"id": "one", "gameType": "Classify",
    "levels": [{"levelId": "only", "paramsNumber": [{"key": "itemCount", "value": 2}]}]})");
  world.Launch();
  world.EnterLesson("one");
  engine::testing::InputDriver input(*world.h);
  auto* game =
      dynamic_cast<ClassifyGameController*>(Core::LessonSceneFixture::Manager()->CurrentGame());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(engine::GameObject::Find("MathGameCanvas/Guide/ProgressBar"), nullptr);
  ASSERT_FALSE(SortOne(*world.h, input, *game, false).empty());
  EXPECT_FALSE(game->IsCompleted());
  ASSERT_FALSE(SortOne(*world.h, input, *game, false).empty());
  EXPECT_TRUE(game->IsCompleted());
}

}  // namespace
}  // namespace MathGame::Games
