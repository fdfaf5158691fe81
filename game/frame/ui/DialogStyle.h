#pragma once
// The look the frame's dialogs share: dark text on a light card, a green
// button for the main choice and a grey one for the other, laid out for a
// 1920x1080 screen and scaled to the real one.
//
//   engine::GameObject* canvas = engine::ui::CreateCanvas("Canvas");
//   DialogStyle::ScaleFromFullHd(canvas);
//   DialogStyle::Centred("Popup", canvas, {0, 0}, {800, 500})->AddComponent<engine::ui::Image>();
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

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

// A UI object anchored and pivoted at the parent's centre, `offset` from it
// and `size` in canvas units.
inline engine::GameObject* Centred(std::string name, engine::GameObject* parent,
                                   engine::Vector2 offset, engine::Vector2 size) {
  engine::GameObject* obj = engine::ui::CreateUIObject(std::move(name), parent);
  auto* rt = engine::ui::RectOf(obj);
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition(offset);
  rt->SetSizeDelta(size);
  return obj;
}

}  // namespace game::frame::DialogStyle
