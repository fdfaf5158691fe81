#pragma once
// The in-game log console: keeps the last lines of the log (a listener on
// engine::Log, a bounded ring) and shows them in a scrolling panel over every
// scene. Two roots survive scene changes: "DebugLogManager" carries this
// component, "DebugLogCanvas" the panel; hiding either root hides the panel.
//
//   engine::LogConsole& console = engine::LogConsole::Install();
//   engine::Log::Info("hello");  console.Lines().back();  // "hello"
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace engine {

class LogConsole : public Behaviour<LogConsole> {
 public:
  static constexpr std::string_view kManagerName = "DebugLogManager";
  static constexpr std::string_view kCanvasName = "DebugLogCanvas";
  // Lines kept; older ones drop out first.
  static constexpr std::size_t kCapacity = 200;
  // A longer line is cut, so one huge dump cannot fill the panel.
  static constexpr std::size_t kMaxLineBytes = 1000;
  static constexpr int kSortOrder = 32000;

  LogConsole() = default;
  // A clone listens and builds its panel anew when it wakes.
  LogConsole(const LogConsole& other) : Behaviour<LogConsole>(other), lines_(other.Lines()) {}

  // The console of this engine, made with both roots on first call.
  static LogConsole& Install();
  // The console when installed, else null.
  static LogConsole* Find();

  // A copy: lines may arrive from other threads.
  std::deque<std::string> Lines() const;
  // What the panel shows, one line per entry.
  std::string ShownText() const;
  GameObject* canvasRoot() const { return canvas_.Get(); }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Add(std::string_view line);
  void BuildPanel();
  void Refresh();

  mutable std::mutex mutex_;  // guards lines_ and dirty_
  std::deque<std::string> lines_;
  int listener_ = 0;
  bool dirty_ = true;
  Ref<GameObject> canvas_;
  Ref<ui::Text> text_;
  Ref<ui::ScrollRect> scroll_;
};

}  // namespace engine
