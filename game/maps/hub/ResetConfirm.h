#pragma once
// Asks before the settings' Reset Progress erases anything: a popup over the
// hub in the chosen language; Reset runs the erase, Cancel (or the back key)
// closes it and nothing changes. While it shows, the hub takes no taps.
//
//   ResetConfirm::Ask([this] { ResetProgress(); });
//   if (ResetConfirm::Showing()) return;   // the hub's tap cycle
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game::maps {

class ResetConfirm : public engine::Behaviour<ResetConfirm> {
 public:
  static constexpr const char* kPopup = "ResetConfirmCanvas/ConfirmPopUp";

  struct Texts {
    std::string question, confirm, cancel;
  };
  // The popup's texts for a language suffix: Chinese for "_ch" and "_tch",
  // English for every other.
  static Texts TextsFor(const std::string& language);

  static void Ask(std::function<void()> onConfirm);
  static bool Showing();

  void Update() override;

 private:
  void Close(bool confirmed);
  std::function<void()> onConfirm_;
};

}  // namespace game::maps
