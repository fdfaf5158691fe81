#pragma once
// Press feedback for world-space buttons: the object under the pointer
// shrinks to 0.8 and darkens while pressed, and comes back on release.
//
//   engine::GameObject::Create("Buttons")->AddComponent<ButtonsScript>();
//   // a pointer going down over "Play" presses it; going up releases it
//   // ("PlayerName" is never pressed)
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game::frame {

class ButtonsScript : public engine::Behaviour<ButtonsScript> {
 public:
  std::string clickedOn;
  std::shared_ptr<engine::Material> save;  // the pressed object's material before
  engine::Vector3 scaleSave;

  void Update() override;

  // The name of the world object under the pointer, seen from "Main Camera"; empty for none.
  static std::string RaycastName();

 private:
  void Press(const std::string& objectName);
  void Release(const std::string& objectName);
};

}  // namespace game::frame
