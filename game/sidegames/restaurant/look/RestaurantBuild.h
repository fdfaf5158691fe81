#pragma once
// Pieces the restaurant's scenes are put together from: flat pictures, 3D
// text labels and tappable buttons (a picture, a caption and a volume for
// the pick ray).
//
//   auto* panel = RestaurantBuild::Picture(nullptr, "Panel", "Restaurant/panel", {0, 0, -3}, 60);
//   RestaurantBuild::Button(panel, "Btn-Resume", RestaurantTexts::Get("resume"), {0, 0.5f, -0.02f}, 62);
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::sidegames::restaurant {

struct RestaurantBuild {
  // A scene root when `parent` is null.
  static engine::GameObject* Picture(engine::GameObject* parent, const std::string& name,
                                     const std::string& texture, engine::Vector3 at, int order);
  static engine::GameObject* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                                   engine::Vector3 at, float size, int order,
                                   engine::Color color = {0.2f, 0.12f, 0.05f, 1});
  static engine::GameObject* Button(engine::GameObject* parent, const std::string& name,
                                    const std::string& caption, engine::Vector3 at, int order);
};

}  // namespace game::sidegames::restaurant
