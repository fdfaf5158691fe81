/*
 * Keeps one process-wide pair of callbacks and runs whichever is set.
 */
#include "engine/frontend/MediaBackends.h"

#include "engine/video/VideoBackend.h"

namespace engine {
namespace {

MediaBackends::Installer& Chosen() {
  static MediaBackends::Installer installer;
  return installer;
}

}  // namespace

void MediaBackends::Use(Installer installer) { Chosen() = std::move(installer); }

void MediaBackends::Install(SDL_Window* window, bool audio) {
  if (Chosen().install) Chosen().install(window, audio);
}

void MediaBackends::Uninstall() {
  // The video factory is cleared even when no uninstaller was chosen, and before the chosen one
  // runs.
  VideoBackend::InstallFactory({});
  if (Chosen().uninstall) Chosen().uninstall();
}

}  // namespace engine
