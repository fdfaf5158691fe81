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
// without a shell; a start that fails, or an opener that exits with a
// failure, is one logged error.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
 public:
  static void OpenURL(std::string_view url);
  static const std::vector<std::string>& openedUrls();
  // Logs, one error each, the links the desktop's opener could not open
  // (it exited with a failure) since the last call. The opener ends on its
  // own time: the frame loop calls this every frame.
  static void ReportFailedOpens();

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
