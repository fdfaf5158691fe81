#pragma once
// Small reads and writes on the shop's scene objects by path; a missing
// object is skipped, as the scenes differ in what they carry.
//
//   shop::cards::Show(card, "Zakkljucano", false);
//   shop::cards::SetText(card, "Text/ime", name, cards::Fit);
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace game::shop::cards {

enum Refresh { NoRefresh, Keep, Fit };  // outline refresh without / with size adjustment

engine::Transform* At(engine::Transform* root, std::string_view path);
engine::Transform* At(engine::GameObject* root, std::string_view path);
void Show(engine::Transform* root, std::string_view path, bool shown);
bool Active(engine::Transform* root, std::string_view path);
void SetText(engine::Transform* root, std::string_view path, const std::string& text, Refresh refresh);
void Colour(engine::Transform* root, std::string_view path, engine::Color colour);
// Plays a clip of the object's clip player, else a state of its animator.
void Play(engine::Transform* obj, std::string_view name);
void SpriteFrom(engine::Transform* target, std::string_view sourceObject);

}  // namespace game::shop::cards
