/*
 * Awake looks up the label and the outline helper on its own object, and Start then shows the
 * configured message. Each text change refreshes the outline afterwards; an absent component
 * simply skips its step.
 */
#include "game/frame/routing/LoadingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game::frame {

void LoadingText::Awake() {
  textMesh = gameObject()->GetComponent<engine::TextMesh>();
  textEffects = gameObject()->GetComponent<TextMeshEffects>();
  if (!textMesh) engine::Log::Warning("LoadingText: 未找到 TextMesh 组件");
}

void LoadingText::Start() { SetLoadingText(loadingMessage); }

void LoadingText::SetLoadingText(std::string_view text) {
  if (auto* label = textMesh.Get()) label->text = std::string(text);
  UpdateTextEffects();
}

void LoadingText::UpdateTextEffects() {
  if (auto* effects = textEffects.Get()) effects->RefreshTextOutline(false, true, true);
}

}  // namespace game::frame
