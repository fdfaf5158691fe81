// Makes the game's sound effects and tunes: for each clip descriptor given
// that names a ".wav" file, a synthesised sound of exactly the descriptor's
// length, chosen by the clip's name (buttons click, coins ping, jumps sweep
// up, hits thump, tunes loop a little melody), written into OUT_FOLDER under
// the name the descriptor gives. Deterministic; the build runs it once per
// descriptor, when the descriptor or this program changes.
//
//   make_sounds build/generated/content/sounds content/sounds/Coin.audio.json
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/WavFile.h"

namespace fs = std::filesystem;

namespace {

constexpr double kTau = 2 * std::numbers::pi;

struct Clip {
  std::string name;
  double length = 0;
  int frequency = 44100;
  fs::path file;
};

// A tone of `hz` (sweeping to `toHz`) from `start` for `seconds`, with a
// quick attack and an exponential decay.
void Tone(std::vector<float>& out, int rate, double start, double seconds, double hz, double toHz,
          float level, double decay = 6, bool triangle = false) {
  const std::size_t first = static_cast<std::size_t>(start * rate);
  const std::size_t count = static_cast<std::size_t>(seconds * rate);
  double phase = 0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double f = hz + (toHz - hz) * (t / seconds);
    phase += kTau * f / rate;
    const double wave = triangle ? 2 / std::numbers::pi * std::asin(std::sin(phase)) : std::sin(phase);
    const double envelope = std::min(1.0, t / 0.005) * std::exp(-decay * t / seconds);
    out[first + i] += static_cast<float>(level * wave * envelope);
  }
}

// Soft noise for thumps and explosions, from a fixed-seed generator.
void Noise(std::vector<float>& out, int rate, double seconds, float level, std::uint32_t seed) {
  const std::size_t count = std::min(out.size(), static_cast<std::size_t>(seconds * rate));
  float smooth = 0;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    smooth += 0.2f * (white - smooth);
    const double t = static_cast<double>(i) / rate;
    out[i] += static_cast<float>(level * smooth * std::exp(-5 * t / seconds));
  }
}

// A loop of a cheerful pentatonic melody over a bass, ending where it began.
void Tune(std::vector<float>& out, int rate, double length, std::uint32_t seed) {
  static constexpr double kScale[] = {261.63, 293.66, 329.63, 392.00, 440.00, 523.25};
  const double beat = 0.25;
  int note = 2;
  for (double t = 0; t + beat <= length; t += beat) {
    seed = seed * 1103515245u + 12345u;
    note = std::clamp(note + static_cast<int>((seed >> 16) % 3) - 1, 0, 5);
    Tone(out, rate, t, beat, kScale[note], kScale[note], 0.18f, 3, true);
    if (std::fmod(t, 1.0) < 1e-9) Tone(out, rate, t, 1.0, kScale[0] / 2, kScale[0] / 2, 0.12f, 2);
  }
}

bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

std::vector<float> Synthesise(const Clip& c) {
  const int rate = c.frequency;
  std::vector<float> s(static_cast<std::size_t>(std::llround(c.length * rate)), 0.0f);
  const std::uint32_t seed = static_cast<std::uint32_t>(std::hash<std::string>{}(c.name));
  const double L = c.length;
  const std::string& n = c.name;
  if (Has(n, "Music") || Has(n, "music") || Has(n, "tune") || Has(n, "bgm")) {
    Tune(s, rate, L, seed);
  } else if (Has(n, "Explode") || Has(n, "Smash") || Has(n, "Killed") || Has(n, "Hit") ||
             Has(n, "Bite") || Has(n, "Landing") || Has(n, "fail") || Has(n, "Fail") ||
             Has(n, "wrong")) {
    Noise(s, rate, L, 0.5f, seed);
    Tone(s, rate, 0, L, 180, 60, 0.4f);
  } else if (Has(n, "Jump") || Has(n, "Bounce") || Has(n, "Glide") || Has(n, "Run")) {
    Tone(s, rate, 0, L, 300, 900, 0.35f, 4);
  } else if (Has(n, "Completed") || Has(n, "Star") || Has(n, "Unlock") || Has(n, "success") ||
             Has(n, "Success") || Has(n, "Collect") || Has(n, "Coin") || Has(n, "pop") ||
             Has(n, "right")) {
    static constexpr double kUp[] = {523.25, 659.25, 783.99, 1046.5};
    const double step = L / 4;
    for (int i = 0; i < 4; ++i) Tone(s, rate, i * step, L - i * step, kUp[i], kUp[i], 0.25f, 5);
  } else {  // buttons and the rest: a short friendly blip
    Tone(s, rate, 0, L, 880, 660, 0.4f, 8);
  }
  return s;
}

// The clip a descriptor describes, when it names a ".wav" file beside itself
// and a sane length and rate; its sound goes into `outFolder`.
std::optional<Clip> ClipOf(const fs::path& descriptor, const fs::path& outFolder) {
  const std::string file = descriptor.filename().string();
  if (!file.ends_with(".audio.json")) return std::nullopt;
  std::ifstream in(descriptor);
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("file") || !doc["file"].is_string()) return std::nullopt;
  const std::string sound = doc["file"];
  if (!sound.ends_with(".wav") || sound.find('/') != std::string::npos) return std::nullopt;
  Clip c;
  c.name = file.substr(0, file.size() - std::string(".audio.json").size());
  c.length = doc.value("length", 0.0);
  c.frequency = doc.value("frequency", 44100);
  c.file = outFolder / sound;
  if (c.length > 0 && c.length < 600 && c.frequency >= 8000 && c.frequency <= 48000) return c;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_sounds OUT_FOLDER DESCRIPTOR...\n");
    return 2;
  }
  const fs::path out = argv[1];
  std::error_code e;
  fs::create_directories(out, e);
  int failed = 0;
  for (int i = 2; i < argc; ++i) {
    const auto clip = ClipOf(argv[i], out);
    if (!clip) {
      std::fprintf(stderr, "make_sounds: %s describes no sound to make\n", argv[i]);
      ++failed;
    } else if (!engine::WavFile::Write(clip->file, Synthesise(*clip), clip->frequency)) {
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
