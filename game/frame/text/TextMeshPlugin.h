#pragma once
// Gives its label an outline, a single outline or a shadow when the label's
// object starts; the copies are children of the label.
//
//   auto* plugin = label->AddComponent<TextMeshPlugin>();
//   plugin->textEffect = TextEffect::Shadow;  plugin->shadowPosition = {0.03f, -0.03f};
//   // on Start the label gets one child "<name>Shadow"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"

namespace game::frame {

enum class TextEffect { None = 0, Shadow = 1, Outline = 2, SingleOutline = 3 };

class TextMeshPlugin : public engine::Behaviour<TextMeshPlugin> {
 public:
  TextEffect textEffect = TextEffect::Outline;
  float outlineOffset = 0.05f;
  float singleOutlineOffset = 1.1f;
  engine::Vector2 shadowPosition{0, 0};
  engine::Color effectColor{0, 0, 0, 1};
  engine::Ref<engine::TextMesh> thisComponent;

  void Start() override;
};

}  // namespace game::frame
