// The sounds the build makes: those make_sounds synthesises and the numbers
// make_voices speaks, each as long as its descriptor says.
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

// The clip of `path`, which must name a sound file as long as it says.
void ExpectFileOfItsLength(const std::string& path) {
  auto clip = engine::AudioClip::Load(path);
  ASSERT_TRUE(clip) << path;
  ASSERT_FALSE(clip->file.empty()) << path << " names no sound file";
  ASSERT_TRUE(fs::exists(clip->file)) << clip->file;
  EXPECT_NEAR(WavSeconds(clip->file, clip->frequency), clip->length, 1.0 / clip->frequency) << path;
}

TEST(GeneratedSounds, LessonSoundsAndSpokenNumbersHaveTheirFiles) {
  for (const char* sound : {"success_pop", "answer_right", "answer_wrong", "lesson_bgm"})
    ExpectFileOfItsLength(std::string("MathGame/Common/Audio/") + sound);
  for (int n = 0; n <= 20; ++n) {
    ExpectFileOfItsLength("MathGame/Audio/Numbers/num_" + std::to_string(n));
    ExpectFileOfItsLength("MathGame/Audio/Numbers/zh/num_" + std::to_string(n));
  }
}

TEST(GeneratedSounds, EveryBankClipHasAFileOfItsLength) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(engine::Resources::contentDir() / "sounds")) {
    std::string name = entry.path().filename().string();
    if (!name.ends_with(".audio.json")) continue;
    name.resize(name.size() - std::string(".audio.json").size());
    ExpectFileOfItsLength("sounds/" + name);
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

}  // namespace
