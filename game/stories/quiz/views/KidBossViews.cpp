/*
 * Small view components for the boss duel that pass values from the caller to scene objects. Each
 * reference is looked up at the time of use, and a missing one turns that part of the call into a
 * no-op. Only the weapon carries state from frame to frame.
 */
#include "game/stories/quiz/views/KidBossViews.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game::stories::quiz {

void KidBossCharacter::Fire(const char* trigger) {
  if (auto* a = animator.Get()) a->SetTrigger(trigger);
}

void KidBossCounterOption::Setup(const std::string& text, std::function<void()> onClickAction) {
  if (auto* t = optionText.Get()) t->SetText(text);
  auto* b = button.Get();
  if (!b) return;
  // Clearing first lets an option be reused for the next question without firing the old action
  // too. A null action leaves it with no code listener.
  b->onClick.RemoveAllListeners();
  if (onClickAction) b->onClick.AddListener(std::move(onClickAction));
}

void KidBossHealthBar::SetHealth(float value) {
  if (auto* s = healthSlider.Get()) s->SetValue(value);
}

void KidBossHealthBar::SetMana(float value) {
  if (auto* s = manaSlider.Get()) s->SetValue(value);
}

void KidBossPlayerController::OnButtonPress(const std::string& buttonName) {
  engine::Log::Info("Player pressed: " + buttonName);
}

void KidBossSpeechBubble::SetText(const std::string& text) {
  if (auto* t = textMesh.Get()) t->text = text;
  Show();
}

void KidBossSpeechBubble::Show() {
  if (auto* v = bubbleVisual.Get()) v->SetActive(true);
}

void KidBossSpeechBubble::Hide() {
  if (auto* v = bubbleVisual.Get()) v->SetActive(false);
}

void KidBossWeapon::Launch(engine::Vector3 target) {
  targetPosition = target;
  isFlying = true;
}

void KidBossWeapon::Update() {
  if (!isFlying) return;
  // MoveTowards never passes the target, so a long frame cannot overshoot.
  engine::Vector3 at = engine::Vector3::MoveTowards(transform()->position(), targetPosition,
                                                    speed * float(engine::Time::deltaTime()));
  transform()->SetPosition(at);
  // The weapon rests where this step left it, at most 0.1 units short.
  if ((targetPosition - at).magnitude() < 0.1f) isFlying = false;
}

}  // namespace game::stories::quiz
