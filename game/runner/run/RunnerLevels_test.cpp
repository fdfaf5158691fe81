// The runner levels of the six worlds, the tutorial and the bonus level, as
// the game registers them: each reached the ways a running game reaches it,
// played under the player's taps, and left for the counting lesson.
#include "game/runner/run/RunScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/level/LevelPrefabProperties.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/player/RunnerLayers.h"
#include "game/runner/run/Manage.h"
#include "game/runner/run/testing/RunnerGameWorld.h"

namespace game::runner::run {
namespace {

using testing::RunnerGameWorld;
using engine::GameObject;
using engine::PlayerPrefs;
using frame::StagesParser;
using player::MonkeyController2D;
using State = MonkeyController2D::State;

// A world's level, reached and played: the start tap once the cover has left,
// 10 s of running and jumping, pieces appended ahead of the view.
void ExpectPlayable(RunnerGameWorld& g, int world, bool covered = true) {
  ASSERT_NE(Manage::Instance(), nullptr);
  ASSERT_NE(level::LevelFactory::instance, nullptr);
  EXPECT_EQ(level::LevelFactory::level, StagesParser::currentLevel);
  if (covered) EXPECT_FALSE(game::testing::RunnerPlayer::GateOpen());  // the cover is still in front
  ASSERT_TRUE(g.h->RunUntil([&] { return game::testing::RunnerPlayer::GateOpen(); }, 3)) << world;
  if (frame::PlaySounds::musicOn && frame::PlaySounds::BackgroundMusic_Gameplay)
    EXPECT_TRUE(frame::PlaySounds::BackgroundMusic_Gameplay->isPlaying());
  g.input->Tap({640, 360});  // "GO screen"
  auto* monkey = MonkeyController2D::Instance();
  ASSERT_EQ(monkey->state, State::running) << world;
  // The levels' baboons would end a run that only jumps gaps: this one checks
  // that the level plays, so the monkey knocks them down.
  monkey->invincible = true;
  const int pieces = level::LevelFactory::instance->brojacPrefaba;
  const float startX = monkey->transform()->position().x;
  g.PlayUnderTaps(10);
  for (const auto& e : engine::Log::Recent())
    EXPECT_NE(e.level, engine::LogLevel::Error) << world << ": " << e.text;
  EXPECT_GT(monkey->transform()->position().x, startX + 60) << world;
  EXPECT_NE(monkey->state, State::wasted) << world;
  EXPECT_GT(level::LevelFactory::instance->brojacPrefaba, pieces) << world;
  engine::Camera* cam = engine::Camera::main();
  const float viewRight = cam->transform()->position().x + cam->orthographicSize() * cam->aspect();
  EXPECT_GT(g.ChainEnd(), viewRight) << world;
}

TEST(RunnerLevels, EachWorldsLevelOpensFromTheLoadingScreenAndPlaysTenSeconds) {
  for (int world = 0; world < StagesParser::kWorlds; ++world) {
    RunnerGameWorld g;
    RunnerGameWorld::ChooseLevel(world, 2);
    ASSERT_TRUE(g.ThroughLoadingScreen(WorldLevelName(world))) << world << " " << g.Active();
    EXPECT_TRUE(engine::Log::Contains("加载进入岛屿跑酷关卡场景: " +
                                      std::to_string(WorldLevelBuildIndex(world))));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), WorldLevelBuildIndex(world));
    ExpectPlayable(g, world);
  }
}

// The run manager raises the level builder's difficulty as active time goes
// on, and a double-coins card stops the builder placing more of them.
TEST(RunnerLevels, AWorldLevelsRunRaisesTheBuildersDifficultyAndItsCardStopsDoubleCoins) {
  RunnerGameWorld g;
  RunnerGameWorld::ChooseLevel(0, 0);
  StagesParser::powerup_doublecoins = 1;
  ASSERT_TRUE(g.ThroughLoadingScreen(WorldLevelName(0))) << g.Active();
  ASSERT_TRUE(g.h->RunUntil([] { return game::testing::RunnerPlayer::GateOpen(); }, 3));
  g.input->Tap({640, 360});  // "GO screen"
  auto* builder = level::LevelFactory::instance;
  ASSERT_NE(builder, nullptr);
  EXPECT_FALSE(builder->doubleCoinsCollected);
  auto* gui = GameObject::Find("GUICamera")->GetComponent<engine::Camera>();
  const engine::Vector3 card = gui->WorldToScreenPoint(
      game::testing::RunnerPlayer::UnderManager("POWERS HOLDER/Power_Double Coins Interface")
          ->position());
  g.input->Tap({card.x, card.y});
  EXPECT_TRUE(Manage::Instance()->PowerUp_doubleCoins);
  EXPECT_TRUE(builder->doubleCoinsCollected);

  MonkeyController2D::Instance()->invincible = true;
  struct Case {
    float activeSeconds;
    int difficulty;
  };
  for (const Case& c : {Case{1, 1}, Case{54.9f, 1}, Case{55, 11}, Case{69.9f, 11}, Case{70, 16},
                        Case{90, 16}}) {
    Manage::Instance()->aktivnoVreme = c.activeSeconds - float(engine::Time::deltaTime());
    g.h->Step();
    EXPECT_EQ(builder->overallDifficulty, c.difficulty) << c.activeSeconds;
  }
}

