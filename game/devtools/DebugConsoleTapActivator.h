#pragma once
// Hides the in-game log console when the app starts and switches it on and
// off after ten taps in a row in the top-left quarter of "MainScene". Made
// once per run by a start-up hook (developer mode only); survives scene changes.
//
//   DebugConsoleTapActivator::InitOnLoad();   // from the after-first-scene hook
//   activator->HandleTap(10, 1070);           // a tap in screen pixels, origin bottom left
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game::devtools {

class DebugConsoleTapActivator : public engine::Behaviour<DebugConsoleTapActivator> {
 public:
  static constexpr std::string_view TargetSceneName = "MainScene";
  static constexpr int RequiredTapCount = 10;

  // Optional: the console's roots; looked up by name while none is live.
  std::vector<engine::Ref<engine::GameObject>> consoleRoots;

  static void InitOnLoad();

  void Awake() override;
  void Update() override;

  void EnsureConsoleRoots();
  void SetConsoleVisible(bool visible);
  void HandleTap(float x, float y);
  static bool IsInTopLeftQuarter(float x, float y);
  void ToggleConsole();

  int tapCount() const { return _tapCount; }
  bool consoleVisible() const { return _consoleVisible; }

 private:
  bool HasLiveRoot() const;

  int _tapCount = 0;
  bool _consoleVisible = false;
};

}  // namespace game::devtools
