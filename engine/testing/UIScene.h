#pragma once
// A ready UI for tests: an event system and an overlay canvas whose units
// are screen pixels (origin bottom left), and boxes placed by pixel rects.
//
//   engine::testing::UIScene ui;
//   auto* ok = ui.MakeButton("OkButton", ui.canvas, {100, 100, 200, 80});
//   auto* panel = ui.Box("Panel", ui.canvas, {0, 0, 1920, 1080});
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

namespace engine::testing {

struct UIScene {
  ui::EventSystem* events;
  GameObject* canvas;

  UIScene()
      : events(GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>()),
        canvas(ui::CreateCanvas("Canvas")) {}

  // Anchored and pivoted at the parent's bottom left, so `r` is in the parent's pixels.
  static GameObject* Box(std::string name, GameObject* parent, Rect r) {
    GameObject* obj = ui::CreateUIObject(std::move(name), parent);
    auto* rt = ui::RectOf(obj);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition(r.position());
    rt->SetSizeDelta(r.size());
    return obj;
  }

  static ui::Image* MakeImage(std::string name, GameObject* parent, Rect r) {
    return Box(std::move(name), parent, r)->AddComponent<ui::Image>();
  }

  static ui::Button* MakeButton(std::string name, GameObject* parent, Rect r) {
    return MakeImage(std::move(name), parent, r)->gameObject()->AddComponent<ui::Button>();
  }
};

}  // namespace engine::testing
