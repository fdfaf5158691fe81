#include "engine/device/Vibration.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Application.h"

namespace {

int LinesWith(std::string_view fragment) {
  int n = 0;
  for (const auto& e : engine::Log::Recent()) n += e.text.find(fragment) != std::string::npos;
  return n;
}

// Without a device every call is counted and nothing else happens but one
// information line, however often the game asks; a window without a haptic
// device (Xvfb, a desktop) says the same.
TEST(Vibration, WithoutADeviceEachCallIsCountedAndOneLineSaysSo) {
  for (bool window : {false, true}) {
    SCOPED_TRACE(window ? "window" : "headless");
    engine::Application::Reset();
    engine::Application::SetWindowFrontEnd(window);
    engine::Vibration::Reset();
    engine::Log::Clear();
    engine::Vibration::Vibrate();
    engine::Vibration::Vibrate(2.0f, -5);  // out of range: clamped, never refused
    EXPECT_EQ(engine::Vibration::count(), 2);
    if (!window) EXPECT_EQ(LinesWith("[Vibration] no device that can rumble"), 1);
    EXPECT_LE(LinesWith("[Vibration]"), 1);
  }
  engine::Vibration::Reset();
  engine::Application::Reset();
}

}  // namespace
