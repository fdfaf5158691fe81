#include "game/stories/picturebook/WordUnit.h"

#include "engine/ui/Image.h"

namespace PicBook {

void WordUnit::InitializeComponents() {
  if (!wordButton.Get()) wordButton = GetComponent<engine::ui::Button>();
  if (!wordText.Get()) wordText = GetComponentInChildren<engine::ui::Text>(true);
  if (auto* b = wordButton.Get(); b && b->targetGraphic()) targetGraphic_ = b->targetGraphic();
  else targetGraphic_ = GetComponent<engine::ui::Image>();
  ResetColor();
}

void WordUnit::SetWord(const std::string& word) {
  if (auto* t = wordText.Get()) t->SetText(word);
}

void WordUnit::ResetColor() {
  if (auto* g = targetGraphic_.Get()) g->SetColor(normalColor);
}

void WordUnit::EnsureBackgroundGraphic(engine::ui::Graphic* image) {
  if (!image) return;
  targetGraphic_ = image;
}

void WordUnit::PlayAudioAndAnimate() {
  if (auto* g = targetGraphic_.Get()) g->SetColor(highlightColor);
}

}  // namespace PicBook
