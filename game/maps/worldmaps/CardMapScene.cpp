// The scene "All Maps Common": a meadow behind a strip of world cards in a
// horizontal scroll view, arrows either side, the back and login buttons.
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Query.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/core/Engine.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/maps/hub/HubParts.h"
#include "game/maps/worldmaps/AllMapsCommonManager.h"
#include "game/maps/worldmaps/LevelCardController.h"
#include "game/maps/worldmaps/LevelMapController.h"
#include "game/maps/worldmaps/MapArrow.h"
#include "game/maps/worldmaps/WorldMapScenes.h"

namespace game::maps {
namespace {

using engine::GameObject;
namespace ui = engine::ui;

// Builds the card map scene in code and registers the template its cards are made from.
// RegisterWorldMapTemplates stores a factory under the key that BuildStrip hands to the strip's
// controller, so it has to run before the strip asks for a card. BuildCardMapScene lays out two
// cameras, the world-space interface, the loading door and the canvas, and creates the screen
// component last, so that the objects it may look up exist when it wakes.
constexpr float kInterfaceY = 100;  // where the interface camera looks

// Both anchors get the same point, so the size delta is the real size and `at` runs from that
// point on the parent to the object's centre. With anchor {0, 1} and at {80, -80}, a 110 square is
// centred 80 right of and 80 below the top left corner, which leaves a margin of 25.
ui::RectTransform* Place(GameObject* obj, engine::Vector2 anchor, engine::Vector2 size,
                         engine::Vector2 at) {
  ui::RectTransform* rect = ui::RectOf(obj);
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return rect;
}

// The caller decides on raycasts because a decorative picture that took them would be hit instead
// of the control it lies on.
ui::Image* Picture(GameObject* obj, const char* sprite, bool raycast) {
  auto* image = obj->AddComponent<ui::Image>();
  image->SetSprite(engine::Sprite::Load(sprite));
  image->SetRaycastTarget(raycast);
  return image;
}

// Sets no string: the caller passes the returned text to a card controller or a TranslatedLabel.
// Raycasts are off so that a tap on the words reaches the picture behind them.
ui::Text* Caption(GameObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 size,
                  engine::Vector2 at, int fontSize, engine::Color color) {
  GameObject* obj = ui::CreateUIObject(name, parent);
  Place(obj, anchor, size, at);
  auto* text = obj->AddComponent<ui::Text>();
  text->SetFontSize(fontSize);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(color);
  text->SetRaycastTarget(false);
  return text;
}

// Four cards share the view, so a step of four shows the next ones whole.
constexpr float kCardWidth = 210, kCardHeight = 300, kCardGap = 24;
// Four cards take 840 and five gaps of 24 add 120, giving 960: three gaps between the cards and
// one at each end. The end gaps are the row's padding in BuildStrip, so the two must change
// together.
constexpr float kViewWidth = 4 * kCardWidth + 5 * kCardGap;

// Returns a card without a parent, its text still unset; the controller's three UI fields point at
// the children so that the card can be filled through them.
GameObject* BuildCard() {
  GameObject* card = ui::CreateUIObject("LevelCard");
  ui::RectOf(card)->SetSizeDelta({kCardWidth, kCardHeight});
  Picture(card, "WorldMaps/card", true);
  auto* controller = card->AddComponent<LevelCardController>();
  GameObject* picture = ui::CreateUIObject("Picture", card);
  Place(picture, {0.5f, 1}, {166, 144}, {0, -94});
  controller->levelImageUI = Picture(picture, "WorldMaps/picture", false);
  ui::Text* title = Caption(card, "Title", {0.5f, 0}, {190, 64}, {0, 52}, 28,
                            {0.3f, 0.2f, 0.55f, 1});
  // Long titles wrap onto a second line and shrink a little if they must.
  title->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
  title->SetResizeTextForBestFit(true);
  title->SetResizeTextMinSize(18);
  title->SetResizeTextMaxSize(28);
  controller->titleTextUI = title;
  // Created after the picture so that it draws over it: the badge covers 92 to 152 units above the
  // card's bottom edge and the picture ends at 134, an overlap of 18.
  GameObject* badge = ui::CreateUIObject("Badge", card);
  Place(badge, {0.5f, 0}, {60, 60}, {0, 122});
  Picture(badge, "WorldMaps/badge", false);
  controller->levelTextUI = Caption(badge, "Level", {0.5f, 0.5f}, {60, 60}, {0, 0}, 28,
                                    engine::Color::white());
  return card;
}

// The sign of x picks the side: 90 anchors to the left edge and -90 to the right, so the offset
// points inward. On a 1280-wide canvas the left arrow covers 30 to 150, just clear of the 960-wide
// strip that starts at 160.
GameObject* Arrow(GameObject* canvas, const char* name, const char* sprite, float x) {
  GameObject* arrow = ui::CreateUIObject(name, canvas);
  Place(arrow, {x > 0 ? 0.f : 1.f, 0.5f}, {120, 120}, {x, -40});
  Picture(arrow, sprite, true);
  arrow->AddComponent<ui::Button>();
  return arrow;
}

void BuildStrip(GameObject* canvas) {
  GameObject* view = ui::CreateUIObject("Scroll View", canvas);
  Place(view, {0.5f, 0.5f}, {kViewWidth, kCardHeight + 20}, {0, -40});
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  auto* backdrop = view->AddComponent<ui::Image>();
  backdrop->SetColor({1, 1, 1, 0});  // catches drags between the cards
  GameObject* viewport = ui::CreateUIObject("Viewport", view);
  ui::RectTransform* port = ui::RectOf(viewport);
  // Stretched anchors with a zero size delta keep the viewport exactly as large as the scroll
  // view.
  port->SetAnchorMin({0, 0});
  port->SetAnchorMax({1, 1});
  port->SetSizeDelta({0, 0});
  viewport->AddComponent<ui::RectMask2D>();
  GameObject* content = ui::CreateUIObject("Levels Content", viewport);
  ui::RectTransform* rect = ui::RectOf(content);
  // Pinned by its left edge, so added width grows to the right and scroll position 0 shows the
  // first card.
  rect->SetAnchorMin({0, 0.5f});
  rect->SetAnchorMax({0, 0.5f});
  rect->SetPivot({0, 0.5f});
  rect->SetSizeDelta({0, kCardHeight + 10});
  auto* row = content->AddComponent<ui::HorizontalLayoutGroup>();
  row->SetSpacing(kCardGap);
  row->SetPadding({static_cast<int>(kCardGap), static_cast<int>(kCardGap), 5, 5});
  // A strip shorter than the view stands in its middle.
  row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // The fitter takes the larger of minimum and preferred width. One card prefers 210 + 48 = 258,
  // so the content stays at 960 and has nothing to scroll; five prefer 1050 + 96 + 48 = 1194,
  // which leaves 234.
  content->AddComponent<ui::LayoutElement>()->SetMinWidth(kViewWidth);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  // The row only positions the cards; they keep the 210 by 300 set in BuildCard.
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  content->AddComponent<ui::ContentSizeFitter>()->SetHorizontalFit(
      ui::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetViewport(port);
  scroll->SetContent(rect);

  auto* strip = view->AddComponent<LevelMapController>();
  strip->cardTemplate = kLevelCardTemplate;
  strip->scrollRect = scroll;
  // Each arrow is linked both ways: the strip holds its button, and its MapArrow holds the strip
  // and the direction.
  for (bool right : {false, true}) {
    GameObject* arrow = right ? Arrow(canvas, "RightArrow", "WorldMaps/arrow_right", -90)
                              : Arrow(canvas, "LeftArrow", "WorldMaps/arrow_left", 90);
    (right ? strip->rightArrowBtn : strip->leftArrowBtn) = arrow->GetComponent<ui::Button>();
    auto* mark = arrow->AddComponent<MapArrow>();
    mark->mapController = strip;
    mark->isRightArrow = right;
  }
}

GameObject* BuildCanvas() {
  GameObject* canvas = ui::CreateCanvas("Canvas");
  auto* scaler = canvas->GetComponent<ui::CanvasScaler>();
  scaler->SetUiScaleMode(ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetScreenMatchMode(ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  // Matching height alone makes a unit 1.5 pixels on a screen 1080 high, whatever its width; a
  // wider screen only gains room at the sides.
  scaler->SetMatchWidthOrHeight(1);
  // The event system outlives scene loads, so a later visit finds the first one, even if inactive,
  // and adds no second.
  if (!engine::Query::FirstComponent<ui::EventSystem>(engine::Query::Inactive::Include)) {
    GameObject* events = GameObject::Create("EventSystem");
    events->AddComponent<ui::EventSystem>();
    engine::DontDestroyOnLoad(events);
  }
  GameObject* back = ui::CreateUIObject("ButtonBackToMenu", canvas);
  Place(back, {0, 1}, {110, 110}, {80, -80});
  Picture(back, "WorldMaps/back", true);
  GameObject* banner = ui::CreateUIObject("Banner", canvas);
  Place(banner, {0.5f, 1}, {520, 100}, {0, -75});
  Picture(banner, "WorldMaps/banner", false);
  frame::TranslatedLabel::Put(
      Caption(banner, "Title", {0.5f, 0.5f}, {500, 90}, {0, 0}, 50, engine::Color::white())
          ->gameObject(),
      "选择世界");
  BuildStrip(canvas);
  return canvas;
}

// World-space buttons the screen resolves through the interface camera.
void BuildInterface(GameObject* root) {
  // Children inherit the 100-unit lift: the login button ends up at world (7.2, 104.2), out of the
  // main camera's view.
  GameObject* gui = GameObject::Create("_GUI", root->transform());
  gui->transform()->SetLocalPosition({0, kInterfaceY, 0});
  GameObject* holder = GameObject::Create("INTERFACE HOLDER", gui->transform());
  GameObject* login = GameObject::Create("FB Login", holder->transform());
  login->transform()->SetLocalPosition({7.2f, 4.2f, 0});
  auto* renderer = login->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = engine::Sprite::Load("WorldMaps/login");
  renderer->sortingOrder = 20;
  // The collider is what a tap on this sprite can hit, since it is not part of the canvas.
  login->AddComponent<engine::BoxCollider2D>()->SetSize({2.4f, 0.9f});
  frame::TranslatedLabel::Follow(
    hub::Label("Caption", login, {0, 0.02f, 0}, "Log in", 0.3f, 21),
      &frame::LanguageManager::LogIn);
}

}  // namespace

void RegisterWorldMapTemplates() {
  engine::Templates::Register(kLevelCardTemplate, [] { return BuildCard(); });
}

void BuildCardMapScene(engine::Scene&) {
  frame::CreateSceneCamera("Main Camera");
  // Left untagged so that the main camera lookup keeps finding "Main Camera".
  auto* guiCamera = frame::CreateSceneCamera("GUICamera", "Untagged");
  guiCamera->transform()->SetPosition({0, kInterfaceY, -10});
  guiCamera->GetComponent<engine::Camera>()->SetDepth(1);
  // Drawn after the main camera at depth 1, it clears depth only; clearing colour too would wipe
  // out the meadow.
  guiCamera->GetComponent<engine::Camera>()->SetClearFlags(engine::CameraClearFlags::Depth);
  auto* backdrop = GameObject::Create("Backdrop");
  auto* sky = backdrop->AddComponent<engine::SpriteRenderer>();
  sky->sprite = engine::Sprite::Load("WorldMaps/sky");
  sky->sortingOrder = -10;
  auto* left = GameObject::Create("Levo");
  left->transform()->SetPosition({-10, 0, 0});
  auto* right = GameObject::Create("Desno");
  right->transform()->SetPosition({10, 0, 0});
  auto* root = GameObject::Create("GUI Root");
  BuildInterface(root);
  // The door's walls sit at "LOADING HOLDER NEW/Loading Animation Vrata", beside "_GUI".
  frame::CreateLoadingDoor(root->transform())->SetName("LOADING HOLDER NEW");
  BuildCanvas();
  // Inactive while its markers are set: it wakes with them in place.
  auto* obj = GameObject::Create("AllMapsCommon");
  obj->SetActive(false);
  auto* screen = obj->AddComponent<AllMapsCommonManager>();
  screen->levo = left;
  screen->desno = right;
  obj->SetActive(true);
}


}  // namespace game::maps
