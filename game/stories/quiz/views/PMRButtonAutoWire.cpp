/*
 * Connects a button's click to the scene loader on the same object, with isWired guarding against
 * a second listener.
 */
#include "game/stories/quiz/views/PMRButtonAutoWire.h"

#include "engine/core/Log.h"

namespace Pomerix {

void PMRButtonAutoWire::Awake() {
  cachedButton = GetComponent<engine::ui::Button>();
  cachedLoader = GetComponent<PMRLoadLevel>();
  if (!cachedButton || !cachedLoader) {
    engine::Log::Warning("[PMRButtonAutoWire] " + gameObject()->name() +
                         " 缺少 Button 或 PMRLoadLevel 组件，已跳过自动绑定。");
    return;
  }
  if (isWired) return;
  // The listener keeps a reference and looks the loader up at each click.
  engine::Ref<PMRLoadLevel> loader = cachedLoader;
  cachedButton->onClick.AddListener([loader] {
    if (auto* l = loader.Get()) l->LoadLevel();
  });
  isWired = true;
}

}  // namespace Pomerix
