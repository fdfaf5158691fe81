#pragma once
// A test panel's buttons as a table: each row names the button member, the
// line its binding check logs, the line a click logs and the test it runs.
// One place binds them and reports which are bound.
//
//   constexpr PanelButton<Quiz_Test> kButtons[] = {
//       {&Quiz_Test::testGetHistoryBtn, "获取答题历史按钮: ", "🔘 ...", &Quiz_Test::TestGetHistory}};
//   BindPanelButtons(this, kButtons);
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

namespace game::devtools {

template <class Panel>
struct PanelButton {
  engine::Ref<engine::ui::Button> Panel::*button;
  std::string_view bindingLabel;
  std::string_view clickLine;
  engine::Routine (Panel::*test)();
};

// A click logs its line and starts the row's test while the panel lives.
template <class Panel, std::size_t N>
void BindPanelButtons(Panel* panel, const PanelButton<Panel> (&rows)[N]) {
  for (const PanelButton<Panel>& row : rows) {
    engine::ui::Button* button = (panel->*row.button).Get();
    if (!button) continue;
    button->onClick.AddListener([self = engine::Ref<Panel>(panel), row] {
      if (Panel* live = self.Get()) {
        Panel::LogResult(row.clickLine);
        live->StartRoutine((live->*row.test)());
      }
    });
  }
}

template <class Panel, std::size_t N>
void LogPanelBindings(const Panel* panel, const PanelButton<Panel> (&rows)[N]) {
  Panel::LogResult("--- 检查按钮绑定状态 ---");
  for (const PanelButton<Panel>& row : rows)
    Panel::LogResult(std::string(row.bindingLabel) + ((panel->*row.button) ? "已绑定" : "未绑定"));
  Panel::LogResult("--- 按钮绑定状态检查完成 ---");
}

}  // namespace game::devtools
