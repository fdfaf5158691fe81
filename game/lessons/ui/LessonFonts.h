#pragma once
// The font rule of the lesson labels: the engine's built-in font, else
// "SOUPOFJUSTICE", else "Angsana New Bold" from the resource folder; empty
// when none exists (the label keeps its own). The engine has one name for its
// font, so there is no older name to try.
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

 private:
  static bool Exists(const std::string& name);
};

}  // namespace MathGame::UI
