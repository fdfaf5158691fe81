#pragma once
// The font rule of the lesson labels: the engine's built-in font under its
// current and its older name, else "SOUPOFJUSTICE", else "Angsana New Bold"
// from the resource folder; empty when none exists (the label keeps its own).
//
//   if (std::string font = MathGame::UI::LessonFonts::Pick(); !font.empty()) label->SetFont(font);
#include <string>

namespace engine::ui {
class Text;
}

namespace MathGame::UI {

class LessonFonts {
 public:
  static std::string Pick();
  static void Apply(engine::ui::Text* label);
};

}  // namespace MathGame::UI
