/*
 * Assembles scene objects in layers: Node creates and places an object, and Drawn and Label build
 * on it with a sprite or a text. Slides works on an object that already exists and only gives it
 * clips; it neither moves the object nor plays anything.
 */
#include "game/frame/ui/SceneParts.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/Phrases.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/frame/text/TranslatedLabel.h"

namespace game::frame {

engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         engine::Vector3 position) {
  auto* obj = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
  // The position is relative to the parent, or to the world when parent is null.
  obj->transform()->SetLocalPosition(position);
  return obj;
}

engine::GameObject* Drawn(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 position, const std::string& sprite, int order) {
  auto* obj = Node(name, parent, position);
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  // With an empty name the renderer is still added, so a sprite can be set later.
  if (!sprite.empty()) renderer->sprite = engine::Sprite::Load(sprite);
  renderer->sortingOrder = order;
  return obj;
}

engine::GameObject* Label(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 position, const std::string& text, float size,
                          int order) {
  auto* obj = Node(name, parent, position);
  auto* label = obj->AddComponent<engine::TextMesh>();
  // The text goes through Phrases before it is shown, so callers pass the phrase and not its
  // translation.
  label->text = Phrases::Say(text);
  label->anchor = engine::TextAnchor::MiddleCenter;
  label->alignment = engine::TextAlignment::Center;
  label->characterSize = size;
  label->fontStyle = engine::FontStyle::Bold;
  label->sortingOrder = order;
  obj->AddComponent<TextMeshEffects>();
  obj->AddComponent<TranslatedLabel>();  // a phrase it shows follows the language
  return obj;
}

void Slides(engine::GameObject* obj, const char* arrive, const char* leave, engine::Vector3 away,
            engine::Vector3 home) {
  auto* animation = obj->GetComponent<engine::Animation>();
  // An Animation already on the object is reused, so a second call adds its clips to the first
  // ones.
  if (!animation) animation = obj->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  auto add = [&](const char* name, engine::Vector3 from, engine::Vector3 to) {
    // A null or empty name skips that direction, which gives a panel that only arrives or only
    // leaves.
    if (!name || !*name) return;
    auto clip = std::make_shared<engine::AnimationClip>(name, 0.4);
    // The last key must match the 0.4 clip length above. With away at y 12 and home at 0, the
    // arriving clip runs from 12 to 0 and the leaving one from 0 to 12.
    clip->SetLocalPosition({{0, from}, {0.4f, to}});
    animation->AddClip(clip);
  };
  add(arrive, away, home);
  add(leave, home, away);
}

}  // namespace game::frame
