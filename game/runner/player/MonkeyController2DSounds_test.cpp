// The sounds of movement through the game's sound bank: running, jumping,
// landing and gliding, and silence with the effects switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/sound/SoundBank.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/Manage.h"
#include "game/runner/testlevel/RunnerTestLevel.h"

namespace game::runner::player {
namespace {

using frame::PlaySounds;
using State = MonkeyController2D::State;

class MonkeySounds : public ::testing::Test {
 protected:
  MonkeySounds() {
    engine::Settings::Set("dataDir", data_.path().string());
    engine::Screen::SetResolution(1280, 720);
    frame::RegisterSoundBank();
    h_.RegisterScene(testlevel::kRunnerTestLevel, 0, [](engine::Scene&) {
      frame::CreateSoundAndTextManagers();
      testlevel::BuildRunnerTestLevel();
    });
    h_.Launch();
    h_.Step();
    monkey_ = MonkeyController2D::Instance();
  }
  ~MonkeySounds() override {
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
    PlaySounds::soundOn = true;
  }

  std::vector<std::string> TakePlays() {
    auto& audio = h_.engine().Service<engine::AudioSystem>();
    std::vector<std::string> out;
    for (const auto& p : audio.plays()) out.push_back(p.source);
    audio.ClearPlays();
    return out;
  }
  static bool Has(const std::vector<std::string>& plays, const std::string& prefix) {
    return std::any_of(plays.begin(), plays.end(),
                       [&](const std::string& s) { return s.starts_with(prefix); });
  }

  engine::testing::TempFolder data_;
  engine::testing::Harness h_{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  engine::testing::InputDriver input_{h_};
  MonkeyController2D* monkey_ = nullptr;
};

TEST_F(MonkeySounds, RunJumpLandAndGlideEachSoundTheirClips) {
  run::Manage::Instance()->BeginRun();
  h_.Step(3);
  EXPECT_TRUE(Has(TakePlays(), "Run"));
  EXPECT_TRUE(PlaySounds::Run->isPlaying());

  input_.Press({900, 360});
  EXPECT_TRUE(Has(TakePlays(), "Jump"));
  EXPECT_FALSE(PlaySounds::Run->isPlaying());
  h_.Step(2);
  input_.Release();
  input_.Press({900, 360});  // a second press: the double jump, then held, the glide
  h_.Step(5);
  std::vector<std::string> plays = TakePlays();
  EXPECT_TRUE(Has(plays, "Jump"));
  EXPECT_TRUE(Has(plays, "Glide"));
  EXPECT_TRUE(PlaySounds::Glide_NEW->isPlaying());
  input_.Release();
  EXPECT_FALSE(PlaySounds::Glide_NEW->isPlaying());
  ASSERT_TRUE(h_.RunUntil([&] { return monkey_->state == State::running; }, 3));
  plays = TakePlays();
  EXPECT_TRUE(Has(plays, "Landing"));
  EXPECT_TRUE(Has(plays, "Run"));
}

TEST_F(MonkeySounds, WithEffectsOffTheMonkeyIsSilent) {
  PlaySounds::soundOn = false;
  TakePlays();  // the level's gameplay music, which is no effect
  run::Manage::Instance()->BeginRun();
  h_.Step(3);
  input_.Press({900, 360});
  h_.Step(5);
  input_.Release();
  ASSERT_TRUE(h_.RunUntil([&] { return monkey_->state == State::running; }, 3));
  EXPECT_EQ(TakePlays(), std::vector<std::string>{});
}

}  // namespace
}  // namespace game::runner::player
