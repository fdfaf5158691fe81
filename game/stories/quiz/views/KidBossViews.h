#pragma once
// The kid-boss duel's views: the boss with its three animations, an answer
// option, the health and mana bars, the speech bubble, the player's button
// log and the thrown weapon.
//
//   option->Setup("12", [] { Answer(12); });
//   weapon->Launch(boss->transform()->position());   // flies at `speed`, stops on arrival
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"  // Slider.h needs it first
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game::stories::quiz {

class KidBossCharacter : public engine::Behaviour<KidBossCharacter> {
 public:
  engine::Ref<engine::Animator> animator;

  void PlayIdle() { Fire("Idle"); }
  void PlayAttack() { Fire("Attack"); }
  void PlayHit() { Fire("Hit"); }

 private:
  void Fire(const char* trigger);
};

class KidBossCounterOption : public engine::Behaviour<KidBossCounterOption> {
 public:
  engine::Ref<engine::ui::Text> optionText;
  engine::Ref<engine::ui::Button> button;

  void Setup(const std::string& text, std::function<void()> onClickAction);
};

class KidBossHealthBar : public engine::Behaviour<KidBossHealthBar> {
 public:
  engine::Ref<engine::ui::Slider> healthSlider, manaSlider;

  void SetHealth(float value);
  void SetMana(float value);
};

class KidBossPlayerController : public engine::Behaviour<KidBossPlayerController> {
 public:
  void OnButtonPress(const std::string& buttonName);
};

class KidBossSpeechBubble : public engine::Behaviour<KidBossSpeechBubble> {
 public:
  engine::Ref<engine::TextMesh> textMesh;
  engine::Ref<engine::GameObject> bubbleVisual;

  void SetText(const std::string& text);
  void Show();
  void Hide();
};

class KidBossWeapon : public engine::Behaviour<KidBossWeapon> {
 public:
  float speed = 10;  // units per second of game time
  bool isFlying = false;
  engine::Vector3 targetPosition;

  void Launch(engine::Vector3 target);
  void Update() override;
};

}  // namespace game::stories::quiz
