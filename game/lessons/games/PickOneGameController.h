#pragma once
// The common shape of the games where the child taps one of a few buttons:
// a background fitted to the view, the guide line with the progress bar at
// the top of the lesson canvas, the choice buttons at the bottom, the
// success sound and one more progress step for a right answer, and the fail
// sound with a short shake of the board for a wrong one.
//
//   class Race : public PickOneGameController { ... };
//   ReadSounds();  CreateBackground(path);  CreateGuideAndChoice(text, {{"Left", -140}}, {520,
//   120}); Answer(picked == right, "[Race] done");
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/lessons/core/BaseMathGameController.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

namespace MathGame::Games {

class PickOneGameController : public Core::BaseMathGameController {
 public:
  struct Choice {
    std::string label;
    float x = 0;
    std::function<void()> onTap;
    // Drawn beside the text, for a child who cannot read it yet.
    std::shared_ptr<engine::Sprite> picture;
    engine::Color pictureColor = engine::Color::white();
  };

  void Initialize(engine::Transform* parent, const Core::LevelConfig* levelConfig) override;
  // Also takes this level's panels off the lesson canvas, so the panels of
  // earlier levels never pile up there.
  void Dispose() override;

  // A 2 x 2 white picture for parts whose own picture is missing.
  static std::shared_ptr<engine::Sprite> FallbackSprite();
  // Covers the main camera's view, centred on it, with 2 % to spare.
  static void ResizeBackgroundToViewport(engine::GameObject* obj);
  // The visible world width (height times aspect), 0 without a main camera.
  static float ViewWidth();

 protected:
  // The base's progress and lesson sounds, `completed` cleared, then the
  // level's sounds where the lesson names none.
  void BeginLevel();
  void CreateBackground(const std::string& path, const char* owner);
  // The panels' names are the game's own; a panel of that name left on the
  // canvas is replaced.
  void CreateGuideAndChoice(const std::string& text, std::vector<Choice> choices,
                            engine::Vector2 choicePanelSize, const char* guideName = "GuideAndChoice",
                            const char* choiceName = "Choice");
  // The two halves, for games that build them apart or in the other order.
  void CreateGuidePanel(const std::string& text, const char* name);
  void CreateChoicePanel(std::vector<Choice> choices, engine::Vector2 panelSize, const char* name);
  // The picture stands at the button's left, a square of its height; the
  // text keeps to the rest.
  static void AddPicture(engine::ui::Button* button, const Choice& choice);
  void PlayGuide(const std::string& guideAudio) const;
  // A right answer plays the success sound, adds a progress step and
  // completes the level (logging `completionLine`); a wrong one plays the
  // fail sound and shakes the board.
  void Answer(bool right, const std::string& completionLine);
  // A tap handler that does nothing once this controller is gone.
  std::function<void()> Guarded(std::function<void()> action) const;

  engine::Ref<engine::GameObject> guidePanel_;
  engine::Ref<engine::GameObject> choicePanel_;

 private:
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};

}  // namespace MathGame::Games
