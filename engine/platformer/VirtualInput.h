#pragma once
// The kit's input layer of named axes and buttons, one per engine. In
// hardware mode names are read from the device's keys by a fixed table (a
// name the table lacks is not defined); in virtual mode every name is
// answered from what the touch controls set, and the keys of the table keep
// working alongside, so a desktop window steers by keys and on-screen
// buttons at once. A button set down is seen pressed in the next frame.
//
//   auto& in = engine::platformer::VirtualInput::Current();
//   in.SetButtonDown("Jump");  ...  if (in.GetButtonDown("Jump")) JumpStart();
//   in.SetAxis("Horizontal", -1);  float x = in.GetAxis("Horizontal");
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/EngineService.h"

namespace engine::platformer {

class VirtualInput final : public EngineService {
 public:
  enum class Mode { Hardware, Virtual };

  static VirtualInput& Current();
  // Asked once per engine, when the layer is first used; unset: hardware.
  inline static std::function<Mode()> chooseMode;

  Mode mode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }

  // Axes, -1..1. An axis the touch controls use is created first.
  bool AxisExists(std::string_view name) const;
  void RegisterAxis(std::string_view name);
  void UnRegisterAxis(std::string_view name);
  void SetAxis(std::string_view name, float value);
  float GetAxis(std::string_view name) const;
  float VirtualAxis(std::string_view name) const;  // what the touch controls set alone

  bool GetButtonDown(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  void SetButtonDown(std::string_view name);
  void SetButtonUp(std::string_view name);

  // Whether the device's input settings define the name; each call is a probe.
  bool HardwareDefinesButton(std::string_view name);
  bool HardwareDefinesAxis(std::string_view name);
  int probes() const { return probes_; }

  VirtualInput();

 private:
  struct Button {
    bool held = false;
    long downFrame = -10, upFrame = -10;
  };
  bool KeyButton(std::string_view name, int phase) const;  // 0 down, 1 held, 2 up
  float KeyAxis(std::string_view name) const;

  Mode mode_ = Mode::Hardware;
  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, Button, std::less<>> buttons_;
  int probes_ = 0;
};

}  // namespace engine::platformer
