// The game's executable: registers the game with the engine and runs the
// frame loop. Headless is the only front end so far.
//
//   game [--headless] [--seconds S | --frames N] [--settings FILE] [--data-dir DIR]
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameRegistration.h"

namespace {

struct Options {
  bool headless = true;
  double seconds = -1;
  long frames = -1;
  std::string settingsFile;
  std::string dataDir;
};

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

void Usage() {
  std::fprintf(stderr,
               "usage: game [--headless] [--seconds S | --frames N] [--settings FILE] "
               "[--data-dir DIR]\n");
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "game: %s needs a value\n", std::string(name).c_str());
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      const char* v = value(a);
      if (!v || !engine::Strings::TryParseDouble(v, o.seconds) || o.seconds < 0) return false;
    } else if (a == "--frames") {
      const char* v = value(a);
      long long n = 0;
      if (!v || !engine::Strings::TryParseLong(v, n) || n < 0) return false;
      o.frames = static_cast<long>(n);
    } else if (a == "--settings") {
      const char* v = value(a);
      if (!v) return false;
      o.settingsFile = v;
    } else if (a == "--data-dir") {
      const char* v = value(a);
      if (!v) return false;
      o.dataDir = v;
    } else {
      std::fprintf(stderr, "game: unknown argument '%s'\n", argv[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    Usage();
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  if (!options.settingsFile.empty() && !engine::Settings::LoadOverlay(options.settingsFile))
    return 2;
  if (!options.dataDir.empty()) engine::Settings::Set("dataDir", options.dataDir);

  constexpr double kFrame = 1.0 / 60;
  const bool limited = options.frames >= 0 || options.seconds >= 0;
  engine::Engine engine;
  engine::Application::SetQuitHandler([&engine] { engine.Quit(); });
  game::RegisterAll();
  engine.Launch();

  auto next = std::chrono::steady_clock::now();
  long frame = 0;
  while (!engine.quitRequested()) {
    if (stopRequested) engine.Quit();
    if (options.frames >= 0 && frame >= options.frames) engine.Quit();
    if (options.seconds >= 0 && frame * kFrame >= options.seconds - 1e-9) engine.Quit();
    if (engine.quitRequested()) break;
    engine.Step(kFrame);
    ++frame;
    if (!limited) {  // real time: hold 60 frames a second
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  engine::Application::SetQuitHandler(nullptr);
  engine::PlayerPrefs::Save();
  engine::Log::Info("[Game] quit after " + std::to_string(frame) + " frames");
  return 0;
}
