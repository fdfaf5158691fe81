#include "game/lessons/ui/LessonFonts.h"

#include "engine/assets/Resources.h"
#include "engine/ui/Text.h"

namespace MathGame::UI {

std::string LessonFonts::Pick() {
  for (const char* name : {"LegacyRuntime", "Arial", "SOUPOFJUSTICE", "Angsana New Bold"})
    if (engine::Resources::LoadFont(name)) return name;
  return {};
}

void LessonFonts::Apply(engine::ui::Text* label) {
  if (!label) return;
  if (std::string font = Pick(); !font.empty()) label->SetFont(font);
}

}  // namespace MathGame::UI
