/*
 * Builds a win panel entirely in code, so it needs no template or scene object. Show creates a
 * canvas of its own, lays a dimming layer and a panel on it, and hands one callback to each of the
 * two buttons. No button closes the panel by itself: the callbacks, or the caller through the
 * returned root, decide what becomes of it.
 */
#include "game/lessons/core/LessonNavigation.h"
#include "game/lessons/core/MathWinFallbackPopup.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/ui/UILayout.h"

namespace MathGame::Core {
namespace {

using MathGame::UI::UILayout;

engine::ui::Text* Label(engine::GameObject* obj, const std::string& text, engine::Color color,
                        int size) {
  auto* label = obj->AddComponent<engine::ui::Text>();
  label->SetText(text);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  label->SetFontSize(size);
  // The text lies over the button's face, so it must not catch the pointer in the button's place.
  label->SetRaycastTarget(false);
  return label;
}

// Positions are measured from the panel's centre. At x -150 and 150 with a width of 260, the two
// buttons span -280 to -20 and 20 to 280, leaving a gap of 40.
void MakeButton(engine::GameObject* panel, const char* name, float x, const char* caption,
                engine::Color face, std::function<void()> onClick) {
  engine::GameObject* obj = engine::ui::CreateUIObject(name, panel);
  UILayout::Place(obj, {0.5f, 0.5f}, {260, 72}, {x, -120});
  obj->AddComponent<engine::ui::Image>()->SetColor(face);
  auto* button = obj->AddComponent<engine::ui::Button>();
  button->onClick.AddListener(std::move(onClick));
  engine::GameObject* text = engine::ui::CreateUIObject("Text", obj);
  UILayout::Stretch(text);
  Label(text, caption, engine::Color::white(), 30);
}

}  // namespace

engine::GameObject* MathWinFallbackPopup::Show(std::function<void()> onReturnMap,
                                               std::function<void()> onRestart) {
  engine::GameObject* root = engine::ui::CreateCanvas("MathWin_FallbackCanvas");
  // A high order puts the panel above canvases with a lower one, such as the lesson's own
  // interface.
  root->GetComponent<engine::ui::Canvas>()->SetSortingOrder(5000);
  auto* scaler = root->GetComponent<engine::ui::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  // Matching by height alone: a screen 1440 high scales the layout by 1440 / 1080, about 1.33,
  // whatever its width.
  scaler->SetMatchWidthOrHeight(1);

  // Made before the panel, so the panel is drawn over the dimming layer.
  engine::GameObject* bg = engine::ui::CreateUIObject("Bg", root);
  UILayout::Stretch(bg);
  bg->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.45f});

  engine::GameObject* panel = engine::ui::CreateUIObject("Panel", root);
  UILayout::Place(panel, {0.5f, 0.5f}, {760, 420}, {0, 0});
  panel->AddComponent<engine::ui::Image>()->SetColor({0.1f, 0.12f, 0.18f, 0.92f});

  engine::GameObject* title = engine::ui::CreateUIObject("Title", panel);
  UILayout::Place(title, {0.5f, 0.5f}, {680, 90}, {0, 110});
  Label(title, "胜利！", engine::Color::white(), 56);
  engine::GameObject* desc = engine::ui::CreateUIObject("Desc", panel);
  UILayout::Place(desc, {0.5f, 0.5f}, {680, 100}, {0, 30});
  Label(desc, "恭喜完成本节数学习题", {1, 1, 1, 0.92f}, 32);

  MakeButton(panel, "Btn-ReturnMap", -150, "返回地图", {0.24f, 0.58f, 0.27f, 1},
             std::move(onReturnMap));
  MakeButton(panel, "Btn-Restart", 150, "重玩本关", {0.25f, 0.44f, 0.88f, 1}, std::move(onRestart));
  return root;
}

void MathWinFallbackPopup::ReloadActiveScene() {
  // Copied into a string of its own, so the name does not depend on the scene that is about to be
  // replaced.
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  LessonNavigation::Open(scene);
}

}  // namespace MathGame::Core
