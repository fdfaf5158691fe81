/*
 * Keeps a renderer's sprite in step with its material's texture, so callers need not load sprites
 * themselves.
 */
#include "game/sidegames/restaurant/look/RestaurantLook.h"

#include "engine/render/Sprite.h"

namespace game::sidegames::restaurant {

std::shared_ptr<engine::Material> RestaurantLook::Material(const std::string& texture) {
  auto m = std::make_shared<engine::Material>(texture);
  m->mainTexture = texture;
  return m;
}

void RestaurantLook::Apply(engine::SpriteRenderer& r, const std::shared_ptr<engine::Material>& m) {
  if (!m) return;
  // Compared before the material is replaced, as afterwards the two would always match. The sprite
  // is then loaded only for a new picture or when there is none yet.
  const bool samePicture = r.sharedMaterial() && r.sharedMaterial()->mainTexture == m->mainTexture;
  r.SetSharedMaterial(m);
  if (!m->mainTexture.empty() && (!samePicture || !r.sprite)) r.sprite = engine::Sprite::Load(m->mainTexture);
}

void RestaurantLook::SetTexture(engine::SpriteRenderer& r, const std::string& texture) {
  r.material().mainTexture = texture;
  r.sprite = engine::Sprite::Load(texture);
}

}  // namespace game::sidegames::restaurant
