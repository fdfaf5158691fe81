/*
 * Builds object trees with the names, animator states and components that the loading and
 * back-navigation behaviours work with. Two private helpers make the repeated pieces, animators
 * and text labels, and the public functions assemble them, handing back the root where there is a
 * single one. The names are plain strings, so a rename here must be matched wherever they are
 * looked up.
 */
#include "game/frame/ui/FrameObjects.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/routing/BackButton.h"
#include "game/frame/routing/Loading.h"
#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/text/TextMeshEffects.h"

namespace game::frame {
namespace {

// Idle comes first in each animator, so callers list only the states of their own.
engine::Animator* AddAnimator(const char* name, engine::Transform* parent,
                              std::initializer_list<std::pair<const char*, float>> states) {
  auto* animator = engine::GameObject::Create(name, parent)->AddComponent<engine::Animator>();
  animator->AddState("Idle", 1, true);
  for (auto [state, length] : states) animator->AddState(state, length);
  return animator;
}

engine::GameObject* CreateLabel(const char* name, engine::Transform* parent) {
  auto* obj = engine::GameObject::Create(name, parent);
  obj->AddComponent<engine::TextMesh>();
  obj->AddComponent<TextMeshEffects>();
  return obj;
}

}  // namespace

engine::GameObject* CreateSceneCamera(const char* name, const char* tag) {
  auto* camera = engine::GameObject::Create(name);
  camera->SetTag(tag);
  // Ten units back on z, so that content on the z = 0 plane lies in front of the camera.
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>();
  return camera;
}

engine::GameObject* CreateLoadingDoor(engine::Transform* parent) {
  auto* door = engine::GameObject::Create("Loading Door", parent);
  auto* walls = AddAnimator("Loading Animation Vrata", door->transform(),
                            {{"Loading Zidovi Dolazak", 0.8f}, {"Loading Zidovi Odlazak", 1.0f}});
  walls->gameObject()->AddComponent<engine::SpriteRenderer>();
  // Added once the animator and renderer below it exist, so they are there however early
  // LoadingDoor looks for them.
  door->AddComponent<LoadingDoor>();
  return door;
}

engine::GameObject* CreateLoadingOverlay() {
  auto* overlay = engine::GameObject::Create("Loading");
  auto* tips = AddAnimator("Loading Animation Tip-s", overlay->transform(),
                           {{"Loading Tip Odlazak", 0.45f}});
  auto* box = engine::GameObject::Create("Loading sa Tip-om", tips->transform());
  CreateLabel("Loading Text", box->transform());
  AddAnimator("Loading Animation Vrata", overlay->transform(), {{"Loading Zidovi Odlazak", 1.0f}});
  // Loading can start as soon as it is on an active object, so its named parts must be in place
  // first.
  overlay->AddComponent<Loading>();
  return overlay;
}

void CreateLoadingTipHolders() {
  // Neither object gets a parent: both stand at the top of the scene, not under the overlay.
  CreateLabel("Tip Text", nullptr);
  engine::GameObject::Create("Loading Tip BG");
}

engine::GameObject* CreateBackButton(const char* name, engine::Transform* parent) {
  auto* button = engine::GameObject::Create(name, parent);
  button->AddComponent<engine::BoxCollider2D>();
  button->AddComponent<BackButton>();
  return button;
}

engine::GameObject* CreateBackKey() {
  auto* key = engine::GameObject::Create("BackKey");
  // No collider is added, since this object does not react to clicks.
  key->AddComponent<BackButton>()->enableMouseClick = false;
  return key;
}

}  // namespace game::frame
