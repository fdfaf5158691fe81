#pragma once
// The knight screens' building blocks: boxes anchored at a point of their
// parent, labels in the game's font, pictures, coloured buttons and panels
// (shown by their owners).
//
//   GameObject* panel = knight_ui::Panel("ShopPanel", canvas, "Shop");
//   knight_ui::Button("Close", panel, {0.5f, 0.5f}, {0, -240}, "Close", [=] { Hide(panel); });
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "game/sidegames/platformer/screens/KnightTexts.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game::sidegames::platformer::screens::knight_ui {

engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 at, engine::Vector2 size);
engine::ui::Text* Label(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 at, const std::string& text, int fontSize = 36);
// `sprite` under "Platformer/".
engine::ui::Image* Picture(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 at, engine::Vector2 size, const char* sprite);
// Words in both languages: the label follows a change of language.
engine::ui::Text* Label(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                        engine::Vector2 at, KnightWords words, int fontSize = 36);
engine::GameObject* Button(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 at, KnightWords text, std::function<void()> onClick,
                           engine::Vector2 size = {360, 80});
// Fills its parent.
void Stretch(engine::GameObject* o);
// Hidden at first.
// The same in every language.
inline engine::GameObject* Button(const char* name, engine::GameObject* parent,
                                  engine::Vector2 anchor, engine::Vector2 at, const char* text,
                                  std::function<void()> onClick, engine::Vector2 size = {360, 80}) {
  return Button(name, parent, anchor, at, KnightWords{text, text}, std::move(onClick), size);
}
engine::GameObject* Panel(const char* name, engine::GameObject* canvas, KnightWords title);

}  // namespace game::sidegames::platformer::screens::knight_ui
