/*
 * Drives a word's label, background colour, sound and scale pop. InitializeComponents comes first,
 * since it finds the parts and records the resting scale that the pop grows from and returns to.
 * PlayAudioAndAnimate and Pulse both start PlayClickAnim, and isAnimating_ keeps a second pop from
 * starting over a running one.
 */
#include "game/stories/picturebook/WordUnit.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace PicBook {

void WordUnit::InitializeComponents() {
  if (!wordButton.Get()) wordButton = GetComponent<engine::ui::Button>();
  if (!audioSource.Get()) audioSource = GetComponent<engine::AudioSource>();
  if (!wordText.Get()) wordText = GetComponentInChildren<engine::ui::Text>(false);
  if (!wordText.Get()) wordText = GetComponentInChildren<engine::ui::Text>(true);
  if (auto* b = wordButton.Get(); b && b->targetGraphic()) targetGraphic_ = b->targetGraphic();
  else targetGraphic_ = GetComponent<engine::ui::Image>();
  ResetColor();
  // Taken as the resting scale, so call this only while no pop is under way, or an enlarged size
  // becomes the new rest.
  originalScale_ = transform()->localScale();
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
  if (auto* b = wordButton.Get(); b && !b->targetGraphic()) b->SetTargetGraphic(image);
}

void WordUnit::SetAudioClip(std::shared_ptr<engine::AudioClip> clip) {
  if (auto* src = audioSource.Get()) src->clip = std::move(clip);
}

void WordUnit::ResetAnimation() {
  // A pop stopped midway never reaches its own last lines, so scale, flag and colour are restored
  // here; a flag left true would block later pops.
  StopAllRoutines();
  transform()->SetLocalScale(originalScale_);
  isAnimating_ = false;
  ResetColor();
}

std::string WordUnit::GetDebugPosition() const {
  char text[96];
  if (auto* rt = GetComponent<engine::ui::RectTransform>()) {
    auto p = rt->anchoredPosition();
    std::snprintf(text, sizeof text, "锚点位置:(%.1f, %.1f)", p.x, p.y);
  } else {
    auto p = transform()->position();
    std::snprintf(text, sizeof text, "世界位置:(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  }
  return text;
}

void WordUnit::PlayAudioAndAnimate() {
  if (auto* src = audioSource.Get(); src && src->clip && !src->isPlaying()) src->Play();
  if (auto* g = targetGraphic_.Get()) g->SetColor(highlightColor);
  if (!isAnimating_) StartRoutine(PlayClickAnim());
}

void WordUnit::Pulse() {
  if (!isAnimating_) StartRoutine(PlayClickAnim());
}

void WordUnit::ShowAsMark() {
  if (auto* b = wordButton.Get()) b->SetInteractable(false);
  // Stored in normalColor itself, so every later ResetColor keeps the background transparent.
  normalColor = {1, 1, 1, 0};
  ResetColor();
}

engine::Routine WordUnit::PlayClickAnim() {
  isAnimating_ = true;
  const engine::Vector3 big = originalScale_ * animScale;
  for (int half = 0; half < 2; ++half) {
    const engine::Vector3 from = half == 0 ? originalScale_ : big, to = half == 0 ? big : originalScale_;
    // With animTime 0.15 and animScale 1.15, t = 0.075 of the first half gives k = 0.5 and 1.075
    // times the resting size. An animTime of 0 skips the loop, so nothing is divided by it.
    for (double t = 0; t < animTime; t += engine::Time::deltaTime()) {
      float k = std::clamp(float(t / animTime), 0.0f, 1.0f);
      transform()->SetLocalScale(from + (to - from) * k);
      co_await engine::NextFrame{};
    }
    // The loop ends before k reaches 1, so the exact end size is set here.
    transform()->SetLocalScale(to);
  }
  isAnimating_ = false;
  ResetColor();  // a tap during the pop keeps its highlight until here
}

}  // namespace PicBook
