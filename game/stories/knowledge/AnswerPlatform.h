#pragma once
// One platform of an answer row: shows an option and, when the player steps
// on it, asks its zone whether the option is right. A wrong one gives way
// (its collider off, tinted red); the right one turns green.
//
//   platform->Setup("b", "Paris", zone);   // label "b. Paris", collider back on
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"
#include "engine/render/TextMesh.h"

namespace ViveradovUdiri::Platforming {

class KnowledgePlatformZone;

class AnswerPlatform : public engine::Behaviour<AnswerPlatform>, public engine::ContactReceiver2D {
 public:
  std::string assignedOptionKey;
  engine::Ref<engine::TextMesh> optionDisplay;
  engine::Ref<KnowledgePlatformZone> zone;
  bool isCollapsed = false;

  void Setup(const std::string& key, const std::string& text, KnowledgePlatformZone* owner);
  void ResetPlatform();
  void Collapse();
  void HighlightCorrect();
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Tint(engine::Color color);
};

}  // namespace ViveradovUdiri::Platforming
