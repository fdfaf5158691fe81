// The sounds make_sounds synthesised at build time: every clip of the sound
// bank has its file, as long as its descriptor says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

namespace fs = std::filesystem;

namespace {

// Seconds of 16-bit mono PCM in a WAV file made here (a 44-byte header).
double WavSeconds(const fs::path& file, int frequency) {
  std::ifstream in(file, std::ios::binary);
  char header[44] = {};
  in.read(header, sizeof header);
  if (!in || std::string(header, 4) != "RIFF" || std::string(header + 8, 4) != "WAVE") return -1;
  return static_cast<double>(fs::file_size(file) - 44) / 2 / frequency;
}

TEST(GeneratedSounds, EveryBankClipHasAFileOfItsLength) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(engine::Resources::contentDir() / "sounds")) {
    std::string name = entry.path().filename().string();
    if (!name.ends_with(".audio.json")) continue;
    name.resize(name.size() - std::string(".audio.json").size());
    auto clip = engine::AudioClip::Load("sounds/" + name);
    ASSERT_TRUE(clip) << name;
    ASSERT_FALSE(clip->file.empty()) << name << " names no sound file";
    ASSERT_TRUE(fs::exists(clip->file)) << clip->file;
    EXPECT_NEAR(WavSeconds(clip->file, clip->frequency), clip->length, 1.0 / clip->frequency)
        << name;
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

}  // namespace
