/*
 * Picks the first font in a fixed order that Exists accepts and sets it on a label.
 */
#include "game/lessons/ui/LessonFonts.h"

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/ui/Text.h"

namespace MathGame::UI {

bool LessonFonts::Exists(const std::string& name) {
  // The engine's own font always draws; the others must be resources.
  if (name == engine::ui::Text::kBuiltinFont) return true;
  // The checks run from left to right: the path is dereferenced only when there is one, and the
  // font is loaded only when its file exists.
  auto file = engine::Resources::FileFor(name, ".font.json");
  return file && std::filesystem::exists(*file) && engine::Resources::LoadFont(name);
}

std::string LessonFonts::Pick() {
  for (const char* name : {engine::ui::Text::kBuiltinFont, "SOUPOFJUSTICE", "Angsana New Bold"})
    if (Exists(name)) return name;
  return {};
}

void LessonFonts::Apply(engine::ui::Text* label) {
  if (!label) return;
  if (std::string font = Pick(); !font.empty()) label->SetFont(font);
}

}  // namespace MathGame::UI
