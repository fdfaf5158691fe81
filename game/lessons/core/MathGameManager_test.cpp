// The lesson scene: the bootstrap, the game-type registry, the level flow
// with its events and music, and the fallback win popup.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/lessons/core/LessonSceneFixture.h"
#include "game/lessons/core/MathGameAutoBootstrap.h"
#include "game/lessons/games/CountWithin10GameController.h"

namespace MathGame::Core {
namespace {

using game::frame::PlaySounds;

// Counts log entries, not occurrences: an entry holding the fragment twice still adds one.
int CountLog(engine::testing::Harness& h, const std::string& fragment) {
  auto entries = h.LogEntries();
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const auto& e) {
    return e.text.find(fragment) != std::string::npos;
  }));
}

// Builds the JSON of a lesson whose levels are named L0, L1 and so on, each with a count of 2. The
// extra text is spliced in just before "levels", so it has to bring its own trailing comma.
std::string Lesson(const std::string& id, const std::string& gameType, int levels,
                   const std::string& extra = "") {
  std::string list;
  for (int i = 0; i < levels; ++i)
    list += std::string(i ? "," : "") + R"({"levelId": "L)" + std::to_string(i) +
            R"(", "paramsNumber": [{"key": "count", "value": 2}]})";
  return R"({"id": ")" + id + R"(", "gameType": ")" + gameType + R"(", )" + extra +
         R"("levels": [)" + list + "]}";
}

// A launch hooks the lesson scene for its own engine: one made where the
// last engine stood keeps the listeners added before its launch.
TEST(MathGameScene, ALaunchAfterAnotherKeepsTheListenersAddedBeforeIt) {
  {
    engine::testing::Harness first;  // the hook is the first engine's first listener
    first.RegisterScene("Start", 0, [](engine::Scene&) {});
    MathGameAutoBootstrap::RegisterHooks();
    first.Launch();
  }
  // Made only after the block above has destroyed the first harness, which is the situation under
  // test.
  engine::testing::Harness h;
  int heard = 0;
  engine::SceneManager::sceneLoaded().Add(
      [&heard](engine::Scene&, engine::LoadSceneMode) { ++heard; });
  h.RegisterScene("Start", 0, [](engine::Scene&) {});
  MathGameAutoBootstrap::RegisterHooks();
  h.Launch();
  // The one scene load of the launch must reach the listener exactly once; 0 would mean that
  // hooking the lesson scene had dropped it.
  EXPECT_EQ(heard, 1);
}

// Follows a stored path through to a running level: the log lines show the id cut to its bare
// name, the config read and the level started, and the rest checks the light, the camera, the
// game's objects and the guide. The Item_2 path also shows that the game root hangs under the
// manager.
TEST(MathGameScene, AStoredLessonPathPlaysItsBareIdOnAReadyScene) {
  LessonSceneFixture world;
  world.Launch();
  world.EnterLesson("Configs/lessons/lesson_02_count");
  auto& h = *world.h;
  EXPECT_TRUE(h.LogContains("[MathGameManager] LoadLesson: lesson_02_count"));
  EXPECT_TRUE(h.LogContains("[MathGameManager] 读取课节配置: Configs/lessons/lesson_02_count"));
  EXPECT_TRUE(h.LogContains("[MathGameManager] 已启动关卡: count_3_apples (CountWithin10)"));
  MathGameManager* manager = LessonSceneFixture::Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->CurrentLevelIndex(), 0);
  EXPECT_NE(engine::GameObject::Find("Directional Light"), nullptr);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->orthographic());
  EXPECT_EQ(cam->orthographicSize(), 5);
  EXPECT_EQ(cam->transform()->position(), (engine::Vector3{0, 0.5f, -10}));
  EXPECT_NE(engine::GameObject::Find("MathGameManager/MathGameRoot/Item_2"), nullptr);
  EXPECT_NE(engine::GameObject::Find("MathGameCanvas/Guide/GuideText"), nullptr);
  EXPECT_NE(engine::GameObject::Find("MathGameCanvas/Guide/ProgressBar"), nullptr);
}

