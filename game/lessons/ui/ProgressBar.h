#pragma once
// The lesson progress bar: one segment per level ("2/3"), or, with no
// steps, a continuous fill. All bars share one nine-sliced white sprite.
// The count sits on a chip of the frame's colour, so the gap between two
// segments never runs through it.
//
//   ProgressBar* bar = ProgressBar::Create(panel->transform());
//   bar->Configure(3, 1);   // three segments, the first filled, label "1/3"
//   bar->Step(1);           // "2/3"
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace MathGame::UI {

class ProgressBar : public engine::Behaviour<ProgressBar> {
 public:
  static ProgressBar* Create(engine::Transform* parent);
  // The shared bar sprite, made on first use.
  static std::shared_ptr<engine::Sprite> LoadRoundedUISprite();

  engine::ui::RectTransform* rectTransform() const;
  void Configure(int totalSteps, int current);
  void ConfigureStyle(std::optional<float> height, std::optional<float> spacing = {},
                      std::optional<int> padding = {}, std::optional<float> yOffset = {},
                      std::optional<float> xOffset = {});
  void SetProgress(float ratio);
  void Step(int delta);
  void SetCellFillColor(engine::Color color);
  void SetCellColors(engine::Color emptyColor, engine::Color filledColor);

  int TotalSteps() const { return totalSteps; }
  int CurrentStep() const { return currentStep; }

  engine::Ref<engine::ui::Image> frameImage, innerImage, fillImage, labelBackImage;
  engine::Ref<engine::ui::RectTransform> cellsRoot;
  engine::Ref<engine::ui::Text> labelText;
  std::optional<std::vector<engine::Ref<engine::ui::Image>>> cellFills;
  float barHeight = 45;
  float cellSpacing = 10;
  int cellPadding = 1;
  float verticalOffset = -50;
  float horizontalOffset = 0;
  engine::Color cellColorEmpty{0.92f, 0.92f, 0.92f, 1};
  engine::Color cellColorFilled{1, 0.77f, 0.16f, 1};
  engine::Color borderColor{1, 1, 1, 1};

 private:
  void RefreshLabel();
  void FitLabelBack();
  void RebuildCellsIfNeeded();
  void UpdateCellsFill();
  void ApplyBorderColorToCells();
  void PlaceRoot();
  void ApplyCellsLayout();
  int ClampedStep() const;
  int VerticalCellPadding() const;

  int totalSteps = 0;
  int currentStep = 0;
  inline static std::shared_ptr<engine::Sprite> fallbackRoundedSprite;
};

}  // namespace MathGame::UI
