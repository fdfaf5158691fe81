#pragma once
// Builders for the scene data of the older runner screens: drawn objects,
// buttons with 3D volumes the pointer pick meets, labels, slide clips and
// the old card shop.
//
//   auto* play = Button("PlayMainFly", nullptr, {0, -0.6f, 0}, "RunnerMenus/play", 20);
//   Label("Title", logo, {0, 0.1f, -0.01f}, "Math Monkey", 0.5f, 12);
//   Slides(board, "MainLeaderboardShow", "MainLeaderboardGo", {12, 0, 0}, {6, 0, 0});
#include <string>

#include "engine/core/Math.h"
#include "game/frame/ui/SceneParts.h"

namespace engine {
class GameObject;
}

namespace game::runner::menus {

// The shared scene builders, under the menus' names.
using frame::Drawn;
using frame::Label;
using frame::Node;
using frame::Slides;
// A label that keeps to its phrase: "PLAY" comes back as "PLAY", not as the
// "Play" that shares its Chinese.
engine::GameObject* Caption(const std::string& name, engine::GameObject* parent,
                            engine::Vector3 position, const std::string& phrase, float size,
                            int order);
// A drawn node with a 3D volume the size of its sprite.
engine::GameObject* Button(const std::string& name, engine::GameObject* parent,
                           engine::Vector3 position, const std::string& sprite, int order);
// An object only read for its sprite: drawn nowhere.
engine::GameObject* SpriteHolder(const std::string& name, const std::string& sprite);
// The sky behind a screen.
void Backdrop();
// The old card shop with both cards, for the menus that open it.
engine::GameObject* CardShop();

}  // namespace game::runner::menus
