#pragma once
// A story test panel built at run time over the scene: a story-id field,
// play and stop, a status line and a scrolling log, shown and hidden by a
// small "UI" button or by F1. Ids are checked against the story table first.
//
//   auto* ui = obj->AddComponent<StoryPlayerModule::StoryPlayerTestUI>();
//   ui->CreateTestUI();  ui->storyIdInput->SetText("sample_story");  ui->OnPlayClicked();
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/InputTypes.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class InputField;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine

namespace StoryPlayerModule {

class StoryPlayerTestUI : public engine::Behaviour<StoryPlayerTestUI> {
 public:
  static constexpr int kLogLimit = 2000;  // characters; past it the log keeps kLogKeep
  static constexpr int kLogKeep = 1500;

  // "测试配置"
  std::string defaultStoryId = "sample_story";
  bool createUIOnStart = true;
  bool showTestPanelOnStart = false;
  engine::KeyCode togglePanelKey = engine::KeyCode::F1;
  // "字体设置": a font name; empty picks the built-in font.
  std::string uiFont;

  engine::Ref<engine::GameObject> testCanvas, testPanelRoot;
  engine::Ref<engine::ui::InputField> storyIdInput;
  engine::Ref<engine::ui::Button> playButton, stopButton, togglePanelButton;
  engine::Ref<engine::ui::Text> statusText, logText;
  engine::Ref<engine::ui::ScrollRect> logScrollRect;
  std::string cachedResolvedUIFont;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CreateTestUI();
  void ToggleTestPanel();
  void OnPlayClicked();
  void OnStopClicked();
  void OnStoryFinished();
  void LogMessage(std::string_view message);
  // The same line in the view, to the platform log as an error.
  void LogError(std::string_view message);
  void UpdateStatus(std::string_view message);
  std::string ResolveUIFont();

  engine::GameObject* CreateUIObject(std::string name, engine::GameObject* parent);
  engine::ui::Text* CreateText(std::string name, std::string text, engine::GameObject* parent,
                               engine::Vector2 anchorMin, engine::Vector2 anchorMax, int fontSize,
                               engine::FontStyle style, engine::TextAnchor alignment);
  engine::ui::Button* CreateButton(std::string text, engine::GameObject* parent,
                                   engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                   std::function<void()> onClick);
  engine::ui::Button* CreateToggleButton(engine::GameObject* parent);

  // Developer commands by label ("创建测试UI", "测试播放 sample_story", "停止播放").
  bool RunCommand(std::string_view label);
  // A story id the story table holds.
  static bool IsKnownStory(const std::string& storyId);

 private:
  void BuildPanelChildren(engine::GameObject* panel);
  void AppendToView(std::string_view message);
};

}  // namespace StoryPlayerModule
