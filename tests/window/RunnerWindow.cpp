// The runner in a real window: the headless scripted runs (a world level won
// by its missions, the bonus level to its finish, a world level lost at a
// gap), their taps and held presses pushed as SDL's own mouse events, with
// screenshots of the moments a player would stop at. Run by
// scripts/window_tests.sh runner under Xvfb; RUNNER_SHOTS names the folder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/Harness.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/run/Manage.h"
#include "game/runner/run/RunScenes.h"
#include "game/runner/run/testing/RunnerGameWorld.h"
#include "game/testing/RunnerPlayer.h"
#include "tests/window/WindowHands.h"

namespace {

using game::frame::StagesParser;
using game::runner::run::Manage;
using game::testing::RunnerPlayer;
using Monkey = game::runner::player::MonkeyController2D;
using game::runner::run::testing::RunnerGameWorld;

// The game booted as the headless runs boot it (at the step they were tuned
// at, consent given), a window on it, and the screenshots: some now, some a
// few frames after their moment so its effect shows.
struct RunnerWindow {
  RunnerGameWorld world;
  engine::testing::Harness* h = world.h;
  engine::SdlFrontEnd window{tests::window::PlayThroughWindow()};
  tests::window::WindowHands hands{*h, window};
  RunnerPlayer run{hands};
  const char* shots = std::getenv("RUNNER_SHOTS");
  std::vector<std::string> taken;

  RunnerWindow() {
    if (shots) std::filesystem::create_directories(shots);
    run.onScreen = [this](const std::string& name) { Later(name, DelayOf(name)); };
    hands.afterFrame = [this] { Frame(); };
  }
  ~RunnerWindow() {
    if (::testing::Test::HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
  }

  static std::string Active() { return RunnerPlayer::Active(); }

  void Shot(const std::string& name) {
    taken.push_back(name);
    hands.Draw();
    if (shots) window.SaveScreenshot((std::filesystem::path(shots) / (name + ".png")).string());
  }
  void Later(const std::string& name, int frames) { pending_.emplace_back(name, frames); }

  bool Through(const std::string& level) {
    h->LoadScene(game::runner::run::kLoadingScene);
    return run.ThroughLoadingScreen(level);
  }

 private:
  // Mid-air is there at once; a coin count, a stomp's "+N" and a power-up's
  // icon take a few frames to come up.
  static int DelayOf(const std::string& name) {
    if (name == "runner-gap") return 2;
    if (name == "runner-coins") return 4;
    if (name == "runner-stomp") return 14;  // the "+N" has risen clear of the monkey
    return 8;
  }
  void Frame() {
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (--it->second > 0) {
        ++it;
        continue;
      }
      Shot(it->first);
      it = pending_.erase(it);
    }
  }
  std::vector<std::pair<std::string, int>> pending_;
};

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

// The cover goes, the GO screen waits for the start tap: its picture first.
::testing::AssertionResult StartWithPicture(RunnerWindow& g, const char* shot) {
  if (!g.run.RunUntil(RunnerPlayer::GateOpen, 3))
    return ::testing::AssertionFailure() << "no GO screen";
  if (shot) g.Shot(shot);
  if (!g.run.Start()) return ::testing::AssertionFailure() << "the start tap did not start the run";
  return ::testing::AssertionSuccess();
}

TEST(RunnerWindow, AWorldLevelIsWonByClicksAndItsWinPopupCountsUpToItsStars) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server (run scripts/window_tests.sh runner)";
  RunnerWindow g;
  ASSERT_TRUE(g.window.Open()) << SDL_GetError();
  RunnerGameWorld::ChooseLevel(0, 6);
  ASSERT_TRUE(g.Through(game::runner::run::WorldLevelName(0))) << g.Active();
  ASSERT_TRUE(StartWithPicture(g, "runner-go"));

  // The count-up is under way once the first star is in and the label has
  // counted half the points.
  Manage* m = Manage::Instance();
  const std::string win = RunnerPlayer::kWin;
  const std::string label = win + "Polje za unos poena Na Level WIN/Points Number level win";
  auto counting = [&] {
    const std::string shown = RunnerPlayer::TextOf(label);
    return m->starsGained >= 1 && !shown.empty() && std::stoi(shown) * 2 >= m->pointsForDisplay;
  };
  ASSERT_TRUE(g.run.PlayUntil(counting, 120))
      << "monkey at " << Monkey::Instance()->transform()->position().x;
  EXPECT_LT(std::stoi(RunnerPlayer::TextOf(label)), m->pointsForDisplay) << "the count-up was over";
  g.Shot("runner-win-count");
  const std::string next = win + "Button Next_Win";
  ASSERT_TRUE(g.run.PlayUntil([&] { return RunnerPlayer::ButtonOn(next); }, 10));
  g.run.RunFor(0.5);  // the last star's burst settles
  g.Shot("runner-win-stars");

