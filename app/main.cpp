// The game's executable: registers the game with the engine and runs the
// frame loop, headless (the default) or in a window.
//
//   game [--headless | --window] [--seconds S | --frames N] [--screenshot FILE]
//        [--size WxH] [--settings FILE] [--data-dir DIR] [--scene NAME]
//
// --scene NAME opens that scene once the launch has reached the hub (the
// consent and the start-up run as always); README lists the useful ones.
// --screenshot FILE draws frame N (--frames, default 1) to a PNG and quits;
// without --window the frame is drawn offscreen, so no display is needed.
// The screen is --size, else the settings screenWidth and screenHeight.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/frontend/FrameLoop.h"
#include "engine/frontend/NullFrontEnd.h"
#include "engine/frontend/PlatformMedia.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameRegistration.h"

namespace {

struct Options {
  bool window = false;
  double seconds = -1;
  long frames = -1;
  std::string screenshot;
  int width = 0, height = 0;  // 0: from the settings
  std::string settingsFile;
  std::string dataDir;
  std::string scene;
};

constexpr const char* kHub = "MainScene";

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

void Usage() {
  std::fprintf(stderr,
               "usage: game [--headless | --window] [--seconds S | --frames N] "
               "[--screenshot FILE] [--size WxH] [--settings FILE] [--data-dir DIR] "
               "[--scene NAME]\n");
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
      o.window = false;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--screenshot") {
      const char* v = value(a);
      if (!v || !*v) return false;
      o.screenshot = v;
    } else if (a == "--size") {
      const char* v = value(a);
      if (!v) return false;
      auto parts = engine::Strings::Split(v, 'x');
      if (parts.size() != 2 || !engine::Strings::TryParseInt(parts[0], o.width) ||
          !engine::Strings::TryParseInt(parts[1], o.height) || o.width < 1 || o.height < 1) {
        std::fprintf(stderr, "game: --size wants WIDTHxHEIGHT, got '%s'\n", v);
        return false;
      }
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
    } else if (a == "--scene") {
      const char* v = value(a);
      if (!v || !*v) return false;
      o.scene = v;
    } else {
      std::fprintf(stderr, "game: unknown argument '%s'\n", argv[i]);
      return false;
    }
  }
  if (!o.screenshot.empty() && o.frames == 0) {
    std::fprintf(stderr, "game: --screenshot needs at least one frame\n");
    return false;
  }
  return true;
}

// A window, an offscreen picture for a screenshot, or nothing.
std::unique_ptr<engine::FrontEnd> MakeFrontEnd(const Options& o) {
  if (!o.window && o.screenshot.empty()) return std::make_unique<engine::NullFrontEnd>();
  engine::SdlFrontEndOptions fe;
  fe.window = o.window;
  return std::make_unique<engine::SdlFrontEnd>(fe);
}

// False, with the registered names, for a scene the game does not have.
bool KnownScene(const std::string& name) {
  if (engine::SceneManager::IsRegistered(name)) return true;
  std::fprintf(stderr, "game: no scene '%s'; the scenes are:\n", name.c_str());
  for (const std::string& known : engine::SceneManager::RegisteredNames())
    std::fprintf(stderr, "  %s\n", known.c_str());
  return false;
}

// The first time the launch enters the hub, the named scene takes its place.
void OpenAfterLaunch(const std::string& name) {
  auto id = std::make_shared<engine::Event<engine::Scene&, engine::LoadSceneMode>::Id>();
  *id = engine::SceneManager::sceneLoaded().Add(
      [name, id](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.name() != kHub) return;
        engine::SceneManager::sceneLoaded().Remove(*id);
        if (name == kHub) return;
        engine::Log::Info("[Game] --scene: opening " + name);
        engine::SceneManager::LoadScene(name);
      });
}

}  // namespace

int main(int argc, char** argv) {
  engine::PlatformMedia::Use();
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

  engine::Engine engine;
  engine::Screen::SetResolution(
      options.width > 0 ? options.width
                        : engine::Settings::GetInt("screenWidth", engine::Screen::kDefaultWidth),
      options.height > 0
          ? options.height
          : engine::Settings::GetInt("screenHeight", engine::Screen::kDefaultHeight));
  std::unique_ptr<engine::FrontEnd> frontEnd = MakeFrontEnd(options);
  if (!frontEnd->Open()) return 1;
  engine::Application::SetQuitHandler([&engine] { engine.Quit(); });
  game::RegisterAll();
  if (!options.scene.empty()) {
    if (!KnownScene(options.scene)) return 2;
    OpenAfterLaunch(options.scene);
  }
  engine.Launch();

  engine::FrameLoopOptions loop;
  loop.frames = options.frames;
  loop.seconds = options.seconds;
  loop.screenshot = options.screenshot;
  loop.stopRequested = [] { return stopRequested != 0; };
  long frame = 0;
  int rc = engine::FrameLoop::Run(engine, *frontEnd, loop, &frame);
  engine::Application::SetQuitHandler(nullptr);
  engine::PlayerPrefs::Save();
  engine::Log::Info("[Game] quit after " + std::to_string(frame) + " frames");
  return rc;
}
