#include "engine/device/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"

extern char** environ;

namespace engine {
namespace {

struct State {
  std::vector<std::string> urls;
  bool quitting = false;
  std::function<void()> quitHandler;
  int targetFrameRate = -1;
  bool audioPaused = false;
  std::function<void(bool)> audioPauseHandler;
  bool windowFrontEnd = false;
};

State& TheState() {
  static State state;
  return state;
}

bool DesktopMayOpen(std::string_view url) {
  return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

void HandToDesktop(const std::string& url) {
  std::string opener = Settings::GetString("urlOpener", "xdg-open");
  std::string arg = url;
  char* argv[] = {opener.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Error("[Application] Cannot start " + opener + ": " + std::strerror(rc));
    return;
  }
  // Reaped off the main thread so a slow opener never stalls a frame.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

void Application::OpenURL(std::string_view url) {
  State& state = TheState();
  state.urls.emplace_back(url);
  Log::Info("[Application] OpenURL " + std::string(url));
  if (!state.windowFrontEnd) return;
  if (!DesktopMayOpen(url)) {
    Log::Warning("[Application] Not handing to the desktop: " + std::string(url));
    return;
  }
  HandToDesktop(state.urls.back());
}

const std::vector<std::string>& Application::openedUrls() { return TheState().urls; }

void Application::Quit() {
  State& state = TheState();
  state.quitting = true;
  if (state.quitHandler) state.quitHandler();
}

bool Application::isQuitting() { return TheState().quitting; }

void Application::SetQuitHandler(std::function<void()> handler) {
  TheState().quitHandler = std::move(handler);
}

int Application::targetFrameRate() { return TheState().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
  TheState().targetFrameRate = framesPerSecond;
}

void Application::SetAudioPaused(bool paused) {
  State& state = TheState();
  if (state.audioPaused == paused) return;
  state.audioPaused = paused;
  if (state.audioPauseHandler) state.audioPauseHandler(paused);
}

bool Application::isAudioPaused() { return TheState().audioPaused; }

void Application::SetAudioPauseHandler(std::function<void(bool)> handler) {
  TheState().audioPauseHandler = std::move(handler);
}

void Application::SetWindowFrontEnd(bool running) { TheState().windowFrontEnd = running; }
bool Application::hasWindowFrontEnd() { return TheState().windowFrontEnd; }

void Application::Reset() { TheState() = State{}; }

}  // namespace engine