  EXPECT_TRUE(g.run.seen.gapJumped);
  EXPECT_TRUE(g.run.seen.coin);
  EXPECT_TRUE(g.run.seen.stomp);
  EXPECT_TRUE(g.run.seen.powerUp);
  EXPECT_EQ(Monkey::Instance()->state, Monkey::State::completed);
  EXPECT_GE(Manage::coinsCollected, 96);
  // The stars earned are the points' share of the three-star points, and recorded.
  EXPECT_EQ(RunnerPlayer::TextOf(label), std::to_string(m->pointsForDisplay));
  const float share = RunnerPlayer::ShareOfThreeStars(m->pointsForDisplay);
  EXPECT_EQ(m->starsGained, share >= 1 ? 3 : share >= 0.7f ? 2 : 1);
  auto entry = StagesParser::ParseLevelEntry(StagesParser::allLevels[6]);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->stars, m->starsGained);

  ASSERT_TRUE(g.run.TapOn(next));
  ASSERT_TRUE(g.run.InTheLesson()) << g.Active();
  g.run.RunFor(1.0);  // the lesson's first picture is in
  g.Shot("runner-lesson");
  // Each moment pictured once; their order is the level's.
  std::sort(g.taken.begin(), g.taken.end());
  EXPECT_EQ(g.taken, (std::vector<std::string>{"runner-coins", "runner-gap", "runner-go",
                                               "runner-lesson", "runner-power-up", "runner-stomp",
                                               "runner-win-count", "runner-win-stars"}));
  EXPECT_FALSE(g.hands.closed());
  EXPECT_TRUE(engine::Application::hasWindowFrontEnd());
}

TEST(RunnerWindow, TheBonusLevelIsPlayedByClicksToItsFinishAndTheLesson) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server (run scripts/window_tests.sh runner)";
  RunnerWindow g;
  ASSERT_TRUE(g.window.Open()) << SDL_GetError();
  RunnerGameWorld::ChooseLevel(1, 4);
  StagesParser::bonusLevel = true;
  g.run.onScreen = nullptr;  // the won run's pictures stand for these moments
  ASSERT_TRUE(g.Through(game::runner::run::kBonusLevel)) << g.Active();
  ASSERT_TRUE(StartWithPicture(g, nullptr));
  const std::string next = std::string(RunnerPlayer::kBonusWin) + "Button Next_Win";
  ASSERT_TRUE(g.run.PlayUntil([&] { return RunnerPlayer::ButtonOn(next); }, 60))
      << "monkey at " << Monkey::Instance()->transform()->position().x;
  EXPECT_EQ(Monkey::Instance()->state, Monkey::State::completed);
  EXPECT_GT(Manage::coinsCollected, 0);
  ASSERT_TRUE(g.run.TapOn(next));
  EXPECT_TRUE(g.run.InTheLesson()) << g.Active();
  StagesParser::bonusLevel = false;
}

TEST(RunnerWindow, AWorldLevelLostAtAGapShowsTheLosePopup) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server (run scripts/window_tests.sh runner)";
  RunnerWindow g;
  ASSERT_TRUE(g.window.Open()) << SDL_GetError();
  RunnerGameWorld::ChooseLevel(0, 2);
  ASSERT_TRUE(g.Through(game::runner::run::WorldLevelName(0))) << g.Active();
  g.run.onScreen = nullptr;
  ASSERT_TRUE(StartWithPicture(g, nullptr));
  auto* lose = RunnerPlayer::UnderManager(RunnerPlayer::kLose);
  ASSERT_TRUE(lose);
  ASSERT_TRUE(g.run.PlayUntil([&] { return lose->gameObject()->activeSelf(); }, 60, false));
  EXPECT_EQ(Monkey::Instance()->state, Monkey::State::wasted);
  g.run.RunFor(0.6);  // the popup slides in
  g.Shot("runner-lose");
  ASSERT_TRUE(g.run.TapOn(std::string(RunnerPlayer::kLose) + "/Popup za LOSE/Button Mapa_Failed"));
  EXPECT_TRUE(g.run.InTheLesson()) << g.Active();
}

}  // namespace
