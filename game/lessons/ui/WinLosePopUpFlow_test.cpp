// A counting lesson started from an island map level, played to its result
// popup, left by its Next button; the back end receives the results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/core/Strings.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/lessons/core/LessonSceneFixture.h"
#include "game/lessons/core/MathGameCompletion.h"
#include "game/lessons/games/CountWithin10GameController.h"
#include "game/lessons/ui/WinLosePopUp.h"
#include "game/maps/MapScenes.h"
#include "game/net/ManagerUtils.h"
#include "game/net/ProtobuffManager.h"
#include "tests/support/LoopbackGateway.h"
#include "tests/support/RunUntilNetwork.h"

namespace MathGame::UI {
namespace {

using engine::PlayerPrefs;
using game::frame::PlayerPrefsKeys;
using game::frame::StagesParser;

// Start of the fake wall clock in Unix seconds. Tests advance the fixture's copy, which makes
// measured play times exact.
constexpr std::int64_t kNow = 1767225600;

// The back end's settings go in before the lesson world starts its engine.
struct BackendSettings {
  // The gateway has to be enabled first, since its certificate bundle path and address are read
  // right after.
  explicit BackendSettings(game::testing::LoopbackGateway& gateway) {
    gateway.EnableBackend();
    engine::Settings::Set("caBundle", gateway.CaBundlePath());
    engine::Settings::Set("apiRoot", gateway.Url(""));
    engine::Settings::Set("deviceId", "FLOW-DEVICE-1");
  }
};

// Runs the lesson against a loopback gateway: SetUp logs in and prepares the map state,
// PlayFromMap plays up to the popup, and the helpers read back what the gateway received.
class LessonResultFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source reads the member at each call, so changing now moves the clock for the whole
    // engine.
    engine::WallClock::SetSource([this] { return engine::WallClock::FromUnixSeconds(now); });
    game::maps::Register();
    world.Launch();
    LogIn();
    bool loaded = false;
    // Loading finishes in a later frame, so the harness runs until the callback fires, for at most
    // 5 seconds.
    game::frame::ConfigManager::Instance().PreloadAllConfigsAsync([&] { loaded = true; });
    ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 5.0));
    // What the store and the island map leave for the lesson.
    const auto entries = engine::Strings::Split(StagesParser::DefaultAllLevels(), '_');
    // One entry for each map level, in the form the tests compare later, such as "1#2#0".
    for (std::size_t i = 0; i < entries.size(); ++i) StagesParser::allLevels[i] = entries[i];
    StagesParser::totalSets = StagesParser::kWorlds;
    StagesParser::currentMapId = 1;
    // Index 0 in both is what the popup later reports as map 1, level 1.
    StagesParser::currSetIndex = 0;
    StagesParser::currStageIndex = 0;
  }
  // These fields are static and would carry over into the next test.
  void TearDown() override {
    StagesParser::allLevels.fill("");
    StagesParser::totalSets = 0;
    StagesParser::currentMapId = 0;
  }
  void LogIn() {
    auto& pm = game::net::ProtobuffManager::Instance();
    const std::string device = game::net::ManagerUtils::GenerateUniqueDeviceId();
    RunToEnd(pm.RegisterDevice(device));
    // Login takes the user id and uuid from the manager, so the registration has to be finished by
    // now.
    RunToEnd(pm.LoginDevice(pm.currentUserId, pm.currentUuid, device));
    ASSERT_FALSE(pm.currentToken.empty());
  }
  // Starts the routine on the network manager and runs frames until it is over; Then supplies the
  // signal, as a routine is not polled here directly.
  void RunToEnd(engine::Routine routine) {
    engine::Completion<void> done;
    game::net::ProtobuffManager::Instance().StartRoutine(Then(std::move(routine), done));
    ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [done] { return done.IsResolved(); }));
  }
  static engine::Routine Then(engine::Routine routine, engine::Completion<void> done) {
    // The completion resolves after the wrapped routine has returned, not when it starts.
    co_await std::move(routine);
    done.Resolve();
  }
  // The map's hand-over for sub-level `sub` of map level 101 (three sub-levels).
  void PlayFromMap(int sub) {
    PlayerPrefs::SetInt(std::string(PlayerPrefsKeys::MATH_GAME_SELECTED_MAP_LEVELS_ID), 101);
    PlayerPrefs::SetInt(std::string(PlayerPrefsKeys::MATH_GAME_CURRENT_SUB_LEVEL), sub);
    // The chosen sub-level is also stored as the unlocked one, so the player stands at the newest
    // sub-level.
    PlayerPrefs::SetInt(PlayerPrefsKeys::GetMathSelUnlockKey(101), sub);
    world.EnterLesson("lesson_02_count");
    h.RunFor(2.0);  // the door has opened
    // Three questions make up one sub-level, and the popup follows the third right answer.
    for (int level = 0; level < 3; ++level) {
      auto* game = dynamic_cast<Games::CountWithin10GameController*>(
          Core::LessonSceneFixture::Manager()->CurrentGame());
      ASSERT_NE(game, nullptr);
      // The clock moves before the last tap, so the reports carry 4000 ms and the finish time is
      // kNow + 4.
      if (level == 2) now += 4;  // the last level takes 4 s
      // The buttons are named after their number, so the game's own answer picks the right one.
      ASSERT_TRUE(input.ClickButton("MathGameCanvas/Choices/Button_" +
                                    std::to_string(game->AnswerCount())));
      h.Step(2);
    }
  }
  // Keeps the progress merges among everything the gateway received, in order of arrival.
  std::vector<api::progress_delta> Deltas() const {
    std::vector<api::progress_delta> deltas;
    for (const auto& r : gateway.Requests())
      if (r.up.data_case() == api::up_msg::kProgressMerge)
        deltas.push_back(r.up.progress_merge().delta());
    return deltas;
  }
  // Map id 101 selects the events of the sub-levels, map id 1 those of the island.
  std::vector<api::level_complete_event> CompletesOf(std::uint32_t mapId) const {
    std::vector<api::level_complete_event> found;
    for (const auto& d : Deltas())
      for (const auto& c : d.level_completes())
        if (c.map_id() == mapId) found.push_back(c);
    return found;
  }
  int LitStars() const {
    int lit = 0;
    for (int i = 1; i <= 3; ++i)
      if (engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER/Stars Polja " +
                                   std::to_string(i)))
        ++lit;  // Find sees active objects only
    return lit;
  }
  std::string Active() const { return engine::SceneManager::GetActiveScene().name(); }

  // Members are built in this order, and it matters: the gateway exists before its address is
  // read, the settings are in place before the world starts, and the harness and input need the
  // world.
  std::int64_t now = kNow;
  game::testing::LoopbackGateway gateway;
  BackendSettings settings{gateway};
  Core::LessonSceneFixture world;
  engine::testing::Harness& h = *world.h;
  engine::testing::InputDriver input{*world.h};
};

