#pragma once
// One tappable character of a picture-book page: shows its word, rests in
// normalColor, and on a tap plays its own sound (when it has one), flashes
// highlightColor and pops.
//
//   auto* unit = copy->GetComponent<WordUnit>();
//   unit->SetWord("春");  unit->SetNormalColor({1, 0.3f, 0.3f, 0.85f});
//   unit->PlayAudioAndAnimate();
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace PicBook {

class WordUnit : public engine::Behaviour<WordUnit>, public engine::ui::IPointerClickHandler {
 public:
  engine::Ref<engine::ui::Text> wordText;
  engine::Ref<engine::ui::Button> wordButton;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Color normalColor{1, 1, 0.8f, 1};
  engine::Color highlightColor{0.5f, 1, 0.5f, 1};
  float animTime = 0.15f;
  float animScale = 1.15f;

  void Awake() override { InitializeComponents(); }
  void InitializeComponents();
  void SetWord(const std::string& word);
  void ResetColor();
  void SetNormalColor(engine::Color c) { normalColor = c; ResetColor(); }
  void EnsureBackgroundGraphic(engine::ui::Graphic* image);
  void SetAudioClip(std::shared_ptr<engine::AudioClip> clip);
  void ResetAnimation();
  std::string GetDebugPosition() const;
  void OnPointerClick(engine::ui::PointerEventData&) override { PlayAudioAndAnimate(); }
  void PlayAudioAndAnimate();
  // The hint for a child who stopped: the pop alone, no sound, no highlight.
  void Pulse();
  // A space or punctuation mark: shown in the text, not a key to tap.
  void ShowAsMark();
  engine::ui::Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  bool isAnimating() const { return isAnimating_; }

 private:
  engine::Routine PlayClickAnim();
  bool isAnimating_ = false;
  engine::Vector3 originalScale_{1, 1, 1};
  engine::Ref<engine::ui::Graphic> targetGraphic_;
};

}  // namespace PicBook
