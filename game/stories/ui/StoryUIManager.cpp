/*
 * Builds the story player's whole interface in code and then serves as the handle for changing it.
 * The constructor copies the config and runs BuildUI, which creates the canvas, the backgrounds,
 * three character slots, the dialog panel and the buttons in that order, keeping references to the
 * parts. The later calls work through those references and skip the labels and images that are not
 * there. If a required part cannot be made, building logs an error and stops, leaving the
 * remaining references unset.
 */
#include "game/stories/ui/StoryUIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/ui/LessonFonts.h"

namespace StoryPlayerModule {
namespace {

constexpr int kUiLayer = 5;

// With the default arguments the rectangle fills its parent. Otherwise min and max are fractions
// of the parent and the offsets move the lower left and upper right corners from there, so
// negative values in offMax pull the edge inwards.
void Stretch(engine::ui::RectTransform* rt, engine::Vector2 min = {0, 0},
             engine::Vector2 max = {1, 1}, engine::Vector2 offMin = {0, 0},
             engine::Vector2 offMax = {0, 0}) {
  rt->SetAnchorMin(min);
  rt->SetAnchorMax(max);
  rt->SetOffsetMin(offMin);
  rt->SetOffsetMax(offMax);
}

}  // namespace

// The config is copied, so the caller's object need not outlive this call; null gives the default
// settings. BuildUI reads the config and the root, so both are set before it runs.
StoryUIManager::StoryUIManager(engine::GameObject* rootGo, const StoryUIConfig* uiConfig)
    : _uiConfig(uiConfig ? *uiConfig : StoryUIConfig{}), _rootGo(rootGo) {
  BuildUI();
}

// The font is picked on the first call and shared by every manager for the rest of the run.
const std::string& StoryUIManager::ResolveUIFont() {
  static const std::string font = MathGame::UI::LessonFonts::Pick();
  return font;
}

void StoryUIManager::BuildUI() {
  engine::GameObject* rootGo = _rootGo.Get();
  if (!rootGo) {
    engine::Log::Error("[StoryUIManager] _rootGo is null, cannot build UI");
    return;
  }
  engine::GameObject* canvasGo = engine::ui::CreateCanvas("StoryCanvas");
  // Passing false keeps the canvas's local placement instead of preserving its world position.
  canvasGo->transform()->SetParent(rootGo->transform(), false);
  canvasGo->SetLayer(kUiLayer);
  auto* scaler = canvasGo->GetComponent<engine::ui::CanvasScaler>();
  if (!scaler) {
    engine::Log::Error("[StoryUIManager] Failed to get CanvasScaler component");
    return;
  }
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Sizes and offsets below are in units of this 1920 by 1080 layout, which the scaler fits to the
  // real screen.
  scaler->SetReferenceResolution({1920, 1080});
  root_ = engine::ui::RectOf(canvasGo);
  canvas_ = canvasGo->GetComponent<engine::ui::Canvas>();
  if (!canvas_) {
    engine::Log::Error("[StoryUIManager] Failed to get Canvas component");
    return;
  }
  // Later siblings draw over earlier ones, so the order of creation is the layering: black at the
  // back, then the background, the characters, the dialog panel and the buttons.
  blackBg_ = CreateFullScreenImage("BlackBg", {0, 0, 0, 1});
  if (!blackBg_) {
    engine::Log::Error("[StoryUIManager] Failed to create BlackBg");
    return;
  }
  // Starts fully transparent, so the black layer shows until a background is set.
  background_ = CreateFullScreenImage("Background", {0, 0, 0, 0});
  if (!background_) {
    engine::Log::Error("[StoryUIManager] Failed to create BackgroundImage");
    return;
  }
  // Neither backdrop takes clicks; those are left to the click catcher.
  background_->SetRaycastTarget(false);
  blackBg_->SetRaycastTarget(false);
  engine::GameObject* chars = engine::ui::CreateUIObject("Characters", root_->transform());
  characters_ = engine::ui::RectOf(chars);
  Stretch(characters_.Get());
  // The anchors are fractions of the width: at 1920 units the slots are centred on 384, 960 and
  // 1536. Being 700 wide, neighbours overlap by 124 units.
  left_ = CreateCharacterView("LeftChar", 0.2f);
  center_ = CreateCharacterView("CenterChar", 0.5f);
  right_ = CreateCharacterView("RightChar", 0.8f);
  BuildDialogPanel();
  // CreateText returns null on failure, so both labels are checked before the buttons are added.
  if (!speaker_ || !dialog_) {
    engine::Log::Error("[StoryUIManager] Failed to create dialog text components");
    return;
  }
  BuildButtons();
}

engine::ui::Image* StoryUIManager::CreateFullScreenImage(const std::string& name,
                                                         engine::Color color) {
  engine::GameObject* obj = engine::ui::CreateUIObject(name, root_->transform());
  auto* image = obj->AddComponent<engine::ui::Image>();
  image->SetColor(color);
  Stretch(engine::ui::RectOf(obj));
  return image;
}

// Makes one standing place for a character, with a shadow image behind the picture. Both start
// invisible: the shadow through its colour, the picture through its group's alpha. The group sits
// on the picture alone, so fading it leaves the shadow as it is.
StoryUIManager::CharacterView StoryUIManager::CreateCharacterView(const std::string& name,
                                                                  float anchorX) {
  CharacterView view;
  engine::GameObject* slot = engine::ui::CreateUIObject(name, characters_->transform());
  auto* rt = engine::ui::RectOf(slot);
  // Both anchors are the same point on the bottom edge, so the size below is the slot's real size.
  // The bottom centre pivot makes it grow upwards from there.
  rt->SetAnchorMin({anchorX, 0});
  rt->SetAnchorMax({anchorX, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetSizeDelta({700, 900});
  rt->SetAnchoredPosition({0, 0});
  view.Root = rt;
  engine::GameObject* shadow = engine::ui::CreateUIObject("Shadow", slot);
  Stretch(engine::ui::RectOf(shadow));
  auto* shadowImage = shadow->AddComponent<engine::ui::Image>();
  shadowImage->SetColor({0, 0, 0, 0});
  shadowImage->SetRaycastTarget(false);
  view.Shadow = shadowImage;
  engine::GameObject* picture = engine::ui::CreateUIObject("Image", slot);
  Stretch(engine::ui::RectOf(picture));
  auto* image = picture->AddComponent<engine::ui::Image>();
  // The slot's proportions are fixed, so a picture of another shape is fitted inside instead of
  // stretched.
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  view.Image = image;
  auto* group = picture->AddComponent<engine::ui::CanvasGroup>();
  group->SetAlpha(0);
  group->SetBlocksRaycasts(false);
  view.Group = group;
  return view;
}

// Creates an empty white label that ignores clicks. On failure the half-made object is destroyed
// and null returned, so callers must check the result. The alignment is the integer value of a
// TextAnchor.
engine::ui::Text* StoryUIManager::CreateText(const std::string& name, engine::Transform* parent,
                                             int fontSize, bool bold, int alignment,
                                             engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                             engine::Vector2 offsetMin, engine::Vector2 offsetMax,
                                             float lineSpacing) {
  engine::GameObject* obj = engine::ui::CreateUIObject(name, parent);
  auto* text = obj->AddComponent<engine::ui::Text>();
  if (!text) {
    engine::Log::Error("[StoryUIManager] Failed to get Text component from " + name);
    engine::Destroy(obj);
    return nullptr;
  }
  // An empty name means no font was picked, and the component keeps its own.
  if (const std::string& font = ResolveUIFont(); !font.empty()) text->SetFont(font);
  text->SetFontSize(fontSize);
  text->SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
  text->SetAlignment(static_cast<engine::TextAnchor>(alignment));
  text->SetLineSpacing(lineSpacing);
  text->SetColor({1, 1, 1, 1});
  text->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Wrap);
  // Text that is too long runs past the bottom of its box instead of being cut off.
  text->SetVerticalOverflow(engine::ui::VerticalWrapMode::Overflow);
  text->SetRaycastTarget(false);
  text->SetText("");
  Stretch(engine::ui::RectOf(obj), anchorMin, anchorMax, offsetMin, offsetMax);
  return text;
}

void StoryUIManager::BuildDialogPanel() {
  engine::GameObject* panel = engine::ui::CreateUIObject("DialogPanel", root_->transform());
  auto* image = panel->AddComponent<engine::ui::Image>();
  image->SetColor({0, 0, 0, 0.6f});
  image->SetRaycastTarget(false);
  auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
  group->SetAlpha(1);
  group->SetBlocksRaycasts(false);
  dialogGroup_ = group;
  dialogPanel_ = panel;
  const float p = _uiConfig.GetDialogPadding();
  // The panel spans the full width and the configured fraction of the height from the bottom. It
  // is inset by the padding on the left, right and bottom, and by half of it at the top.
  Stretch(engine::ui::RectOf(panel), {0, 0}, {1, _uiConfig.GetDialogPanelHeight()}, {p, p},
          {-p, -p / 2});
  const int upperLeft = static_cast<int>(engine::TextAnchor::UpperLeft);
  // Anchored to the panel's top edge, the speaker's line runs from 5 to 60 units below it. The
  // dialog text starts at 80, which leaves a gap of 20 between them.
  speaker_ = CreateText("Speaker", panel->transform(), GetSpeakerFontSize(), true, upperLeft,
                        {0, 1}, {1, 1}, {20, -60}, {-20, -5}, 1);
  dialog_ = CreateText("Dialog", panel->transform(), GetDialogFontSize(), false, upperLeft, {0, 0},
                       {1, 1}, {20, 20}, {-20, -80}, _uiConfig.GetTypewriterLineSpacing());
}

// The catcher covers the whole screen, and its image is invisible but still takes clicks. The skip
// button is created after it and so lies on top; in the other order the catcher would swallow its
// clicks.
void StoryUIManager::BuildButtons() {
  engine::GameObject* catcher = engine::ui::CreateUIObject("ClickCatcher", root_->transform());
  Stretch(engine::ui::RectOf(catcher));
  auto* catcherImage = catcher->AddComponent<engine::ui::Image>();
  catcherImage->SetColor({0, 0, 0, 0});
  auto* catcherButton = catcher->AddComponent<engine::ui::Button>();
  // With no transition the catcher never tints its image, so pressing it shows nothing.
  catcherButton->SetTransition(engine::ui::Selectable::Transition::None);
  clickCatcher_ = catcherButton;

  engine::GameObject* skip = engine::ui::CreateUIObject("SkipButton", root_->transform());
  auto* rt = engine::ui::RectOf(skip);
  // Anchor and pivot are both the top right corner, so the position is a margin of 24 units from
  // each edge.
  rt->SetAnchorMin({1, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({1, 1});
  rt->SetSizeDelta({160, 60});
  rt->SetAnchoredPosition({-24, -24});
  auto* skipImage = skip->AddComponent<engine::ui::Image>();
  skipImage->SetColor({0, 0, 0, 0.5f});
  auto* skipButton = skip->AddComponent<engine::ui::Button>();
  skipButton->SetTransition(engine::ui::Selectable::Transition::ColorTint);
  skipButton_ = skipButton;
  engine::ui::Text* label =
      CreateText("Label", skip->transform(), GetSkipButtonFontSize(), true,
                 static_cast<int>(engine::TextAnchor::MiddleCenter), {0, 0}, {1, 1}, {0, 0},
                 {0, 0}, 1);
  if (label) label->SetText("跳过");
}

// A new sprite gets alpha 0 and stays unseen until something raises it, which leaves room for a
// fade. Null gives a solid black background.
void StoryUIManager::SetBackgroundSprite(std::shared_ptr<engine::Sprite> sprite) {
  engine::ui::Image* bg = background_.Get();
  if (!bg) return;
  // Must be read before the move below, which empties the pointer.
  const bool has = sprite != nullptr;
  bg->SetSprite(std::move(sprite));
  bg->SetColor(has ? engine::Color{1, 1, 1, 0} : engine::Color{0, 0, 0, 1});
}

void StoryUIManager::SetDialog(const std::string& speaker, const std::string& text) {
  if (auto* s = speaker_.Get()) s->SetText(speaker);
  if (auto* d = dialog_.Get()) d->SetText(text);
}

// Case does not matter, and any other word, even an empty one, gives the centre slot, so the
// result is never null. It points into this object and must not be kept longer than the manager.
StoryUIManager::CharacterView* StoryUIManager::GetCharacterViewByPosition(
    const std::string& position) {
  const std::string p = engine::Strings::ToLowerInvariant(position);
  if (p == "left") return &left_;
  if (p == "right") return &right_;
  return &center_;
}

// Null changes nothing. Only font sizes are applied to the existing labels; the panel's height,
// padding and line spacing stay as they were built.
void StoryUIManager::UpdateUIConfig(const StoryUIConfig* newConfig) {
  if (!newConfig) return;
  _uiConfig = *newConfig;
  if (auto* s = speaker_.Get()) s->SetFontSize(GetSpeakerFontSize());
  if (auto* d = dialog_.Get()) d->SetFontSize(GetDialogFontSize());
  if (auto* b = skipButton_.Get())
    if (auto* label = b->GetComponentInChildren<engine::ui::Text>(true))
      label->SetFontSize(GetSkipButtonFontSize());
}

}  // namespace StoryPlayerModule
