/*
 * Builds the lesson's result popup in code as a tree of world sprites, with a win holder, a lose
 * holder and a win effect under one root. Small helpers place each picture relative to its parent
 * and give it a drawing order above a common base, and both holders share the same panel and
 * button layout. Stars and sparkles are created switched off. The popup component is added after
 * all the parts, since it looks them up by name when it wakes; the object names are therefore part
 * of its contract.
 */
#include "game/lessons/ui/WinLosePopUpScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/ui/SceneParts.h"
#include "game/lessons/ui/WinLosePopUp.h"

namespace MathGame::UI {
namespace {

using engine::GameObject;

constexpr int kOrder = 4000;  // above the board, below the door

// The position is local to the parent and the order is added to kOrder, so order 3 draws at 4003.
GameObject* Sprite(const std::string& name, GameObject* parent, const char* picture,
                   engine::Vector2 at, int order, bool active = true) {
  GameObject* obj = GameObject::Create(name, parent->transform());
  obj->transform()->SetLocalPosition({at.x, at.y, 0});
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load(std::string("MathGame/WinLose/") + picture);
  r->sortingOrder = kOrder + order;
  obj->SetActive(active);
  return obj;
}

// Panel centre, star row and button row in the holder's units.
constexpr float kPanelY = -1.5f;
// Comes to -0.3, and the button row below to -4.5.
constexpr float kStarsY = kPanelY + 1.2f;
constexpr float kButtonsY = kPanelY - 3.0f;
constexpr float kButtonGap = 3.2f;

// The ribbon across the panel's top edge says how it went.
constexpr float kRibbonY = kPanelY + 4.15f;

// The label hangs under the panel, not the holder, so the panel's own offset is taken off again:
// 2.65 - (-1.5) gives a local y of 4.15.
void AddRibbonText(GameObject* panel, const char* phrase) {
  GameObject* label = game::frame::Label("Ribbon Text", panel, {0, kRibbonY - kPanelY, 0}, phrase,
                                         0.8f, kOrder + 2);
  label->GetComponent<engine::TextMesh>()->color = engine::Color::white();
}

void AddButtons(GameObject* holder, const char* map, const char* restart, const char* third,
                const char* thirdPicture) {
  Sprite(map, holder, "button_map", {-kButtonGap, kButtonsY}, 3);
  Sprite(restart, holder, "button_restart", {0, kButtonsY}, 3);
  Sprite(third, holder, thirdPicture, {kButtonGap, kButtonsY}, 3);
}

void AddStars(GameObject* holder) {
  for (int i = 1; i <= 3; ++i) {
    // Slots 1, 2 and 3 land at x -3, 0 and 3.
    const float x = (i - 2) * 3.0f;
    const float y = kStarsY + (i == 2 ? 0.4f : 0);  // the middle star stands a little higher
    Sprite("Star Slot " + std::to_string(i), holder, "star_slot", {x, y}, 1);
    GameObject* star = Sprite("Stars Polja " + std::to_string(i), holder, "star", {x, y}, 3, false);
    // The sparkle is a child of its star, so it shows only when both are active. Its order puts it
    // over the slot but behind the star.
    Sprite("Star Vatromet", star, "sparkle", {0, 0}, 2, false);
  }
}

}  // namespace

GameObject* WinLosePopUpScene::Create() {
  GameObject* root = GameObject::Create("WinLosePopUp");
  GameObject* win = GameObject::Create("Popup WIN HOLDER", root->transform());
  AddRibbonText(Sprite("Panel", win, "panel", {0, kPanelY}, 0), "Well done!");
  AddStars(win);
  AddButtons(win, "Button Mapa_Win", "Button Restart_Win", "Button Next_Win", "button_next");

  GameObject* lose = GameObject::Create("Popup LOSE HOLDER", root->transform());
  AddRibbonText(Sprite("Panel", lose, "panel_lose", {0, kPanelY}, 0), "Try again!");
  AddButtons(lose, "Button Mapa_Failed", "Button Restart_Failed", "Button Home_Failed",
             "button_home");

  GameObject* effect = GameObject::Create("Level Finish Win Effect", root->transform());
  // The highest order in the popup, so the confetti falls in front of panels, stars and buttons.
  Sprite("Efekti PAMFLETI", effect, "confetti", {0, 6.5f}, 5);

  root->AddComponent<WinLosePopUp>();
  return root;
}

}  // namespace MathGame::UI
