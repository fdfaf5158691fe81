#pragma once
// The large instruction label of a lesson level, stretched over its panel.
//
//   GuideText::ConfigureDefaults(52, engine::Color::black());
//   GuideText* guide = GuideText::Create(panel->transform(), "请数一数并选择正确的数量");
//   guide->SetText("再试一次");  guide->ApplyStyle(40, std::nullopt);
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Text;
}

namespace MathGame::UI {

class GuideText : public engine::Behaviour<GuideText> {
 public:
  inline static int DefaultFontSize = 46;
  inline static engine::Color DefaultColor = engine::Color::black();

  static void ConfigureDefaults(int fontSize, engine::Color color);
  static GuideText* Create(engine::Transform* parent, const std::string& text);

  void SetText(const std::string& text);
  void ApplyStyle(std::optional<int> fontSize, std::optional<engine::Color> color);

  engine::Ref<engine::ui::Text> uiText;
};

}  // namespace MathGame::UI