TEST_F(LessonResultFlow, TheLessonsPanelsStayBehindThePopupAndTheirButtonsTakeNoTap) {
  PlayFromMap(2);
  ASSERT_TRUE(engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER"));
  h.RunFor(0.4);
  ASSERT_NE(engine::GameObject::Find("MathGameCanvas/Guide"), nullptr);
  auto* choices = engine::GameObject::Find("MathGameCanvas/Choices");
  ASSERT_NE(choices, nullptr);
  // Any of the choices will do, so the first child is used.
  engine::GameObject* button = choices->transform()->GetChild(0)->gameObject();
  bool tapped = false;
  // A listener of the test's own shows whether the tap reaches the button, whatever the lesson
  // does with it.
  button->GetComponent<engine::ui::Button>()->onClick.AddListener([&tapped] { tapped = true; });
  // The click is carried out at the button's place, yet the listener must stay silent.
  ASSERT_TRUE(input.ClickButton("MathGameCanvas/Choices/" + button->name()));
  EXPECT_FALSE(tapped);
}

TEST_F(LessonResultFlow, AMiddleSubLevelShowsItsTwoStarsAndNextLeadsToTheLevelSelection) {
  PlayFromMap(2);
  ASSERT_TRUE(engine::GameObject::Find("WinLosePopUp/Popup WIN HOLDER"));
  // The second star lights after 0.15 s and a third would after 0.30 s, so 0.4 s is enough to see
  // a wrong extra star.
  h.RunFor(0.4);
  EXPECT_EQ(LitStars(), 2);
  // The island level's entry now holds the two stars.
  EXPECT_EQ(StagesParser::allLevels[0], "1#2#0");

  ASSERT_TRUE(input.ClickButton("WinLosePopUp/Popup WIN HOLDER/Button Next_Win"));
  ASSERT_TRUE(input.ClickButton("WinLosePopUp/Popup WIN HOLDER/Button Mapa_Win"));  // ignored
  ASSERT_TRUE(h.RunUntil([&] { return Active() == "LevelSelection"; }, 3.0));
  EXPECT_TRUE(h.LogContains("[WinLosePopUp] 判定非最后一关，跳转至子关卡选择 (LevelSelection)"));
  // One more second shows that the ignored tap did not queue another scene change.
  h.RunFor(1.0);
  EXPECT_EQ(Active(), "LevelSelection");

  // Waits for the island report, after which the sub-level's event is expected to be there too.
  ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [&] { return CompletesOf(1).size() == 1; }));
  const auto sub = CompletesOf(101);
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_EQ(sub[0].level_id(), 2u);
  EXPECT_EQ(sub[0].stars(), 2u);
  EXPECT_EQ(sub[0].time_ms(), 4000u);
  const auto island = CompletesOf(1);  // the popup's report of the island's level 1
  EXPECT_EQ(island[0].level_id(), 1u);
  EXPECT_EQ(island[0].stars(), 2u);
  EXPECT_EQ(island[0].time_ms(), 4000u);
  // A sub-level in the middle must not open anything on the map.
  for (const auto& d : Deltas()) EXPECT_EQ(d.unlock_map_ids_size(), 0);
}

