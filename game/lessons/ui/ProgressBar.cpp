/*
 * Builds the bar's object tree in Create and then keeps it matched to totalSteps and currentStep.
 * With steps it shows a row of cells and a count; without them it shows one horizontal fill and no
 * count. Configure, SetProgress and Step change the numbers, UpdateCellsFill repaints the cells,
 * and RefreshLabel rewrites the count and then resizes the chip behind it. ConfigureStyle changes
 * measures and colours and leaves the progress alone.
 */
#include "game/lessons/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/ui/LessonFonts.h"
#include "game/lessons/ui/UILayout.h"

namespace MathGame::UI {
namespace {

using engine::ui::Image;

// Raycasts are off so that the bar's images do not take taps meant for controls beneath them.
Image* SlicedImage(engine::GameObject* obj, engine::Color color,
                   std::shared_ptr<engine::Sprite> sprite) {
  auto* image = obj->AddComponent<Image>();
  image->SetColor(color);
  image->SetSprite(std::move(sprite));
  image->SetType(Image::Type::Sliced);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

// The sprite is cached in a static and shared by bars and cells; if creation fails the cache stays
// null and the next call tries again. The 16 bytes are 2 by 2 pixels of four channels at 255, an
// opaque white that each image tints with its own colour.
std::shared_ptr<engine::Sprite> ProgressBar::LoadRoundedUISprite() {
  if (fallbackRoundedSprite) return fallbackRoundedSprite;
  auto texture =
      engine::Texture2D::Create(2, 2, std::vector<std::uint8_t>(16, 255), "RuntimeRoundedFallback");
  fallbackRoundedSprite = engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
  if (fallbackRoundedSprite) {
    fallbackRoundedSprite->name = "RuntimeRoundedFallback";
    fallbackRoundedSprite->border = {0.3f, 0.3f, 0.3f, 0.3f};
  }
  return fallbackRoundedSprite;
}

ProgressBar* ProgressBar::Create(engine::Transform* parent) {
  engine::GameObject* root = engine::ui::CreateUIObject("ProgressBar", parent);
  auto* bar = root->AddComponent<ProgressBar>();
  auto sprite = LoadRoundedUISprite();

  engine::GameObject* frame = engine::ui::CreateUIObject("Frame", root);
  bar->frameImage = SlicedImage(frame, bar->borderColor, sprite);
  UILayout::Place(frame, {0, 0.5f}, {0, bar->barHeight}, {0, 0});
  // Moving only the right anchor to 1 stretches the frame across the root, so its width of 0 means
  // no difference from the root's width.
  engine::ui::RectOf(frame)->SetAnchorMax({1, 0.5f});

  engine::GameObject* inner = engine::ui::CreateUIObject("Inner", frame);
  bar->innerImage = SlicedImage(inner, {0, 0, 0, 0.35f}, sprite);
  UILayout::Stretch(inner, 3);
  // The mask clips the fill and the cells to the inner area, while its own dark image stays
  // visible as the background.
  inner->AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(true);

  engine::GameObject* fill = engine::ui::CreateUIObject("Fill", inner);
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->SetColor({1, 0.77f, 0.16f, 1});
  fillImage->SetType(Image::Type::Filled);
  fillImage->SetFillMethod(Image::FillMethod::Horizontal);
  fillImage->SetFillOrigin(0);
  fillImage->SetFillAmount(0);
  fillImage->SetRaycastTarget(false);
  UILayout::Stretch(fill);
  bar->fillImage = fillImage;

  engine::GameObject* cells = engine::ui::CreateUIObject("Cells", inner);
  auto* row = cells->AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  row->SetChildControlWidth(true);
  row->SetChildControlHeight(true);
  row->SetChildForceExpandWidth(true);
  row->SetChildForceExpandHeight(true);
  UILayout::Stretch(cells);
  // Must be set before ApplyCellsLayout, which does nothing while this reference is null.
  bar->cellsRoot = engine::ui::RectOf(cells);
  bar->ApplyCellsLayout();

  // Drawn over the segments and under the count.
  engine::GameObject* back = engine::ui::CreateUIObject("LabelBack", root);
  bar->labelBackImage = SlicedImage(back, bar->borderColor, sprite);

  engine::GameObject* labelObj = engine::ui::CreateUIObject("Label", root);
  auto* label = labelObj->AddComponent<engine::ui::Text>();
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor({0.2f, 0.2f, 0.2f, 1});
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMinSize(16);
  label->SetResizeTextMaxSize(28);
  label->SetRaycastTarget(false);
  LessonFonts::Apply(label);
  UILayout::Stretch(labelObj);
  bar->labelText = label;

  bar->PlaceRoot();
  // totalSteps is still 0 here, so this leaves the text empty and switches the chip off.
  bar->RefreshLabel();
  return bar;
}

engine::ui::RectTransform* ProgressBar::rectTransform() const {
  return engine::ui::RectOf(gameObject());
}

// ConfigureStyle repeats the sums for height and position, so a change to the 6 or the 60 has to
// be made in both places.
void ProgressBar::PlaceRoot() {
  UILayout::Place(gameObject(), {0.5f, 1}, {520, barHeight + 6},
                  {horizontalOffset, verticalOffset - 60});
}

void ProgressBar::ApplyCellsLayout() {
  auto* cells = cellsRoot.Get();
  if (!cells) return;
  auto* row = cells->GetComponent<engine::ui::HorizontalLayoutGroup>();
  if (!row) return;
  row->SetSpacing(cellSpacing);
  const int vertical = VerticalCellPadding();
  row->SetPadding({cellPadding, cellPadding, vertical, vertical});
}

// Two less than the side padding but at least 4: padding 1 gives 4 and padding 8 gives 6. The row
// and the chip both use it, which keeps their heights equal.
int ProgressBar::VerticalCellPadding() const { return std::max(cellPadding - 2, 4); }

int ProgressBar::ClampedStep() const { return std::clamp(currentStep, 0, totalSteps); }

// Both numbers are brought into range first, because rebuilding and painting read them.
// Configure(5, 7) ends at 5/5 and Configure(5, -2) at 0/5.
void ProgressBar::Configure(int steps, int current) {
  totalSteps = std::max(0, steps);
  currentStep = std::clamp(current, 0, totalSteps);
  if (steps > 0) {
    RebuildCellsIfNeeded();
    UpdateCellsFill();
    if (auto* fill = fillImage.Get()) fill->SetEnabled(false);
  }
  RefreshLabel();
}

void ProgressBar::RefreshLabel() {
  auto* label = labelText.Get();
  if (!label) return;
  label->SetText(totalSteps <= 0 ? std::string()
                                 : std::to_string(ClampedStep()) + "/" +
                                       std::to_string(std::max(1, totalSteps)));
  // Has to follow the new text, since the chip is hidden for an empty text and otherwise sized
  // from the label's layout.
  FitLabelBack();
}

void ProgressBar::FitLabelBack() {
  auto* back = labelBackImage.Get();
  auto* label = labelText.Get();
  if (!back) return;
  const bool shown = label && !label->text().empty();
  back->SetEnabled(shown);
  if (!shown) return;
  // As tall as the segments, a little wider than the count.
  constexpr float kMargin = 12;
  // The 6 is the inner area's inset of 3 at top and bottom. The defaults give 45 - 6 - 8 = 31;
  // height 20 with padding 10 gives -2, which is raised to 0 below.
  const float height = barHeight - 6 - 2 * static_cast<float>(VerticalCellPadding());
  UILayout::Place(back->gameObject(), {0.5f, 0.5f},
                  {label->Layout().size.x + 2 * kMargin, std::max(height, 0.0f)}, {0, 0});
  back->SetColor(borderColor);
}

void ProgressBar::RebuildCellsIfNeeded() {
  auto* cells = cellsRoot.Get();
  if (!cells) return;
  if (!cellFills) cellFills.emplace();
  // An unchanged count keeps the existing cells, and the caller only repaints them.
  if (static_cast<int>(cellFills->size()) == totalSteps) return;
  engine::Transform* holder = cells->transform();
  // Going from the last child down keeps the remaining indices valid even if a child leaves the
  // list at once.
  for (int i = holder->childCount() - 1; i >= 0; --i)
    engine::Destroy(holder->GetChild(i)->gameObject());
  cellFills->clear();
  if (totalSteps <= 0) return;
  auto* frame = frameImage.Get();
  std::shared_ptr<engine::Sprite> sprite = frame ? frame->sprite() : LoadRoundedUISprite();
  for (int i = 0; i < totalSteps; ++i) {
    engine::GameObject* cell = engine::ui::CreateUIObject("Cell_" + std::to_string(i), holder);
    SlicedImage(cell, {1, 1, 1, 0}, sprite);
    auto* outline = cell->AddComponent<engine::ui::Outline>();
    outline->SetEffectColor(borderColor);
    outline->SetEffectDistance({1.1f, -1.1f});
    // The cell's own image has alpha 0, so an outline that took its alpha from the image would be
    // invisible.
    outline->SetUseGraphicAlpha(false);
    cell->AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
    engine::GameObject* fill = engine::ui::CreateUIObject("Fill", cell);
    Image* fillImg = SlicedImage(fill, i < currentStep ? cellColorFilled : cellColorEmpty, sprite);
    UILayout::Stretch(fill);
    cellFills->push_back(fillImg);
  }
}

// Without steps the continuous fill is switched on and no cell is touched. With steps, cells below
// the current step get the filled colour and the others the empty one.
void ProgressBar::UpdateCellsFill() {
  if (totalSteps <= 0) {
    if (auto* fill = fillImage.Get()) fill->SetEnabled(true);
    return;
  }
  if (!cellFills) return;
  const int filled = ClampedStep();
  for (std::size_t i = 0; i < cellFills->size(); ++i) {
    auto* fill = (*cellFills)[i].Get();
    if (!fill) continue;
    fill->SetEnabled(true);
    fill->SetColor(static_cast<int>(i) < filled ? cellColorFilled : cellColorEmpty);
  }
}

void ProgressBar::SetProgress(float ratio) {
  ratio = std::clamp(ratio, 0.0f, 1.0f);
  if (auto* fill = fillImage.Get()) fill->SetFillAmount(ratio);
  if (totalSteps > 0) {
    // With the default rounding mode a half goes to the even number: ratio 0.5 gives 2 of 5 steps,
    // but 4 of 7.
    currentStep = static_cast<int>(std::nearbyint(ratio * static_cast<float>(totalSteps)));
    UpdateCellsFill();
  }
  RefreshLabel();
}

// Only moves forward. With steps, a delta below 1 counts as 1 and the total is the limit; without
// steps, each unit adds 0.001 and the smallest move is 0.0001.
void ProgressBar::Step(int delta) {
  if (totalSteps > 0) {
    currentStep = std::clamp(currentStep + std::max(1, delta), 0, totalSteps);
    UpdateCellsFill();
    RefreshLabel();
    return;
  }
  auto* fill = fillImage.Get();
  const float amount = fill ? fill->fillAmount() : 0;
  SetProgress(
      std::clamp(amount + std::max(0.001f * static_cast<float>(delta), 0.0001f), 0.0f, 1.0f));
}

// Absent values keep the current setting, and height, spacing and padding have minimums of 20, 0
// and 0. It also applies borderColor to the frame, cells and chip, so a caller that changes that
// public field can call this to show it.
void ProgressBar::ConfigureStyle(std::optional<float> height, std::optional<float> spacing,
                                 std::optional<int> padding, std::optional<float> yOffset,
                                 std::optional<float> xOffset) {
  if (height) barHeight = std::max(20.0f, *height);
  if (spacing) cellSpacing = std::max(0.0f, *spacing);
  if (padding) cellPadding = std::max(0, *padding);
  if (yOffset) verticalOffset = *yOffset;
  if (xOffset) horizontalOffset = *xOffset;
  if (auto* frame = frameImage.Get()) {
    auto* rt = engine::ui::RectOf(frame->gameObject());
    rt->SetSizeDelta({rt->sizeDelta().x, barHeight});
    frame->SetColor(borderColor);
  }
  if (auto* inner = innerImage.Get()) UILayout::Stretch(inner->gameObject(), 3);
  ApplyCellsLayout();
  if (auto* rt = rectTransform()) {
    // Only the height changes; the width the root has now is kept.
    rt->SetSizeDelta({rt->sizeDelta().x, barHeight + 6});
    rt->SetAnchoredPosition({horizontalOffset, verticalOffset - 60});
  }
  RebuildCellsIfNeeded();
  ApplyBorderColorToCells();
  // Comes after the new height and padding are stored, because the chip's height is worked out
  // from both.
  FitLabelBack();
}

void ProgressBar::SetCellFillColor(engine::Color color) {
  cellColorFilled = color;
  UpdateCellsFill();
}

void ProgressBar::SetCellColors(engine::Color emptyColor, engine::Color filledColor) {
  cellColorEmpty = emptyColor;
  cellColorFilled = filledColor;
  UpdateCellsFill();
}

// Recolours the outlines of existing cells, which otherwise keep the colour borderColor had when
// they were built.
void ProgressBar::ApplyBorderColorToCells() {
  auto* cells = cellsRoot.Get();
  if (!cells) return;
  for (int i = 0; i < cells->transform()->childCount(); ++i)
    if (auto* outline =
            cells->transform()->GetChild(i)->gameObject()->GetComponent<engine::ui::Outline>())
      outline->SetEffectColor(borderColor);
}

}  // namespace MathGame::UI
