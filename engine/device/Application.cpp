/*
 * Holds the application-wide flags, handlers and list of opened URLs in one static State, and
 * starts the desktop's opener for links. OpenURL records the link and, with a window front end,
 * spawns the opener; a detached thread waits for that process and leaves a line behind if it
 * failed. ReportFailedOpens later logs those lines on the caller's thread. Only that list of
 * failures is shared between threads and locked; the rest of the state has no lock and belongs to
 * the main thread.
 */
#include "engine/device/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"

// POSIX leaves this declaration to the program; it is passed on so that the opener inherits our
// environment.
extern char** environ;

namespace engine {
namespace {

// What the openers' reapers found, for the main thread to log.
struct FailedOpens {
  std::mutex mutex;
  std::vector<std::string> lines;
};

struct State {
  std::vector<std::string> urls;
  // Shared with reapers that may finish after a Reset.
  std::shared_ptr<FailedOpens> failed = std::make_shared<FailedOpens>();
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

// The wait status packs several outcomes together, so the matching test must come before its value
// is read. An opener that ends with exit 4 gives "exited with 4".
std::string Outcome(int status) {
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "was ended by signal " + std::to_string(WTERMSIG(status));
  return "ended with status " + std::to_string(status);
}

void HandToDesktop(const std::string& url, std::shared_ptr<FailedOpens> failed) {
  std::string opener = Settings::GetString("urlOpener", "xdg-open");
  // argv wants writable char pointers, hence a copy of the const URL.
  std::string arg = url;
  char* argv[] = {opener.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    // posix_spawnp returns its error number instead of setting errno, so rc is what gets
    // translated.
    Log::Error("[Application] Cannot start " + opener + ": " + std::strerror(rc));
    return;
  }
  // Reaped off the main thread so a slow opener never stalls a frame.
  std::thread([pid, opener, url, failed = std::move(failed)] {
    int status = 0;
    // A signal can interrupt the wait before the child has ended; then it starts again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    std::lock_guard<std::mutex> lock(failed->mutex);
    // Queued, not logged, because this is not the main thread. After a Reset the line lands in the
    // old list, which this thread keeps alive.
    failed->lines.push_back("[Application] The desktop could not open " + url + ": " + opener +
                            " " + Outcome(status));
  }).detach();
}

}  // namespace

void Application::OpenURL(std::string_view url) {
  ReportFailedOpens();
  State& state = TheState();
  // Recorded before any check, so links that are refused or opened without a window are listed
  // too.
  state.urls.emplace_back(url);
  Log::Info("[Application] OpenURL " + std::string(url));
  if (!state.windowFrontEnd) return;
  if (!DesktopMayOpen(url)) {
    Log::Warning("[Application] Not handing to the desktop: " + std::string(url));
    return;
  }
  HandToDesktop(state.urls.back(), state.failed);
}

void Application::ReportFailedOpens() {
  std::vector<std::string> lines;
  {
    FailedOpens& failed = *TheState().failed;
    std::lock_guard<std::mutex> lock(failed.mutex);
    // Swapping keeps the lock short, and the logging happens after it is released.
    lines.swap(failed.lines);
  }
  for (const std::string& line : lines) Log::Error(line);
}

const std::vector<std::string>& Application::openedUrls() { return TheState().urls; }

void Application::Quit() {
  State& state = TheState();
  // Set first, so the handler already sees isQuitting as true.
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
  // Installing a handler does not call it; a pause that is already on has to be read from
  // isAudioPaused.
  TheState().audioPauseHandler = std::move(handler);
}

void Application::SetWindowFrontEnd(bool running) { TheState().windowFrontEnd = running; }
bool Application::hasWindowFrontEnd() { return TheState().windowFrontEnd; }

void Application::Reset() { TheState() = State{}; }

}  // namespace engine
