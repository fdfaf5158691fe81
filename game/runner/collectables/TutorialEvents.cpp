/*
 * Runs a tutorial stop in two phases. Start writes the translated hint into the popup and hides
 * it; the monkey's touch later freezes time, unlocks the matching control and shows the popup. A
 * digit in the object's name links the trigger, the text and the control.
 */
#include "game/runner/collectables/TutorialEvents.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/Manage.h"

namespace game::runner::collectables {

using frame::LanguageManager;

// Returns the lowest digit found anywhere in the name, not the first one written: "Tutorial 21"
// gives 1.
int TutorialEvents::Which() const {
  const std::string& name = gameObject()->name();
  for (int i = 1; i <= 3; ++i)
    if (name.find(std::to_string(i)) != std::string::npos) return i;
  return 0;
}

engine::Transform* TutorialEvents::Holder() const {
  return transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
}

void TutorialEvents::Start() {
  int which = Which();
  engine::Transform* holder = Holder();
  if (!holder) return;
  if (which != 0) {
    std::string path = "AnimationHolder/Tutorial" + std::to_string(which) + " Popup/Tutorial Text";
    const std::string* texts[] = {&LanguageManager::TutorialTapJump, &LanguageManager::TutorialGlide,
                                  &LanguageManager::TutorialSwipe};
    if (auto* t = holder->Find(path))
      if (auto* label = t->gameObject()->GetComponent<engine::TextMesh>()) {
        // `which` starts at 1 and the array at 0; the check for 0 above keeps the index within 0
        // to 2.
        label->text = *texts[which - 1];
        if (auto* fx = t->gameObject()->GetComponent<frame::TextMeshEffects>())
          fx->RefreshTextOutline(true, true, false);
      }
  }
  // Hidden only after the text is filled in, and also when the name has no digit.
  holder->gameObject()->SetActive(false);
}

void TutorialEvents::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.CompareTag("Monkey")) return;
  auto* monkey = other.gameObject()->GetComponent<player::MonkeyController2D>();
  if (!monkey) monkey = player::MonkeyController2D::Instance();
  postavljenCollider = false;
  run::Manage::pauseEnabled = false;
  int which = Which();
  if (monkey && which == 1) monkey->KontrolisaniSkok = true;
  if (monkey && which == 2) monkey->Glide = true;
  if (monkey && which == 3) monkey->SlideNaDole = true;
  engine::Time::SetTimeScale(0);
  // Makes the trigger fire once; nothing here switches it on again.
  if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
  // Moves the whole trigger, popup included, to the camera's x and y, 10 further along z so that
  // it lies in front of the view.
  if (auto* cam = engine::Camera::main())
    transform()->SetPosition(cam->transform()->position() + engine::Vector3{0, 0, 10});
  engine::Transform* holder = Holder();
  if (!holder) return;
  holder->gameObject()->SetActive(true);
  if (holder->childCount() > 0)
    if (auto* a = holder->GetChild(0)->gameObject()->GetComponent<engine::Animator>()) {
      a->updateMode = engine::AnimatorUpdateMode::UnscaledTime;  // the run is frozen
      a->Play("OpenPopup", 0);
    }
}

}  // namespace game::runner::collectables
