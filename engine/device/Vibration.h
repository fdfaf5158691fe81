#pragma once
// The device's vibration. While a window front end runs and SDL finds a
// haptic device that can rumble, the first one rumbles; where there is none
// (no window, no device), one information line says so, once, and the call
// does nothing else.
//
//   engine::Vibration::Vibrate();                 // a short, strong buzz
//   engine::Vibration::Vibrate(0.4f, 120);        // lighter and shorter
//   EXPECT_EQ(engine::Vibration::count(), 1);     // tests: how many were asked
namespace engine {

class Vibration {
 public:
  // `strength` from 0 to 1 (clamped), for `milliseconds`.
  static void Vibrate(float strength = 0.8f, int milliseconds = 250);
  // Vibrations asked for since the start or the last Reset.
  static int count();
  // Forgets the count and the device (tests; a new window looks again).
  static void Reset();
};

}  // namespace engine
