#pragma once
// A label that shows a loading message with the language's outline.
//
//   auto* label = obj->AddComponent<engine::TextMesh>();
//   obj->AddComponent<game::frame::TextMeshEffects>();
//   obj->AddComponent<game::frame::LoadingText>()->SetLoadingText("Loading...");
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/TextMeshEffects.h"

namespace game::frame {

class LoadingText : public engine::Behaviour<LoadingText> {
 public:
  std::string loadingMessage = "Loading...";
  engine::Ref<engine::TextMesh> textMesh;
  engine::Ref<TextMeshEffects> textEffects;

  void SetLoadingText(std::string_view text);
  void UpdateTextEffects();

  void Awake() override;
  void Start() override;
};

}  // namespace game::frame
