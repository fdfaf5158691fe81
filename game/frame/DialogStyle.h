#pragma once
// The look the frame's dialogs share: dark text on a light card, a green
// button for the main choice and a grey one for the other, laid out for a
// 1920x1080 screen and scaled to the real one.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasScaler.h"

namespace game::frame::DialogStyle {

inline const engine::Color kPaper{0.99f, 0.97f, 0.91f, 1};
inline const engine::Color kInk{0.2f, 0.2f, 0.2f, 1};
inline const engine::Color kMainFace{0.27f, 0.66f, 0.33f, 1};
inline const engine::Color kOtherFace{0.82f, 0.82f, 0.82f, 1};

// The canvas made by engine::ui::CreateCanvas, scaled from 1920x1080.
inline void ScaleFromFullHd(engine::GameObject* canvas) {
  auto* scaler = canvas->GetComponent<engine::ui::CanvasScaler>();
  if (!scaler) scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  scaler->SetMatchWidthOrHeight(0.5f);
}

}  // namespace game::frame::DialogStyle
