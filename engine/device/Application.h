#pragma once
// App control: open a URL, quit, frame rate and the global audio pause.
//
//   engine::Application::OpenURL("https://example.com/help");
//   if (engine::Application::openedUrls().size() == 1) { /* tests read the list */ }
//   engine::Application::SetQuitHandler([&] { engine.StopAfterFrame(); });
//
// Opened URLs are always recorded. While a window front end runs, http,
// https and mailto URLs are also handed to the desktop: the "urlOpener"
// setting (default xdg-open) is started with the URL as its one argument,
// without a shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
 public:
  static void OpenURL(std::string_view url);
  static const std::vector<std::string>& openedUrls();

  // Sets isQuitting and calls the quit handler, which the engine installs
  // to end the loop after the frame.
  static void Quit();
  static bool isQuitting();
  static void SetQuitHandler(std::function<void()> handler);

  static int targetFrameRate();  // -1: the platform's default
  static void SetTargetFrameRate(int framesPerSecond);

  // The handler (the audio module) hears each change of the pause.
  static void SetAudioPaused(bool paused);
  static bool isAudioPaused();
  static void SetAudioPauseHandler(std::function<void(bool paused)> handler);

  static void SetWindowFrontEnd(bool running);
  static bool hasWindowFrontEnd();

  static void Reset();  // tests: forget URLs, flags and handlers
};

}  // namespace engine
