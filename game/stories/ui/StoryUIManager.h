/*
 * Declares the object that holds one story screen together: a handle to each of its parts and the
 * settings that size its labels. The private Build and Create methods are the construction side,
 * while the public side splits into setters for routine changes and accessors for callers that
 * need a part itself. Both sides meet in the same set of member handles, so a part replaced there
 * is what the next accessor call returns. The font size getters read the settings member instead
 * of the labels.
 */
#pragma once
// The story screen, built in code under the player's object on a 1920 x 1080
// reference canvas: backdrop, background, three character slots, the dialog
// panel with speaker and text, a full-screen click catcher and the skip button.
//
//   StoryUIManager ui(playerObject, &story.uiConfig);
//   ui.SetBackgroundSprite(engine::Sprite::Load("Stories/Pictures/forest"));
//   ui.SetDialog("小兔", "你好！");
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/stories/data/StoryData.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace StoryPlayerModule {

class StoryUIManager {
 public:
  // The handles of one character slot, grouped so that the three slots have the same shape and one
  // function can produce any of them. A default-made view holds four default Refs until it is
  // assigned.
  struct CharacterView {
    engine::Ref<engine::ui::RectTransform> Root;
    engine::Ref<engine::ui::Image> Shadow;
    engine::Ref<engine::ui::Image> Image;
    engine::Ref<engine::ui::CanvasGroup> Group;
  };

  StoryUIManager(engine::GameObject* rootGo, const StoryUIConfig* uiConfig);

  // This accessor and the pointer-returning ones below ask the Ref again on each call and give out
  // a raw pointer, so the caller gets no ownership through it.
  engine::ui::Canvas* Canvas() const { return canvas_.Get(); }
  engine::ui::RectTransform* Root() const { return root_.Get(); }
  engine::ui::Image* BlackBg() const { return blackBg_.Get(); }
  engine::ui::Image* BackgroundImage() const { return background_.Get(); }
  engine::ui::RectTransform* CharactersLayer() const { return characters_.Get(); }
  // The slots come back as references to members: a change made through one changes the manager's
  // own slot, and the reference must not be kept longer than the manager.
  CharacterView& LeftCharacter() { return left_; }
  CharacterView& CenterCharacter() { return center_; }
  CharacterView& RightCharacter() { return right_; }
  engine::ui::Button* ClickCatcher() const { return clickCatcher_.Get(); }
  engine::ui::Button* SkipButton() const { return skipButton_.Get(); }
  engine::GameObject* DialogPanel() const { return dialogPanel_.Get(); }
  engine::ui::Text* SpeakerText() const { return speaker_.Get(); }
  engine::ui::Text* DialogText() const { return dialog_.Get(); }
  engine::ui::CanvasGroup* DialogGroup() const { return dialogGroup_.Get(); }

  void SetBackgroundSprite(std::shared_ptr<engine::Sprite> sprite);
  void SetDialog(const std::string& speaker, const std::string& text);
  CharacterView* GetCharacterViewByPosition(const std::string& position);
  void UpdateUIConfig(const StoryUIConfig* newConfig);
  // The three sizes come from the settings member, so they can be asked for without touching a
  // Text object.
  int GetSpeakerFontSize() const { return _uiConfig.GetSpeakerFontSize(); }
  int GetDialogFontSize() const { return _uiConfig.GetDialogFontSize(); }
  int GetSkipButtonFontSize() const { return _uiConfig.GetSkipButtonFontSize(); }

  // The font of every story label, found once per run.
  static const std::string& ResolveUIFont();

 private:
  void BuildUI();
  engine::ui::Image* CreateFullScreenImage(const std::string& name, engine::Color color);
  CharacterView CreateCharacterView(const std::string& name, float anchorX);
  engine::ui::Text* CreateText(const std::string& name, engine::Transform* parent, int fontSize,
                               bool bold, int alignment, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, engine::Vector2 offsetMin,
                               engine::Vector2 offsetMax, float lineSpacing);
  void BuildDialogPanel();
  void BuildButtons();

  // Held by value although the constructor and UpdateUIConfig take pointers, so the size getters
  // never follow a caller's pointer.
  StoryUIConfig _uiConfig;
  engine::Ref<engine::GameObject> _rootGo;
  engine::Ref<engine::ui::Canvas> canvas_;
  engine::Ref<engine::ui::RectTransform> root_;
  engine::Ref<engine::ui::Image> blackBg_, background_;
  engine::Ref<engine::ui::RectTransform> characters_;
  CharacterView left_, center_, right_;
  engine::Ref<engine::ui::Button> clickCatcher_, skipButton_;
  engine::Ref<engine::GameObject> dialogPanel_;
  engine::Ref<engine::ui::Text> speaker_, dialog_;
  engine::Ref<engine::ui::CanvasGroup> dialogGroup_;
};

}  // namespace StoryPlayerModule
