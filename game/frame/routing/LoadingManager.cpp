/*
 * Answers a left click on the loading screen by showing a random line in the object named "text",
 * or by hiding the label.
 */
#include "game/frame/routing/LoadingManager.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"

namespace game::frame {
namespace {

// Two draws share each line: 6 and 7 both give the fourth. Draws from 10 up give null, so 6 of the
// 16 hide the label.
const char* TextFor(int draw) {
  switch (draw / 2) {
    case 0:
      return "Stop Clicking!!\nIm Loading!!!";
    case 1:
      return "Leave me Alone!!!\nIm Loading!!! ";
    case 2:
      return "I wont load any faster\nno matter how much you click!";
    case 3:
      return "I don't think we're\nin kansas anymore!";
    case 4:
      return "These aren't the\ndroids you're looking for!";
    default:
      return nullptr;
  }
}

}  // namespace

void LoadingManager::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  auto* obj = engine::GameObject::Find("text");
  if (!obj) return;
  auto* animation = obj->GetComponent<engine::Animation>();
  auto* label = obj->GetComponent<engine::TextMesh>();
  // Stopped first, so a hidden label stays still and a new line restarts the animation.
  if (animation) animation->Stop();
  const char* text = TextFor(engine::Random::Range(0, 16));
  if (!text) {
    if (label) label->SetEnabled(false);
    return;
  }
  if (label) {
    label->text = text;
    // An earlier draw may have hidden it.
    label->SetEnabled(true);
  }
  if (animation) animation->Play();
}

}  // namespace game::frame
