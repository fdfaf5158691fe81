#include "game/maps/hub/HubParts.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "game/frame/text/TextMeshEffects.h"

namespace game::maps::hub {

engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         engine::Vector3 position) {
  auto* obj = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
  obj->transform()->SetLocalPosition(position);
  return obj;
}

engine::GameObject* Drawn(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 position, const std::string& sprite, int order) {
  auto* obj = Node(name, parent, position);
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  if (!sprite.empty()) renderer->sprite = engine::Sprite::Load(sprite);
  renderer->sortingOrder = order;
  return obj;
}

void Tappable(engine::GameObject* obj, engine::Vector2 size) {
  obj->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

void Pictured(engine::GameObject* obj, const std::string& texture) {
  auto* renderer = obj->GetComponent<engine::SpriteRenderer>();
  auto picture = engine::Texture2D::Load(texture);
  if (!renderer || !picture) return;
  renderer->material().mainTexture = texture;
  renderer->sprite = engine::Sprite::Create(
      picture, {0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())},
      {0.5f, 0.5f}, 100);
}

engine::GameObject* Label(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 position, const std::string& text, float size,
                          int order) {
  auto* obj = Node(name, parent, position);
  auto* label = obj->AddComponent<engine::TextMesh>();
  label->text = text;
  label->anchor = engine::TextAnchor::MiddleCenter;
  label->alignment = engine::TextAlignment::Center;
  label->characterSize = size;
  label->fontStyle = engine::FontStyle::Bold;
  label->sortingOrder = order;
  obj->AddComponent<frame::TextMeshEffects>();
  return obj;
}

void Slides(engine::GameObject* obj, const char* arrive, const char* leave, engine::Vector3 away,
            engine::Vector3 home) {
  auto* animation = obj->GetComponent<engine::Animation>();
  if (!animation) animation = obj->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  if (arrive && *arrive) {
    auto clip = std::make_shared<engine::AnimationClip>(arrive, 0.4);
    clip->SetLocalPosition({{0, away}, {0.4f, home}});
    animation->AddClip(clip);
  }
  if (leave && *leave) {
    auto clip = std::make_shared<engine::AnimationClip>(leave, 0.4);
    clip->SetLocalPosition({{0, home}, {0.4f, away}});
    animation->AddClip(clip);
  }
}

void Pulses(engine::GameObject* obj, std::initializer_list<const char*> clips) {
  auto* animation = obj->GetComponent<engine::Animation>();
  if (!animation) animation = obj->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  const engine::Vector3 s = obj->transform()->localScale();
  for (const char* name : clips) {
    auto clip = std::make_shared<engine::AnimationClip>(name, 0.5);
    clip->SetLocalScale({{0, s}, {0.25f, s * 1.15f}, {0.5f, s}});
    animation->AddClip(clip);
  }
}

}  // namespace game::maps::hub