TEST_F(LessonResultFlow, TheLastSubLevelOpensTheNextMapLevelAndNextLeadsToTheIslandMap) {
  // Sub-level 3 is the last one, so the Next button takes the other way out.
  PlayFromMap(3);
  h.RunFor(0.4);
  EXPECT_EQ(LitStars(), 3);
  ASSERT_TRUE(input.ClickButton("WinLosePopUp/Popup WIN HOLDER/Button Next_Win"));
  ASSERT_TRUE(h.RunUntil([&] { return Active() == "_Mapa 1 Banana"; }, 3.0));

  ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [&] { return Deltas().size() == 3; }));
  const auto sub = CompletesOf(101);
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_EQ(sub[0].level_id(), 3u);
  EXPECT_EQ(sub[0].stars(), 3u);
  EXPECT_EQ(sub[0].time_ms(), 4000u);
  std::vector<std::uint32_t> unlocked;
  // The ids are gathered over all deltas, so the check does not depend on which one carries the
  // unlock.
  for (const auto& d : Deltas())
    for (auto id : d.unlock_map_ids()) unlocked.push_back(id);
  EXPECT_EQ(unlocked, std::vector<std::uint32_t>{2});
  // The following level is open, with no stars yet.
  EXPECT_EQ(StagesParser::allLevels[1], "2#0#0");
  EXPECT_EQ(
      PlayerPrefs::GetString(std::string(Core::MathGameCompletion::kFinishTimePrefix) + "101"),
      std::to_string(kNow + 4));
}

}  // namespace
}  // namespace MathGame::UI
