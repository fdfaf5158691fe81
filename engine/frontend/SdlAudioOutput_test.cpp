/*
 * Plays a generated tone through real audio sources and compares the number of mixer channels
 * playing or paused with what the sources were told to do. The fixture opens the speakers and
 * installs them as the audio output. Most tests then launch the harness, change their sources and
 * call Step before reading the counts, because the channels follow the model only when a frame
 * syncs it. The last test decodes bytes directly and needs no frame, just the mixer the fixture
 * opened.
 */
#include "engine/frontend/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/util/WavFile.h"

using namespace engine;

namespace {

// The mixer behind the sources, on SDL's dummy driver: what it plays is
// what the model says plays.
class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the variable when audio starts, so it must be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(speakers.Open());
    AudioOutput::Install(&speakers);
    std::vector<float> tone(44100 * 2);
    // A step of 0.06 radians a sample at 44100 Hz gives a tone of about 421 Hz.
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.2f * std::sin(i * 0.06f);
    ASSERT_TRUE(WavFile::Write(folder / "tone.wav", tone, 44100));
  }
  // The installed pointer must go first: speakers is declared after h and so is destroyed before
  // it.
  void TearDown() override { AudioOutput::Install(nullptr); }

  AudioSource* Source(const char* name, std::string file, bool loop = false) {
    auto* src = GameObject::Create(name)->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->loop = loop;
    // The model takes its length from here, not from the file, so a clip whose file cannot load
    // still plays for 2 seconds in the model.
    src->clip = AudioClip::Create(name, 2.0);
    src->clip->file = std::move(file);
    return src;
  }
  std::string Tone() const { return (folder / "tone.wav").string(); }

  engine::testing::TempFolder folder;
  engine::testing::Harness h;
  SdlAudioOutput speakers;
};

TEST_F(SdlAudioOutputTest, MusicOneShotsAndPausesReachTheMixer) {
  h.RegisterScene("Start", 0, [](Scene&) {});
  h.Launch();
  AudioSource* music = Source("Music", Tone(), /*loop=*/true);
  AudioSource* effects = Source("Effects", Tone());
  music->Play();
  h.Step();
  EXPECT_EQ(speakers.playingChannels(), 1);

  effects->PlayOneShot(effects->clip);
  effects->PlayOneShot(effects->clip, 0.5f);  // overlapping one-shots
  h.Step();
  // The looping music and the two one-shots hold a channel each: 1 + 2.
  EXPECT_EQ(speakers.playingChannels(), 3);

  music->Pause();
  h.Step();
  EXPECT_EQ(speakers.pausedChannels(), 1);
  EXPECT_EQ(speakers.playingChannels(), 2);

  AudioListener::SetPause(true);  // holds everything
  h.Step();
  EXPECT_EQ(speakers.playingChannels(), 0);
  AudioListener::SetPause(false);
  // The music is held twice, by its own pause and by the listener's. Lifting the listener's alone
  // would bring back just the one-shots.
  music->UnPause();
  h.Step();
  EXPECT_EQ(speakers.pausedChannels(), 0);
  EXPECT_EQ(speakers.playingChannels(), 3);

  effects->Stop();
  music->Stop();
  h.Step();
  EXPECT_EQ(speakers.playingChannels(), 0);
}

TEST_F(SdlAudioOutputTest, AMissingFileIsLoggedOnceAndStaysSilent) {
  h.RegisterScene("Start", 0, [](Scene&) {});
  h.Launch();
  AudioSource* broken = Source("Broken", (folder / "no-such.wav").string());
  AudioSource* silent = Source("Silent", "");  // no file by design: no error
  broken->Play();
  silent->Play();
  h.Step();
  // The new voice asks for the file again, so a failure that was not remembered would be logged a
  // second time.
  broken->Play();  // a new voice of the same clip
  h.Step();
  EXPECT_EQ(speakers.playingChannels(), 0);
  int errors = 0;
  for (const LogEntry& e : Log::Recent())
    errors += e.level == LogLevel::Error && e.text.find("no-such.wav") != std::string::npos;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(broken->isPlaying()) << "the model plays on; only the speakers are silent";
}

TEST_F(SdlAudioOutputTest, ClipsWithoutAFilePlayFromTheirBytes) {
  h.RegisterScene("Start", 0, [](Scene&) {});
  h.Launch();
  std::ifstream in(Tone(), std::ios::binary);
  std::string wav{std::istreambuf_iterator<char>(in), {}};
  AudioClipInfo info;
  info.path = "Stories/page1";
  info.length = 2.0;
  AudioSource* narration = Source("Narration", "");
  narration->clip = AudioClip::FromEncoded(info, wav);
  AudioSource* garbled = Source("Garbled", "");
  garbled->clip = AudioClip::FromEncoded(info, "not a sound file");
  narration->Play();
  garbled->Play();
  // Two voices now share the same bytes; decoding once per voice would log two errors.
  garbled->PlayOneShot(garbled->clip);
  h.Step();
  EXPECT_EQ(speakers.playingChannels(), 1);
  int errors = 0;
  for (const LogEntry& e : Log::Recent())
    errors += e.level == LogLevel::Error && e.text.find("Cannot decode clip page1") != std::string::npos;
  EXPECT_EQ(errors, 1) << "one clip's bytes are decoded once";

  // Clips gone, their decoded sound goes with them; a clip still held stays.
  narration->Stop();
  garbled->Stop();
  h.Step();
  // The tone and the failed decode: an entry without a chunk is kept and counted too.
  ASSERT_EQ(speakers.keptChunks(), 2u);
  garbled->clip.reset();
  h.Step();
  EXPECT_EQ(speakers.keptChunks(), 1u);
  narration->clip.reset();
  h.Step();
  EXPECT_EQ(speakers.keptChunks(), 0u);
}

}  // namespace

namespace {

// A 44-byte header whose data chunk claims 4 GB is refused before the
// decoder asks for the memory; a clip that decodes still does.
TEST_F(SdlAudioOutputTest, AWavLongerThanItsFileIsRefusedBeforeDecoding) {
  std::ifstream in(Tone(), std::ios::binary);
  const std::string wav{std::istreambuf_iterator<char>(in), {}};
  std::string lying = wav.substr(0, 44);
  // In a 44-byte WAV header the data chunk's length is the last four bytes, from offset 40. All
  // bits set reads as 4294967295, the number the error must name.
  lying.replace(40, 4, "\xff\xff\xff\xff");
  Log::Clear();
  EXPECT_EQ(SdlAudioOutput::Decode(lying, "lying"), nullptr);
  bool named = false;
  for (const LogEntry& e : Log::Recent())
    named |= e.level == LogLevel::Error && e.text.find("Cannot decode clip lying") != std::string::npos &&
             e.text.find("4294967295") != std::string::npos;
  EXPECT_TRUE(named);
  Mix_Chunk* tone = SdlAudioOutput::Decode(wav, "tone");
  EXPECT_NE(tone, nullptr);
  Mix_FreeChunk(tone);
}

}  // namespace
