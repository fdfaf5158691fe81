/*
 * Holds screen size, density and safe area as a service of the current engine. Getters only look
 * for the service and fall back on the defaults, while setters create it when needed. With no
 * current engine, reads give defaults and valid writes are dropped silently.
 */
#include "engine/core/Screen.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Per engine, so each test's engine starts with the default screen.
struct ScreenState final : EngineService {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  std::optional<Rect> safeArea;
};

ScreenState* State(bool create) {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& e = Engine::Current();
  return create ? &e.Service<ScreenState>() : e.FindService<ScreenState>();
}

}  // namespace

int Screen::width() {
  auto* s = State(false);
  return s ? s->width : kDefaultWidth;
}

int Screen::height() {
  auto* s = State(false);
  return s ? s->height : kDefaultHeight;
}

float Screen::dpi() {
  auto* s = State(false);
  return s ? s->dpi : kDefaultDpi;
}

Rect Screen::safeArea() {
  auto* s = State(false);
  if (s && s->safeArea) return *s->safeArea;
  // Until an area is set, the result follows every change of resolution.
  return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Error("[Screen] Refusing resolution " + std::to_string(width) + "x" +
               std::to_string(height));
    return;
  }
  if (auto* s = State(true)) {
    s->width = width;
    s->height = height;
  }
}

void Screen::SetDpi(float dpi) {
  // Written as a negation so that NaN, which fails every comparison, is refused as well.
  if (!(dpi > 0)) {
    Log::Error("[Screen] Refusing dpi " + std::to_string(dpi));
    return;
  }
  if (auto* s = State(true)) s->dpi = dpi;
}

// The area is stored as given, without clamping, and a later SetResolution does not adjust it.
void Screen::SetSafeArea(Rect area) {
  if (auto* s = State(true)) s->safeArea = area;
}

}  // namespace engine
