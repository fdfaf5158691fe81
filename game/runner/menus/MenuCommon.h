#pragma once
// What the older runner menus share: sprites of named switches, the menu
// music at the start, corner anchors, the stored switches and the clicks.
//
//   auto on = menus::SpriteOf(engine::GameObject::Find("MusicMain"));
//   menus::PlaceAtCorner(dock, {1, 1}, holderLogo->transform()->position().z);
//   menus::StoreSwitch("musicOn", PlaySounds::musicOn);
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace game::runner::menus {

// The sprite its renderer shows; none without a renderer.
std::shared_ptr<engine::Sprite> SpriteOf(engine::GameObject* obj);
void SetSprite(engine::GameObject* obj, std::shared_ptr<engine::Sprite> sprite);
// Moves `obj` to a viewport corner (0..1 on each axis) of the main camera, at world depth `z`.
void PlaceAtCorner(engine::GameObject* obj, engine::Vector2 viewport, float z);
// With music on, the menu music unless it already plays.
void StartMenuMusic();
// Writes a switch as 1 or 0 and saves the store at once.
void StoreSwitch(std::string_view key, bool on);
// The store's "soundOn" is 1 (some clicks read the store, not the switch).
bool StoredSoundOn();
void SetShown(engine::GameObject* obj, bool shown);

}  // namespace game::runner::menus
