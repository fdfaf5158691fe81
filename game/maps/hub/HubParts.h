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

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::maps::hub {

engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         engine::Vector3 position = {});
// A node with a sprite renderer showing `sprite` (empty: none) at `order`.
engine::GameObject* Drawn(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 position, const std::string& sprite, int order);
void Tappable(engine::GameObject* obj, engine::Vector2 size);
// The texture `texture` (a descriptor of the resource folder) as the object's
// main texture and drawn picture; nothing when it is missing.
void Pictured(engine::GameObject* obj, const std::string& texture);
// A centred text label (with outline effects) at `order`.
engine::GameObject* Label(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 position, const std::string& text, float size,
                          int order);
// An Animation holding clips that move the object from `away` to `home`
// (arrive) and back (leave); either name may be empty.
void Slides(engine::GameObject* obj, const char* arrive, const char* leave, engine::Vector3 away,
            engine::Vector3 home);
// Clips that play without moving the object (a pulse of its scale).
void Pulses(engine::GameObject* obj, std::initializer_list<const char*> clips);

}  // namespace game::maps::hub
