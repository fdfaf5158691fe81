#include "game/runner/run/Manage.h"

#include "engine/core/EngineFind.h"
#include "game/frame/store/StagesParser.h"

namespace game::runner::run {

void Manage::DeclareMethods(engine::MethodTable& t) { t.Add("WaitForSave", &Manage::WaitForSave); }

void Manage::Awake() { instance = this; }

Manage* Manage::Instance() {
  if (!instance) instance = engine::FindObjectOfType<Manage>(true);
  return instance.Get();
}

engine::Routine Manage::WaitForSave() {
  co_await engine::WaitUntil{[] { return frame::StagesParser::saving; }};
  if (enableWinButtons) enableWinButtons();
  frame::StagesParser::saving = false;
}

}  // namespace game::runner::run
