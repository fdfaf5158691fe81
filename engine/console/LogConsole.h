#pragma once
// The in-game log console: keeps the last lines of the log (a listener on
// engine::Log, a bounded ring) and shows them in a scrolling panel over every
// scene. Each line has a label of its own, laid out once when the line comes;
// only the labels in view are drawn. Two roots survive scene changes: "DebugLogManager" carries this
// component, "DebugLogCanvas" the panel; hiding either root hides the panel.
//
//   engine::LogConsole& console = engine::LogConsole::Install();
//   engine::Log::Info("hello");  console.Lines().back();  // "hello"
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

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
  LogConsole(const LogConsole& other)
      : Behaviour<LogConsole>(other), lines_(other.Lines()), added_(lines_.size()) {}

  // The console of this engine, made with both roots on first call.
  static LogConsole& Install();
  // The console when installed, else null.
  static LogConsole* Find();

  // A copy: lines may arrive from other threads.
  std::deque<std::string> Lines() const;
  // What the panel holds, one line per entry, oldest first.
  std::string ShownText() const;
  GameObject* canvasRoot() const { return canvas_.Get(); }
  // The panel's line labels, oldest first; only those in view are enabled.
  std::vector<ui::Text*> LineLabels() const;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // One kept line's label, laid out once when its line comes.
  struct Row {
    Ref<ui::Text> text;
    float height = 0;
  };

  void Add(std::string_view line);
  void BuildPanel();
  // Gives the lines that came since the last frame their labels; true when any came.
  bool TakeNewLines();
  void SetLine(Row& row, std::string line);
  // Places the labels in view and turns off the others.
  void ShowRowsInView();

  mutable std::mutex mutex_;  // guards lines_ and added_
  int listener_ = 0;
  std::deque<std::string> lines_;
  std::size_t added_ = 0;  // lines ever added
  std::size_t shown_ = 0;  // of those, the ones that have labels
  bool placeAll_ = true;
  std::deque<Row> rows_;   // one per kept line, oldest first
  float contentHeight_ = 0;
  float lastContentY_ = -1;
  Ref<GameObject> canvas_;
  Ref<ui::RectTransform> content_;
  Ref<ui::ScrollRect> scroll_;
};

}  // namespace engine
