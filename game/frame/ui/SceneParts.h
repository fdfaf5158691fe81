#pragma once
// Small builders for scene content made in code: plain and drawn objects,
// centred labels and the slide clips of panels, shared by every screen's
// scene builder.
//
//   auto* chest = frame::Drawn("Kovceg", nullptr, {3.6f, -1.6f}, "Hub/chest", 5);
//   frame::Label("Title", chest, {0, 1, 0}, "Chest", 0.4f, 6);
//   frame::Slides(panel, "SettingsDolazak", "SettingsOdlazak", {0, 12, 0}, {0, 0, 0});
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game::frame {

engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         engine::Vector3 position = {});
// A node with a sprite renderer showing `sprite` (empty: none) at `order`.
engine::GameObject* Drawn(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 position, const std::string& sprite, int order);
// A centred bold text label (with outline effects) at `order`.
engine::GameObject* Label(const std::string& name, engine::GameObject* parent,
                          engine::Vector3 position, const std::string& text, float size,
                          int order);
// An Animation holding 0.4 s clips that move the object from `away` to
// `home` (arrive) and back (leave); either name may be empty.
void Slides(engine::GameObject* obj, const char* arrive, const char* leave, engine::Vector3 away,
            engine::Vector3 home);

}  // namespace game::frame
