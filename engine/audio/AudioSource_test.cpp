/*
 * Plays clips in a running engine and checks positions, one-shot counts, play records and log
 * messages. The fixture launches an engine for each test, and Source builds a source that waits
 * for Play or PlayOneShot. Time then passes through RunFor, whose frames reach the sources by way
 * of AudioSystem, so a position moves on only when the engine runs.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/device/Application.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"

using namespace engine;
using engine::testing::Harness;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { h_.Launch(); }
  AudioSource* Source(const char* name, double clipLength) {
    auto* src = GameObject::Create(name)->AddComponent<AudioSource>();
    // On by default, which would start the source by itself; the tests choose when it plays.
    src->playOnAwake = false;
    src->clip = AudioClip::Create(std::string(name) + "Clip", clipLength);
    return src;
  }

  Harness h_;
};

TEST_F(AudioSourceTest, ANonLoopingClipStopsOnceItsLengthHasPassed) {
  auto* once = Source("Jump", 0.5);
  auto* looped = Source("Music", 0.5);
  looped->loop = true;
  once->Play();
  looped->Play();
  h_.SetTimeScale(0);  // sound goes by real time
  h_.RunFor(0.25);
  EXPECT_NEAR(once->time(), 0.25, 1e-6);
  // Both clips now reach 0.5: the first stops and rewinds to 0, the looping one wraps to 0 and so
  // stands at 0.2 after the next 0.2 seconds.
  h_.RunFor(0.25);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(once->time(), 0);
  h_.RunFor(0.2);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 0.2, 1e-6);  // wrapped

  // At pitch 2, 0.1 real seconds move the position from 0.2 to 0.4, still short of the wrap at
  // 0.5.
  looped->pitch = 2;
  h_.RunFor(0.1);
  EXPECT_NEAR(looped->time(), 0.4, 1e-6);
  looped->Play();  // restarts
  EXPECT_EQ(looped->time(), 0);
}

// The first pop runs from 0 to 0.3, the second from 0.1 to 0.4 and the long clip from 0.1 to 1.1,
// so the checks at 0.3, 0.5 and 1.5 find two, one and none left.
TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
  auto* src = Source("Bank", 1);
  auto pop = AudioClip::Create("pop", 0.3);
  src->PlayOneShot(pop, 0.5f);
  h_.RunFor(0.1);
  src->PlayOneShot(pop);
  src->PlayOneShot(AudioClip::Create("long", 1));
  EXPECT_EQ(src->oneShotCount(), 3);
  EXPECT_TRUE(src->isPlaying());
  h_.RunFor(0.2);
  EXPECT_EQ(src->oneShotCount(), 2);
  h_.RunFor(0.2);
  EXPECT_EQ(src->oneShotCount(), 1);
  h_.RunFor(1);
  EXPECT_FALSE(src->isPlaying());

  const auto& plays = AudioListener::plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "pop");
  EXPECT_EQ(plays[0].source, "Bank");
  EXPECT_TRUE(plays[0].oneShot);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  EXPECT_NEAR(plays[1].time - plays[0].time, 0.1, 1e-6);

  src->PlayOneShot(nullptr);
  EXPECT_TRUE(h_.LogContains("PlayOneShot was called with a null AudioClip", LogLevel::Error));
}

// Each play's volume tells its place in the order. With a cap of 1024 there are 1034 plays, so the
// oldest one kept is the eleventh, at 11/1034.
TEST_F(AudioSourceTest, TheRecordOfPlaysKeepsOnlyTheLatest) {
  auto* src = Source("Bank", 1);
  auto pop = AudioClip::Create("pop", 0.01);
  const std::size_t cap = AudioSystem::kMaxPlays;
  for (std::size_t i = 0; i < cap + 10; ++i) src->PlayOneShot(pop, (i + 1) / float(cap + 10));
  const auto& plays = AudioListener::plays();
  ASSERT_EQ(plays.size(), cap);
  EXPECT_FLOAT_EQ(plays.front().volume, 11 / float(cap + 10));  // the ten oldest dropped
  EXPECT_FLOAT_EQ(plays.back().volume, 1.0f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceButThoseIgnoringIt) {
  auto* game = Source("Game", 1);
  auto* story = Source("Story", 1);
  story->ignoreListenerPause = true;
  game->Play();
  story->Play();
  AudioListener::SetPause(true);
  EXPECT_TRUE(Application::isAudioPaused());
  h_.RunFor(0.5);
  EXPECT_EQ(game->time(), 0);
  // A held source still counts as playing: isPlaying looks at the source's own pause, not the
  // listener's.
  EXPECT_TRUE(game->isPlaying());
  EXPECT_NEAR(story->time(), 0.5, 1e-6);

  Application::SetAudioPaused(false);  // the same switch, from the app side
  EXPECT_FALSE(AudioListener::pause());
  h_.RunFor(0.25);
  EXPECT_NEAR(game->time(), 0.25, 1e-6);

  game->Pause();
  h_.RunFor(0.25);
  EXPECT_FALSE(game->isPlaying());
  EXPECT_NEAR(game->time(), 0.25, 1e-6);
  game->UnPause();
  h_.RunFor(0.25);
  EXPECT_NEAR(game->time(), 0.5, 1e-6);
}

// Volume is set through a static function, so it could carry over between engines. The inner scope
// ends the first engine before the second begins, and the AudioSystem constructor calls
// AudioListener::Install.
TEST(AudioListener, ANewEngineHearsAtFullVolumeWhateverTheLastOneLeft) {
  {
    Harness muted;
    muted.engine().Service<AudioSystem>();
    AudioListener::SetVolume(0);  // as a game paused with its sound off is torn down
  }
  Harness h;
  h.engine().Service<AudioSystem>();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakeClipAtPointAndDisabledSources) {
  auto* music = GameObject::Create("Menu")->AddComponent<AudioSource>();
  music->clip = AudioClip::Create("menu", 5);  // set after AddComponent, as builders do
  // playOnAwake acts when the source starts, so the clip assigned above is in place by then.
  h_.Step();
  EXPECT_TRUE(music->isPlaying());
  music->gameObject()->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  music->Play();
  EXPECT_TRUE(h_.LogContains("Can not play a disabled audio source", LogLevel::Warning));
  music->gameObject()->SetActive(true);  // plays again on enable
  EXPECT_TRUE(music->isPlaying());

  AudioSource::PlayClipAtPoint(AudioClip::Create("coin", 0.5), {1, 2, 0});
  EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
  h_.RunFor(0.5);
  h_.Step();
  EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST(AudioClip, LoadsFromItsDescriptorOrGivesNull) {
  engine::testing::TempFolder dir;
  dir.Write("sfx/pop.audio.json", R"({"length":1.5,"frequency":22050,"file":"pop.ogg"})");
  Resources::SetContentDir(dir.path());
  Log::Clear();
  auto pop = AudioClip::Load("sfx/pop");
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->name, "pop");
  EXPECT_EQ(pop->length, 1.5);
  // 1.5 seconds at 22050 samples a second.
  EXPECT_EQ(pop->samples(), 33075);
  EXPECT_EQ(AudioClip::Load("sfx/none"), nullptr);
  EXPECT_TRUE(Log::Contains("[AudioClip] Missing audio clip sfx/none", LogLevel::Error));
  // The content folder is set for the whole process, so it must not stay on this test's folder.
  Resources::SetContentDir({});
}
