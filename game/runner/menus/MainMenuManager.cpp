/*
 * Turns a mouse press into a menu action by the name of the object under the pointer. A big button
 * plays its animation and starts LoadWhenStill, which opens the next scene once the animation has
 * stopped; a switch goes to Switch, which changes picture and flag. Nothing happens here in frames
 * without a press.
 */
#include "game/runner/menus/MainMenuManager.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "game/runner/menus/MenuCommon.h"
#include "game/runner/menus/PointerPick.h"

namespace game::runner::menus {

namespace {

engine::Animation* AnimationOf(engine::GameObject* obj) {
  return obj ? obj->GetComponent<engine::Animation>() : nullptr;
}

}  // namespace

void MainMenuManager::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::GameObject* obj = PointerPick::Object();
  clickedOnObj = obj;
  if (!obj) return;
  const std::string& name = obj->name();
  if (name == "Main Campaign" || name == "Main Endless" || name == "Main More Apps") {
    if (engine::Animation* animation = AnimationOf(obj)) animation->Play();
    StartRoutine(LoadWhenStill(obj));
  } else if (name == "ButtonSound") {
    Switch(obj, soundOn, 0, 1);
  } else if (name == "ButtonMusic") {
    Switch(obj, musicOn, 2, 3);
  }
}

// `on` is the state before the press: sound on shows look 1 without animation, sound off plays the
// animation and shows look 0.
void MainMenuManager::Switch(engine::GameObject* button, bool& on, int onLook, int offLook) {
  if (on) {
    SetSprite(button, arrayOfButtonMeshes[offLook]);
  } else {
    if (engine::Animation* animation = AnimationOf(button)) animation->Play();
    SetSprite(button, arrayOfButtonMeshes[onLook]);
  }
  on = !on;
}

engine::Routine MainMenuManager::LoadWhenStill(engine::Ref<engine::GameObject> button) {
  co_await engine::NextFrame{};
  // Looked up after the wait, as the button may be gone by then.
  if (engine::Animation* animation = AnimationOf(button.Get())) co_await animation->Stopped();
  engine::SceneManager::LoadScene(kNextScene);
}

}  // namespace game::runner::menus
