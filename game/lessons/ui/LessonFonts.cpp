#include "game/lessons/ui/LessonFonts.h"

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/ui/Text.h"

namespace MathGame::UI {

std::string LessonFonts::Pick() {
  for (const char* name : {"LegacyRuntime", "Arial", "SOUPOFJUSTICE", "Angsana New Bold"})
    if (auto file = engine::Resources::FileFor(name, ".font.json");
        file && std::filesystem::exists(*file) && engine::Resources::LoadFont(name))
      return name;
  return {};
}

void LessonFonts::Apply(engine::ui::Text* label) {
  if (!label) return;
  if (std::string font = Pick(); !font.empty()) label->SetFont(font);
}

}  // namespace MathGame::UI
