/*
 * Each request is counted, then played on one haptic device held in process-wide state. The first
 * request searches for the device, and the result, found or not, stands until Reset closes it and
 * lets the next request search again.
 */
#include "engine/device/Vibration.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/Application.h"

namespace engine {
namespace {

struct Rumble {
  int count = 0;
  bool looked = false;  // for a device, once
  bool subsystem = false;
  SDL_Haptic* haptic = nullptr;
  bool toldNone = false;

  ~Rumble() { Close(); }
  void Close() {
    // The device is closed before its subsystem is shut down, because the handle depends on the
    // subsystem.
    if (haptic) SDL_HapticClose(haptic);
    haptic = nullptr;
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    subsystem = false;
    looked = false;
  }
  void Look() {
    // Set before the early returns, so a failed search is not repeated on each request.
    looked = true;
    if (!Application::hasWindowFrontEnd()) return;
    subsystem = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (!subsystem || SDL_NumHaptics() < 1) return;
    haptic = SDL_HapticOpen(0);
    if (haptic && SDL_HapticRumbleInit(haptic) != 0) {
      Log::Info(std::string("[Vibration] the haptic device cannot rumble: ") + SDL_GetError());
      SDL_HapticClose(haptic);
      haptic = nullptr;
    }
  }
};

Rumble& TheRumble() {
  static Rumble rumble;
  return rumble;
}

}  // namespace

void Vibration::Vibrate(float strength, int milliseconds) {
  Rumble& r = TheRumble();
  ++r.count;
  if (!r.looked) r.Look();
  if (r.haptic) {
    // Limits are applied before the cast: -5 would otherwise wrap to a huge unsigned duration.
    SDL_HapticRumblePlay(r.haptic, std::clamp(strength, 0.0f, 1.0f),
                         Uint32(std::max(milliseconds, 0)));
    return;
  }
  if (r.toldNone) return;
  r.toldNone = true;
  Log::Info("[Vibration] no device that can rumble: vibrations do nothing");
}

int Vibration::count() { return TheRumble().count; }

void Vibration::Reset() {
  Rumble& r = TheRumble();
  r.Close();
  r.count = 0;
  r.toldNone = false;
}

}  // namespace engine
