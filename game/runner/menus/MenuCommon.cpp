/*
 * Small helpers for the older menus; those that take an object accept a missing one and then do
 * nothing or give null. The sprite pair reads and changes a switch's picture, the corner helper
 * converts a viewport point through the main camera, and the switch helpers pass on/off values
 * through the store as 1 and 0.
 */
#include "game/runner/menus/MenuCommon.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"

namespace game::runner::menus {

using frame::PlaySounds;

std::shared_ptr<engine::Sprite> SpriteOf(engine::GameObject* obj) {
  auto* renderer = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
  return renderer ? renderer->sprite : nullptr;
}

void SetSprite(engine::GameObject* obj, std::shared_ptr<engine::Sprite> sprite) {
  if (auto* renderer = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr)
    renderer->sprite = std::move(sprite);
}

void PlaceAtCorner(engine::GameObject* obj, engine::Vector2 viewport, float z) {
  engine::Camera* camera = engine::Camera::main();
  if (!obj || !camera) return;
  // ViewportToWorldPoint wants the depth from the camera: z = 0 seen from a camera at -10 gives
  // 10.
  const float distance = z - camera->transform()->position().z;
  engine::Vector3 p = camera->ViewportToWorldPoint({viewport.x, viewport.y, distance});
  p.z = z;
  obj->transform()->SetPosition(p);
}

void StartMenuMusic() {
  if (!PlaySounds::musicOn) return;
  const engine::AudioSource* music = PlaySounds::BackgroundMusic_Menu.Get();
  // A tune already playing is left alone, so it doesn't start over when a menu opens.
  if (!music || !music->isPlaying()) PlaySounds::Play_BackgroundMusic_Menu();
}

void StoreSwitch(std::string_view key, bool on) {
  engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
  engine::PlayerPrefs::Save();
}

bool StoredSoundOn() { return engine::PlayerPrefs::GetInt("soundOn") == 1; }

void SetShown(engine::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

}  // namespace game::runner::menus