// Both the folders and the extension are dropped, a bare id passes through unchanged, and an empty
// value stays empty so that the caller can tell nothing was stored.
TEST(MathGameScene, AStoredValueIsCutToItsBareFileName) {
  struct Case {
    const char* stored;
    const char* id;
  } cases[] = {{"Configs/lessons/lesson_02_count", "lesson_02_count"},
               {"Configs/lessons/lesson_05.json", "lesson_05"},
               {"lesson_05", "lesson_05"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(MathGameAutoBootstrap::BareLessonId(c.stored), c.id);
}

// An empty stored value must give a warning and still load a lesson, rather than leave the scene
// without one.
TEST(MathGameScene, NoStoredLessonFallsBackToTheCountingLesson) {
  LessonSceneFixture world;
  world.Launch();
  world.EnterLesson("");
  EXPECT_TRUE(world.h->LogContains(
      "[MathGameAutoBootstrap] 未读取到 MathGame_LessonId，回退到默认课节 lesson_02_count",
      engine::LogLevel::Warning));
  EXPECT_TRUE(world.h->LogContains("[MathGameManager] LoadLesson: lesson_02_count"));
}

TEST(MathGameScene, UnknownMiscasedOrUnbuiltTypesAreRefusedAndNothingStarts) {
  {
    // Every one of the eleven types has its game now.
    LessonSceneFixture world;
    ASSERT_EQ(MathGameTypes::All().size(), 11u);
    for (const auto& type : MathGameTypes::All()) EXPECT_TRUE(type.factory) << type.key;
  }
  // The registry is looked up by exact key, so a difference in case or an added space is enough to
  // be refused. Each type gets a fresh world, which keeps the log of one case from satisfying the
  // next.
  for (const char* type : {"classify", "countwithin10", "duckpuzzle", "Duck Puzzle", ""}) {
    LessonSceneFixture world;
    world.UseOwnContent();
    world.Write("Configs/lessons/odd.json", Lesson("odd", type, 1));
    world.Launch();
    world.EnterLesson("odd");
    EXPECT_TRUE(world.h->LogContains(std::string("[MathGameManager] 未注册的游戏类型: ") + type,
                                     engine::LogLevel::Error))
        << type;
    // The refusal comes before the factory is called and before the start event, so neither a game
    // nor an event may exist.
    EXPECT_EQ(LessonSceneFixture::Manager()->CurrentGame(), nullptr);
    EXPECT_FALSE(world.h->LogContains("math_sub_lesson_start"));
  }
}

TEST(MathGameScene, AGameWithoutSoundFieldsIsToldSoAndStillPlays) {
  // Set after the lessons register, which install the real game under this key.
  LessonSceneFixture world;
  // The factory has to be swapped before Launch, because the manager copies the factories into its
  // own registry when it awakes.
  MathGameTypes::SetFactory("RecognizeZero", [] {
    // A bare game without sound fields.
    struct Bare : IMathMiniGame {
      void Initialize(engine::Transform*, const LevelConfig*) override {}
      void StartLevel() override {}
      void Dispose() override {}
      // Never completing keeps this game current, so the check at the end still finds it.
      bool IsCompleted() const override { return false; }
    };
    return std::make_unique<Bare>();
  });
  world.UseOwnContent();
  // The success sound is what triggers the error: with no sound configured, the manager does not
  // complain about missing setters.
  world.Write("Configs/lessons/zero.json",
              Lesson("zero", "RecognizeZero", 1, R"("successAudio": "a/ok", )"));
  world.Launch();
  world.EnterLesson("zero");
  EXPECT_TRUE(world.h->LogContains(
      "[MathGameManager] 无法找到 sfxSuccess 字段在 RecognizeZeroGameController",
      engine::LogLevel::Error));
  EXPECT_NE(LessonSceneFixture::Manager()->CurrentGame(), nullptr);
  // Takes the bare game out of the shared type table so that it does not stay there for later
  // tests.
  MathGameTypes::SetFactory("RecognizeZero", {});
}

// Sets up a two-level lesson entered while the menu music plays, with a clock the tests move by
// hand. The volume of 3 lies outside the accepted range on purpose, to exercise the clamp.
class LessonFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time stands still unless a test changes now, which makes the reported durations exact.
    engine::WallClock::SetSource([this] { return engine::WallClock::FromUnixSeconds(now); });
    world.UseOwnContent();
    world.Write("audio/bgm.audio.json", R"({"type": "audio", "length": 20})");
    world.Write("Configs/lessons/two.json",
                Lesson("two", "CountWithin10", 2,
                       R"("backgroundMusic": "audio/bgm", "backgroundMusicVolume": 3, )"));
    // The first island's map, where the way back leads.
    world.h->RegisterScene("_Mapa 1 Banana", 90, [](engine::Scene&) {});
    world.Launch();
    // Must come before the lesson is entered: the manager remembers the shared music that is
    // playing when the first level starts.
    PlaySounds::Play_BackgroundMusic_Menu();
    world.EnterLesson("two");
    // Without the regular popup the end of the lesson reaches the fallback popup, which both tests
    // look for.
    world.RemoveResultPopup();
  }
  // Button_2 is the right answer on both levels, since the lesson builder gives each a count of 2.
  void TapRightAnswer() { ASSERT_TRUE(input.ClickButton("MathGameCanvas/Choices/Button_2")); }
  engine::AudioSource* LessonMusic() {
    return engine::GameObject::Find("MathGameManager/MathGame_BGM")
        ->GetComponent<engine::AudioSource>();
  }

  std::int64_t now = 1'000'000;
  static bool OnTheMap() { return engine::SceneManager::GetActiveScene().name() == "_Mapa 1 Banana"; }
  LessonSceneFixture world;
  // This reference and the input driver are initialised from world, so they have to stay declared
  // after it.
  engine::testing::Harness& h = *world.h;
  engine::testing::InputDriver input{*world.h};
};

