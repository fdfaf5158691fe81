#pragma once
// Creating UI objects: a game object with a RectTransform beside its
// Transform, on the UI layer, under a parent. A canvas comes with a scaler
// and a raycaster, so it takes taps as soon as it is made.
//
//   auto* canvas = engine::ui::CreateCanvas("Canvas");
//   auto* popup = engine::ui::CreateUIObject("Popup", canvas);
//   auto* ok = engine::ui::CreateUIObject("OkButton", popup);
//   ok->AddComponent<engine::ui::Button>();
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

class RectTransform;

constexpr int kUILayer = 5;

GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);
GameObject* CreateUIObject(std::string name, GameObject* parent);
// Canvas, CanvasScaler, GraphicRaycaster and the RectTransform the canvas drives.
GameObject* CreateCanvas(std::string name = "Canvas",
                         RenderMode mode = RenderMode::ScreenSpaceOverlay);
// The RectTransform of a UI object, or null.
RectTransform* RectOf(const GameObject* obj);

}  // namespace engine::ui
