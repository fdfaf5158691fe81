#pragma once
// Asks before the settings' Reset Progress erases anything: a popup over the
// hub in the chosen language; Reset runs the erase, Cancel (or the back key)
// closes it and nothing changes. While it shows, the hub takes no taps. Each
// reset then says it is done in the same popup, with one OK.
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
  // The same popup as a notice with one OK button: a reset (the progress's
  // or the tutorials') says it is done.
  static void TellDone(bool progress);
  // "Every star and level is erased" / "the tutorials play again", and OK.
  static Texts DoneTextsFor(const std::string& language, bool progress);
  static bool Showing();

  void Update() override;

 private:
  static void Show(const std::string& title, const Texts& texts, std::function<void()> onConfirm);
  void Close(bool confirmed);
  std::function<void()> onConfirm_;
  bool notice_ = false;
};

}  // namespace game::maps