// Plays both levels through and checks the hand-over between them: one end event per level, music
// that runs on across the change, and the menu music back at the end.
TEST_F(LessonFlow, EachLevelReportsItsStartAndEndAndTheLessonMusicTakesOverUntilTheEnd) {
  EXPECT_TRUE(h.LogContains(
      "[AnalyticsTrigger] math_sub_lesson_start 事件触发，game_type=CountWithin10, level_id=L0"));
  EXPECT_FALSE(PlaySounds::BackgroundMusic_Menu->isPlaying());
  EXPECT_TRUE(LessonMusic()->isPlaying());
  EXPECT_EQ(LessonMusic()->volume, 1.0f);  // 3 is clamped

  now += 3;
  TapRightAnswer();
  h.Step(2);
  EXPECT_TRUE(
      h.LogContains("[AnalyticsTrigger] math_sub_lesson_end 事件触发，game_type=CountWithin10, "
                    "level_id=L0, duration_s=3"));
  EXPECT_TRUE(h.LogContains("[MathGameManager] 当前课节存在后续关卡，自动进入 levels[1]"));
  EXPECT_TRUE(
      h.LogContains("math_sub_lesson_start 事件触发，game_type=CountWithin10, level_id=L1"));
  EXPECT_EQ(LessonSceneFixture::Manager()->CurrentLevelIndex(), 1);
  // The second level asks for the same clip while it is playing, so the manager only sets the
  // volume again and no second play is recorded.
  const auto& plays = h.engine().Service<engine::AudioSystem>().plays();
  EXPECT_EQ(std::count_if(plays.begin(), plays.end(),
                          [](const auto& p) { return p.source == "MathGame_BGM"; }),
            1)
      << "the next question goes on with the music, it does not start it again";
  EXPECT_TRUE(LessonMusic()->isPlaying());
  // The first level's panels went with its game: one guide (with its bar)
  // and one choice row, beside the result popup's overlay.
  std::vector<std::string> panels;
  for (auto* child : engine::GameObject::Find("MathGameCanvas")->transform()->children())
    panels.push_back(child->gameObject()->name());
  EXPECT_EQ(panels, (std::vector<std::string>{"WinLoseOverlay", "Guide", "Choices"}));

  // The start time was renewed at 1000003 when L1 began, so the end at 1000008 must report 5 and
  // not the 8 seconds of the whole lesson.
  now += 5;
  TapRightAnswer();
  h.Step(3);
  EXPECT_TRUE(h.LogContains("level_id=L1, duration_s=5"));
  // The extra frames after each completion must not repeat the event, so two levels give exactly
  // two.
  EXPECT_EQ(CountLog(h, "math_sub_lesson_end 事件触发"), 2);
  EXPECT_NE(engine::GameObject::Find("MathWin_FallbackCanvas/Panel/Btn-Restart"), nullptr);
  EXPECT_FALSE(LessonMusic()->isPlaying());  // the fallback popup stops it

  // Called directly, since no button is pressed here. The menu music can return because the second
  // level, which found no shared music playing, kept the clip remembered by the first.
  LessonSceneFixture::Manager()->OnLessonCompletedReturnToMap();
  EXPECT_TRUE(PlaySounds::BackgroundMusic_Menu->isPlaying());
  EXPECT_TRUE(h.RunUntil([] { return OnTheMap(); }, 3.0));
}

TEST_F(LessonFlow, TheFallbackPopupReplaysTheLessonFromItsFirstLevel) {
  TapRightAnswer();
  h.Step(2);
  TapRightAnswer();
  h.Step(3);
  // The reference turns null once the old manager is destroyed, which is how the wait below tells
  // a reloaded scene from the one that was just finished.
  engine::Ref<MathGameManager> before = LessonSceneFixture::Manager();
  ASSERT_TRUE(input.ClickButton("MathWin_FallbackCanvas/Panel/Btn-Restart"));
  ASSERT_TRUE(h.RunUntil(
      [before] {
        auto* m = LessonSceneFixture::Manager();
        // Waiting for a current game as well makes sure the new manager has got past loading and
        // has started a level before the checks run.
        return !before && m && m->CurrentGame();  // a new scene's manager
      },
      3.0));
  EXPECT_EQ(LessonSceneFixture::Manager()->CurrentLevelIndex(), 0);
  // One load comes from entering the lesson and one from the restart, so the stored lesson was
  // picked up again by the reloaded scene.
  EXPECT_EQ(CountLog(h, "[MathGameManager] LoadLesson: two"), 2);
  EXPECT_EQ(engine::GameObject::Find("MathWin_FallbackCanvas"), nullptr);
  // Restarting must stay in the lesson instead of taking the way back to the map.
  EXPECT_FALSE(OnTheMap());
}

}  // namespace
}  // namespace MathGame::Core