TEST(RunnerLevels, TheTutorialAndTheBonusLevelOpenFromTheLoadingScreenAndPlay) {
  {
    RunnerGameWorld g;
    RunnerGameWorld::ChooseLevel(0, 0);
    StagesParser::odgledaoTutorial = 0;
    ASSERT_TRUE(g.ThroughLoadingScreen(kTutorialLevel)) << g.Active();
    for (const char* place : {"Tutorial1", "Tutorial2", "Tutorial3", "Banana_collect_Holder"})
      EXPECT_NE(GameObject::Find(place), nullptr) << place;
    ExpectPlayable(g, 0);
  }
  {
    RunnerGameWorld g;
    RunnerGameWorld::ChooseLevel(3, 4);
    StagesParser::bonusLevel = true;
    ASSERT_TRUE(g.ThroughLoadingScreen(kBonusLevel)) << g.Active();
    ExpectPlayable(g, 3);
  }
}

TEST(RunnerLevels, TheEndScenesNextLevelOpensTheNextWorldsLevel) {
  RunnerGameWorld g;
  RunnerGameWorld::ChooseLevel(1, 19);
  g.h->LoadScene("ScenaReklama");
  g.input->BackKey();
  ASSERT_TRUE(g.h->RunUntil([] { return RunnerGameWorld::Active() == WorldLevelName(2); }, 1));
  EXPECT_EQ(StagesParser::currentLevel, 41);
  EXPECT_EQ(level::LevelFactory::level, 41);
  ExpectPlayable(g, 2, false);
}

TEST(RunnerLevels, AWorldsSceneWithALevelOfAnotherWorldPlaysItsOwnStage) {
  RunnerGameWorld g;
  RunnerGameWorld::ChooseLevel(4, 6);
  StagesParser::currentLevel = 3;  // left from world 1
  ASSERT_TRUE(g.ThroughLoadingScreen(WorldLevelName(4)));
  EXPECT_TRUE(engine::Log::Contains("[RunScenes] level 3 is not in world 5"));
  EXPECT_EQ(StagesParser::currentLevel, 87);
  EXPECT_EQ(level::LevelFactory::level, 87);
}

// Every exit from every level ends in the counting lesson; the restart leaves
// the level's own scene for the loading screen.
TEST(RunnerLevels, EveryLevelsPauseExitsOpenTheCountingLesson) {
  struct Case {
    const char* scene;
    int world;
    const char* button;
    int index;
  };
  std::vector<Case> cases;
  for (int w = 0; w < StagesParser::kWorlds; ++w)
    cases.push_back({WorldLevelName(w), w, "Menu Button_Pause", WorldLevelBuildIndex(w)});
  cases.push_back({WorldLevelName(5), 5, "Restart Button_Pause", WorldLevelBuildIndex(5)});
  cases.push_back({kTutorialLevel, 0, "Menu Button_Pause", kTutorialLevelIndex});
  cases.push_back({kBonusLevel, 2, "Restart Button_Pause", kBonusLevelIndex});
  for (const Case& c : cases) {
    RunnerGameWorld g;
    RunnerGameWorld::ChooseLevel(c.world, 0);
    g.h->LoadScene(c.scene);
    ASSERT_EQ(g.Active(), c.scene);
    g.h->RunFor(0.5);
    auto* manage = Manage::Instance();
    manage->BeginRun();
    g.h->RunFor(1);
    manage->Dispatch("Pause Button");
    ASSERT_EQ(engine::Time::timeScale(), 0) << c.scene;
    manage->Dispatch(c.button);
    ASSERT_TRUE(g.h->RunUntil([] { return RunnerGameWorld::Active() == "MathGame"; }, 3)) << c.scene;
    EXPECT_EQ(PlayerPrefs::GetString("MathGame_LessonId"), "lesson_02_count") << c.scene;
    if (std::string(c.button) != "Restart Button_Pause") continue;
    EXPECT_EQ(StagesParser::nivoZaUcitavanje, c.index) << c.scene;
    // The loading screen then opens the same level again.
    EXPECT_TRUE(g.ThroughLoadingScreen(c.scene)) << c.scene << " " << g.Active();
  }
}

}  // namespace
}  // namespace game::runner::run
