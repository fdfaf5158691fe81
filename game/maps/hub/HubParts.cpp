/*
 * Equips objects that already exist with a tap area, a picture or pulse clips. None of the
 * functions checks `obj` for null.
 */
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

void Tappable(engine::GameObject* obj, engine::Vector2 size) {
  obj->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

void Pictured(engine::GameObject* obj, const std::string& texture) {
  auto* renderer = obj->GetComponent<engine::SpriteRenderer>();
  auto picture = engine::Texture2D::Load(texture);
  // Checked before anything is written, so a failed load keeps the old material and sprite.
  if (!renderer || !picture) return;
  renderer->material().mainTexture = texture;
  renderer->sprite = engine::Sprite::Create(
      picture, {0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())},
      {0.5f, 0.5f}, 100);
}

void Pulses(engine::GameObject* obj, std::initializer_list<const char*> clips) {
  auto* animation = obj->GetComponent<engine::Animation>();
  if (!animation) animation = obj->AddComponent<engine::Animation>();
  // Also applies to an Animation the object already had.
  animation->playAutomatically = false;
  // The scale at this moment becomes the base of every clip, so set it before calling: from 2, a
  // pulse rises to 2.3 at 0.25 s and returns to 2 at 0.5 s.
  const engine::Vector3 s = obj->transform()->localScale();
  for (const char* name : clips) {
    auto clip = std::make_shared<engine::AnimationClip>(name, 0.5);
    clip->SetLocalScale({{0, s}, {0.25f, s * 1.15f}, {0.5f, s}});
    animation->AddClip(clip);
  }
}

}  // namespace game::maps::hub
