#pragma once
// Small builders for the hub's scene content: drawn objects, tap colliders,
// labels and the slide-in clips of its panels.
//
//   auto* chest = hub::Drawn("Kovceg", nullptr, {3.6f, -1.6f}, "Hub/chest", 5);
//   hub::Tappable(chest, {1.8f, 1.4f});
//   hub::Slides(panel, "SettingsDolazak", "SettingsOdlazak", {0, 12, 0}, {0, 0, 0});
#include <initializer_list>
#include <string>

#include "engine/core/Math.h"
#include "game/frame/ui/SceneParts.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::maps::hub {

// The shared scene builders, under the hub's names.
using frame::Drawn;
using frame::Label;
using frame::Node;
using frame::Slides;

void Tappable(engine::GameObject* obj, engine::Vector2 size);
// The texture `texture` (a descriptor of the resource folder) as the object's
// main texture and drawn picture; nothing when it is missing.
void Pictured(engine::GameObject* obj, const std::string& texture);
// Clips that play without moving the object (a pulse of its scale).
void Pulses(engine::GameObject* obj, std::initializer_list<const char*> clips);

}  // namespace game::maps::hub
