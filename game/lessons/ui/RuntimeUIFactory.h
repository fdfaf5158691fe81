#pragma once
// Builds the lesson interface at run time: the lesson canvas, invisible
// panels, buttons, guide labels and progress bars.
//
//   engine::ui::Canvas* canvas = RuntimeUIFactory::EnsureCanvas();
//   engine::GameObject* panel = RuntimeUIFactory::CreatePanel("Choices", canvas->transform());
//   RuntimeUIFactory::CreateButton("3", panel->transform())->onClick.AddListener([] { ... });
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Canvas;
}  // namespace engine::ui

namespace MathGame::UI {

class GuideText;
class ProgressBar;

class RuntimeUIFactory {
 public:
  // The first active canvas of the scene; else a new "MathGameCanvas"
  // (1280 x 720 reference, height matched) and, when the scene has none,
  // an "EventSystem" that outlives scene changes.
  static engine::ui::Canvas* EnsureCanvas();
  static engine::GameObject* CreatePanel(const std::string& name, engine::Transform* parent);
  static engine::ui::Button* CreateButton(const std::string& text, engine::Transform* parent);
  static GuideText* CreateGuideText(engine::Transform* parent, const std::string& text);
  static ProgressBar* CreateProgressBar(engine::Transform* parent, int totalSteps, int current);
};

}  // namespace MathGame::UI
