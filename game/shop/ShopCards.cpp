/*
 * Finds objects below a root by path and changes their visibility, text, colour, clip or sprite.
 * The path helpers go through At, and a null root, missing object or missing component turns the
 * call into a no-op, so callers need no checks of their own.
 */
#include "game/shop/ShopCards.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/TextMeshEffects.h"

namespace game::shop::cards {

engine::Transform* At(engine::Transform* root, std::string_view path) {
  if (!root) return nullptr;
  // An empty path means the root itself, which lets callers use the same helpers on an object they
  // already hold.
  return path.empty() ? root : root->Find(path);
}

engine::Transform* At(engine::GameObject* root, std::string_view path) {
  return root ? At(root->transform(), path) : nullptr;
}

void Show(engine::Transform* root, std::string_view path, bool shown) {
  if (engine::Transform* t = At(root, path)) t->gameObject()->SetActive(shown);
}

bool Active(engine::Transform* root, std::string_view path) {
  engine::Transform* t = At(root, path);
  // False also when the object is switched on but one of its parents is hidden.
  return t && t->gameObject()->activeInHierarchy();
}

void SetText(engine::Transform* root, std::string_view path, const std::string& text, Refresh refresh) {
  engine::Transform* t = At(root, path);
  auto* label = t ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
  if (!label) return;
  label->text = text;
  // The text is already set here; NoRefresh leaves the outline alone, Fit passes true for the size
  // adjustment and Keep passes false.
  if (refresh == NoRefresh) return;
  if (auto* effects = t->gameObject()->GetComponent<frame::TextMeshEffects>())
    effects->RefreshTextOutline(refresh == Fit, true, true);
}

void Colour(engine::Transform* root, std::string_view path, engine::Color colour) {
  if (engine::Transform* t = At(root, path))
    if (auto access = engine::ColorTarget::Resolve(t->gameObject())) access->set(colour);
}

void Play(engine::Transform* obj, std::string_view name) {
  if (!obj) return;
  // A clip player that has the name wins and ends the call, so the animator does not play as well.
  // One without that clip falls through to the animator.
  if (auto* animation = obj->gameObject()->GetComponent<engine::Animation>())
    if (animation->GetState(name)) {
      animation->Play(name);
      return;
    }
  if (auto* animator = obj->gameObject()->GetComponent<engine::Animator>())
    if (animator->HasState(name)) animator->Play(name);
}

void SpriteFrom(engine::Transform* target, std::string_view sourceObject) {
  engine::GameObject* ref = engine::GameObject::Find(sourceObject);
  auto* to = target ? target->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  auto* from = ref ? ref->GetComponent<engine::SpriteRenderer>() : nullptr;
  // Both renderers must exist, otherwise the target keeps the sprite it had.
  if (to && from) to->sprite = from->sprite;
}

}  // namespace game::shop::cards
