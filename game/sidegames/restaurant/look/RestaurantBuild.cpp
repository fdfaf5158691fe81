/*
 * Assembles scene pieces by creating an object, adding its renderer or text and placing it in its
 * parent's space. Button is built from the other two: a Picture that carries the collider, with a
 * Label as its child.
 */
#include "game/sidegames/restaurant/look/RestaurantBuild.h"

#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/sidegames/restaurant/look/RestaurantLook.h"
#include "game/sidegames/restaurant/look/RestaurantTemplates.h"

namespace game::sidegames::restaurant {

using engine::GameObject;

GameObject* RestaurantBuild::Picture(GameObject* parent, const std::string& name, const std::string& texture,
                                     engine::Vector3 at, int order) {
  // AddPicture needs a parent to attach to, so a root gets its renderer and texture here instead.
  // An empty texture leaves the renderer without a picture in both cases.
  GameObject* obj = parent ? RestaurantTemplates::AddPicture(parent, name, texture, order) : GameObject::Create(name);
  if (!parent) {
    obj->AddComponent<engine::SpriteRenderer>()->sortingOrder = order;
    if (!texture.empty()) RestaurantLook::SetTexture(*obj->GetComponent<engine::SpriteRenderer>(), texture);
  }
  obj->transform()->SetLocalPosition(at);
  return obj;
}

GameObject* RestaurantBuild::Label(GameObject* parent, const std::string& name, const std::string& text,
                                   engine::Vector3 at, float size, int order, engine::Color color) {
  auto* obj = GameObject::Create(name, parent ? parent->transform() : nullptr);
  obj->transform()->SetLocalPosition(at);
  auto* label = obj->AddComponent<engine::TextMesh>();
  label->text = text;
  // The font size is the same for all labels; `size` varies the text through characterSize.
  label->fontSize = 40;
  label->characterSize = size;
  label->anchor = engine::TextAnchor::MiddleCenter;
  label->alignment = engine::TextAlignment::Center;
  label->color = color;
  label->sortingOrder = order;
  return obj;
}

GameObject* RestaurantBuild::Button(GameObject* parent, const std::string& name, const std::string& caption,
                                    engine::Vector3 at, int order) {
  auto* button = Picture(parent, name, "Restaurant/button", at, order);
  button->AddComponent<engine::BoxCollider>()->size = {2.6f, 0.9f, 0.2f};
  // The caption lies slightly in front and one order higher, so a button at order 62 has its text
  // at 63.
  Label(button, "Caption", caption, {0, 0, -0.01f}, 0.1f, order + 1, engine::Color::white());
  return button;
}

}  // namespace game::sidegames::restaurant
