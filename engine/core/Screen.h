#pragma once
// The size and density of the current engine's screen. Headless there is no
// display: the size is what the driver (app or test) sets, 1920x1080 and
// 160 dpi until then.
//
//   engine::Screen::SetResolution(1280, 720);
//   float aspect = float(engine::Screen::width()) / engine::Screen::height();
//   engine::Rect safe = engine::Screen::safeArea();
#include "engine/core/Rect.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // The part of the screen clear of notches and rounded corners; the whole screen unless set.
  static Rect safeArea();

  // Sizes below one pixel are refused with a logged error.
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect area);

  // Seconds without input before the display may dim; kNeverSleep keeps it
  // on, kSystemSetting leaves it to the device.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  inline static int sleepTimeout = kSystemSetting;

  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;
  static constexpr float kDefaultDpi = 160;
};

}  // namespace engine
