/*
 * Turns touches into a switch for the console's root objects. Update filters by scene and phase
 * and hands the position to HandleTap, which keeps the count; HandleTap and ToggleConsole both end
 * in SetConsoleVisible. Awake must find the roots before it hides them, because the lookup by name
 * misses inactive objects.
 */
#include "game/devtools/DebugConsoleTapActivator.h"

#include <algorithm>

#include "engine/console/LogConsole.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace game::devtools {

void DebugConsoleTapActivator::InitOnLoad() {
  if (engine::FindObjectOfType<DebugConsoleTapActivator>(true)) return;
  engine::GameObject::Create("DebugConsoleTapActivator")->AddComponent<DebugConsoleTapActivator>();
}

void DebugConsoleTapActivator::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  EnsureConsoleRoots();
  SetConsoleVisible(false);
}

void DebugConsoleTapActivator::Update() {
  // Returning here leaves the count as it is, so taps in another scene neither add to it nor reset
  // it.
  if (engine::SceneManager::GetActiveScene().name() != TargetSceneName) return;
  if (engine::Input::touchCount() <= 0) return;
  engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::Began) return;
  HandleTap(touch.position.x, touch.position.y);
}

bool DebugConsoleTapActivator::HasLiveRoot() const {
  return std::any_of(consoleRoots.begin(), consoleRoots.end(),
                     [](const auto& root) { return static_cast<bool>(root); });
}

void DebugConsoleTapActivator::EnsureConsoleRoots() {
  if (HasLiveRoot()) return;
  consoleRoots.clear();
  auto add = [this](engine::GameObject* obj) {
    if (!obj) return;
    // The console's root may be one of the objects already found by name, so duplicates are
    // dropped.
    for (const auto& root : consoleRoots)
      if (root.Get() == obj) return;
    consoleRoots.emplace_back(obj);
  };
  add(engine::GameObject::Find(engine::LogConsole::kCanvasName));
  add(engine::GameObject::Find(engine::LogConsole::kManagerName));
  if (auto* console = engine::FindObjectOfType<engine::LogConsole>(false))
    add(console->transform()->root()->gameObject());
}

void DebugConsoleTapActivator::SetConsoleVisible(bool visible) {
  _consoleVisible = visible;
  // Destroyed roots are looked up again here, so a console made later can still be switched.
  if (!HasLiveRoot()) EnsureConsoleRoots();
  for (const auto& root : consoleRoots)
    if (engine::GameObject* obj = root.Get()) obj->SetActive(visible);
}

void DebugConsoleTapActivator::HandleTap(float x, float y) {
  if (!IsInTopLeftQuarter(x, y)) {
    _tapCount = 0;
    return;
  }
  if (++_tapCount >= RequiredTapCount) {
    _tapCount = 0;
    SetConsoleVisible(!_consoleVisible);
  }
}

bool DebugConsoleTapActivator::IsInTopLeftQuarter(float x, float y) {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // A quarter of each side, with the origin at the bottom left: at 1000 x 800, x from 0 to 250 and
  // y from 600 to 800, bounds included.
  return x >= 0 && x <= 0.25f * width && y >= 0.75f * height && y <= height;
}

void DebugConsoleTapActivator::ToggleConsole() { SetConsoleVisible(!_consoleVisible); }

}  // namespace game::devtools
