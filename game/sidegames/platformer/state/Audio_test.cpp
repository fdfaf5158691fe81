// The knight game's music switch, stored under "music" (0 or missing: on).
#include "game/sidegames/platformer/state/Audio.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"

namespace game::sidegames::platformer::state {
namespace {

// Walks the switch through on, off, an odd value and on again, checking the stored number and the
// source together.
TEST(KnightAudio, MusicPlaysUntilSwitchedOffAndEachSwitchActsOnlyOnAChange) {
  engine::testing::TempFolder data;
  engine::testing::Harness h;
  engine::PlayerPrefs::Open(data.path());
  // An empty scene, so the Audio object made below is the test's own.
  h.RegisterScene("Audio", 0, [](engine::Scene&) {});
  h.Launch();
  auto* o = engine::GameObject::Create("Audio");
  auto* audio = o->AddComponent<Audio>();
  audio->musicSource = o->AddComponent<engine::AudioSource>();
  audio->musicbg = {engine::AudioClip::Load("sounds/BackgroundMusic_Gameplay"),
                    engine::AudioClip::Load("sounds/BackgroundMusic_Menu")};
  // Needed by hand, because the source and tracks were assigned after the component was added.
  audio->AudioSystem();
  engine::AudioSource* music = audio->musicSource.Get();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);

  audio->SetAudio(0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("music"), 1);
  EXPECT_FALSE(music->isPlaying());
  engine::PlayerPrefs::SetInt("music", 2);  // any other value is off too
  // With 2 stored, off is requested but neither branch of SetAudio matches, so the 2 must survive.
  audio->SetAudio(0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("music"), 2);
  // Switching on works only from exactly 1, so that value is restored first.
  engine::PlayerPrefs::SetInt("music", 1);
  audio->SetAudio(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("music"), 0);
  EXPECT_TRUE(music->isPlaying());
  // The track is picked at random, so either clip is right.
  EXPECT_TRUE(music->clip == audio->musicbg[0] || music->clip == audio->musicbg[1]);
  engine::PlayerPrefs::Close();
}

}  // namespace
}  // namespace game::sidegames::platformer::state
