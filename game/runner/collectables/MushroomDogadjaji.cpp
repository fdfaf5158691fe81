/*
 * Reacts when the monkey touches a mushroom, depending on the monkey's state and the mushroom's
 * kind. A running monkey passes; a jumping one is either flung off by a force or carried by a
 * routine that copies an animated child's position each frame. The collider is off meanwhile and
 * returns by a delayed call. The routine makes the body kinematic but does not undo that itself:
 * the clip's closing event does, through MushroomAnimationEvents.
 */
#include "game/runner/collectables/MushroomDogadjaji.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::collectables {

using frame::PlaySounds;
using player::MonkeyController2D;
using State = MonkeyController2D::State;

namespace {
constexpr const char* kBounceClip = "MonkeyBounceFromMushroom";
}

void MushroomDogadjaji::DeclareMethods(engine::MethodTable& t) {
  t.Add("UkljuciColliderOpet", &MushroomDogadjaji::UkljuciColliderOpet);
}

void MushroomDogadjaji::Awake() {
  if (!anim) anim = GetComponent<engine::Animator>();
  if (auto* m = engine::GameObject::FindWithTag("Monkey"))
    playerController = m->GetComponent<MonkeyController2D>();
}

void MushroomDogadjaji::SetTrigger(bool on) {
  if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(on);
}

void MushroomDogadjaji::UkljuciColliderOpet() { SetTrigger(true); }

void MushroomDogadjaji::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.CompareTag("Monkey")) return;
  // Covers a monkey that was not yet in the scene when Awake looked for it.
  if (!playerController) playerController = MonkeyController2D::Instance();
  auto* monkey = playerController.Get();
  if (!monkey) return;
  if (monkey->state == State::running) {
    SetTrigger(false);
  } else if (monkey->state == State::jumped) {
    if (PlaySounds::soundOn) PlaySounds::Play_MushroomBounce();
    SetTrigger(false);
    if (tip == Tip::Bunika) {
      Poison();
    } else {
      brojac = 0;
      StartRoutine(BounceMonkey(), "BounceMonkey");
    }
  }
  // Reached in every state, also when the collider was left on; switching it on again then changes
  // nothing.
  Invoke("UkljuciColliderOpet", 1);
}

void MushroomDogadjaji::Poison() {
  if (anim) anim->Play("Blong", 0);
  if (auto* rb = playerController->GetComponent<engine::Rigidbody2D>()) {
    // Cancels the fall first, so the fling is the same however fast the monkey arrived.
    rb->SetVelocity({0, 0});
    rb->AddForce({1000, 1000});
  }
  if (auto* cam = engine::Camera::main())
    if (auto* a = cam->GetComponent<engine::Animator>()) a->Play("CameraMovePoisonMushroom", 0);
  if (auto* bg = engine::GameObject::Find("Background"))
    if (auto* r = bg->GetComponent<engine::Renderer>()) r->material().color = {0.82f, 0.07f, 0.75f, 1};
}

engine::Routine MushroomDogadjaji::BounceMonkey() {
  engine::Ref<MonkeyController2D> monkey = playerController;
  engine::Transform* goal = transform()->Find("Goal");
  engine::Transform* bounce = transform()->Find("BounceObj");
  auto* clip = bounce ? bounce->gameObject()->GetComponent<engine::Animation>() : nullptr;
  auto* rb = monkey->GetComponent<engine::Rigidbody2D>();
  // Takes x and y from the target but keeps the monkey's own z, so its drawing depth does not
  // change.
  auto putAt = [monkey](engine::Transform* at) {
    engine::Vector3 p = monkey->transform()->position();
    monkey->transform()->SetPosition({at->position().x, at->position().y, p.z});
  };
  if (goal) putAt(goal);
  // While kinematic, the body ignores gravity, which would otherwise pull against the positions
  // set below.
  if (rb) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  if (anim) anim->Play("Blong", 0);
  monkey->state = State::jumped;
  if (clip) clip->Play(kBounceClip);
  monkey->mushroomJumped = true;
  if (rb) rb->SetDrag(0);
  if (monkey->animator) monkey->animator->Play(MonkeyController2D::fall_State, 0);
  while (clip && monkey && clip->IsPlaying(kBounceClip)) {
    putAt(bounce);
    // Clearing `mushroomJumped` elsewhere ends the ride early: the clip stops, and the loop's
    // condition fails on the next frame.
    if (!monkey->mushroomJumped) clip->Stop(kBounceClip);
    co_await engine::NextFrame{};
  }
}

}  // namespace game::runner::collectables
