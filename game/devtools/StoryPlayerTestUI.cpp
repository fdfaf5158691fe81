/*
 * Builds the story test interface in code and connects it to the story player. CreateTestUI makes
 * the canvas, panel and toggle button once and keeps references to the parts that later calls
 * write to. A click on play checks the typed id, hands it to StoryPlayer and waits for the
 * callback, while the status line follows each stage. Messages go both to the bounded log view and
 * to the platform log. Before the interface exists the view and status calls do nothing, so
 * messages reach the platform log alone.
 */
#include "game/devtools/StoryPlayerTestUI.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/util/WallClock.h"
#include "game/stories/data/StoryLoader.h"
#include "game/stories/player/StoryPlayer.h"

namespace StoryPlayerModule {
namespace {

// Anchors are fractions of the parent, and zero offsets make the edges fall exactly on them. The
// test panel, from 0.02 to 0.4 across, takes 38% of the canvas width, about 730 of the 1920
// reference units.
void Place(engine::GameObject* obj, engine::Vector2 min, engine::Vector2 max) {
  auto* rt = engine::ui::RectOf(obj);
  rt->SetAnchorMin(min);
  rt->SetAnchorMax(max);
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
}

}  // namespace

void StoryPlayerTestUI::Start() {
  if (createUIOnStart) CreateTestUI();
}

void StoryPlayerTestUI::Update() {
  if (testCanvas && engine::Input::GetKeyDown(togglePanelKey)) ToggleTestPanel();
}

// The references are empty when the interface was never built, hence the checks.
void StoryPlayerTestUI::OnDestroy() {
  if (auto* b = playButton.Get()) b->onClick.RemoveAllListeners();
  if (auto* b = stopButton.Get()) b->onClick.RemoveAllListeners();
}

void StoryPlayerTestUI::CreateTestUI() {
  if (testCanvas) return;  // one interface per panel, whoever asks first
  engine::GameObject* canvasGo = engine::ui::CreateCanvas("StoryPlayerTestCanvas");
  canvasGo->transform()->SetParent(transform(), false);
  // A high order draws this canvas over those with a lower one, so the scene's own interface does
  // not cover it.
  canvasGo->GetComponent<engine::ui::Canvas>()->SetSortingOrder(1000);
  auto* scaler = canvasGo->GetComponent<engine::ui::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  testCanvas = canvasGo;

  engine::GameObject* panel = CreateUIObject("TestPanel", canvasGo);
  Place(panel, {0.02f, 0.02f}, {0.4f, 0.98f});
  panel->AddComponent<engine::ui::Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.8f});
  testPanelRoot = panel;
  BuildPanelChildren(panel);
  // The button hangs on the canvas and not on the panel; otherwise hiding the panel would hide the
  // only button that brings it back.
  togglePanelButton = CreateToggleButton(canvasGo);

  panel->SetActive(showTestPanelOnStart);
  // These two calls come after BuildPanelChildren because they write to logText and statusText,
  // which it sets. Hiding the panel beforehand does not matter, as the text is stored either way.
  LogMessage("StoryPlayer 测试界面已创建");
  UpdateStatus("准备就绪 - 点击播放测试剧情");
}

// Lays out the rows from top to bottom. Vertical anchors count from the lower edge, so the title
// sits at 0.9 to 0.95 and the log fills 0.05 to 0.45.
void StoryPlayerTestUI::BuildPanelChildren(engine::GameObject* panel) {
  using engine::FontStyle;
  using engine::TextAnchor;
  CreateText("标题", "StoryPlayer 测试面板", panel, {0.05f, 0.9f}, {0.95f, 0.95f}, 24,
             FontStyle::Bold, TextAnchor::MiddleCenter);
  CreateText("StoryIdLabel", "故事ID:", panel, {0.05f, 0.8f}, {0.3f, 0.85f}, 16, FontStyle::Normal,
             TextAnchor::MiddleLeft);

  engine::GameObject* inputGo = CreateUIObject("StoryIdInput", panel);
  Place(inputGo, {0.35f, 0.8f}, {0.95f, 0.85f});
  inputGo->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 1});
  auto* input = inputGo->AddComponent<engine::ui::InputField>();
  engine::ui::Text* inputText = CreateText("Text", "", inputGo, {0, 0}, {1, 1}, 14,
                                           FontStyle::Normal, TextAnchor::MiddleLeft);
  // Insets the typed text by 10 units on both sides; the upper offset is negative because it moves
  // the right edge inwards.
  engine::ui::RectOf(inputText->gameObject())->SetOffsetMin({10, 0});
  engine::ui::RectOf(inputText->gameObject())->SetOffsetMax({-10, 0});
  inputText->SetColor({0, 0, 0, 1});
  input->SetTextComponent(inputText);
  input->SetText(defaultStoryId);
  storyIdInput = input;

  // The button callbacks hold a Ref and not a bare `this`, so a click that arrives after the
  // component is destroyed does nothing.
  engine::Ref<StoryPlayerTestUI> self(this);
  playButton = CreateButton("播放剧情", panel, {0.05f, 0.7f}, {0.45f, 0.75f}, [self] {
    if (self) self->OnPlayClicked();
  });
  stopButton = CreateButton("停止播放", panel, {0.55f, 0.7f}, {0.95f, 0.75f}, [self] {
    if (self) self->OnStopClicked();
  });
  statusText = CreateText("StatusText", "状态：准备就绪", panel, {0.05f, 0.6f}, {0.95f, 0.65f}, 16,
                          FontStyle::Bold, TextAnchor::MiddleLeft);
  CreateText("LogLabel", "测试日志:", panel, {0.05f, 0.5f}, {0.95f, 0.55f}, 16, FontStyle::Bold,
             TextAnchor::MiddleLeft);

  engine::GameObject* scrollGo = CreateUIObject("LogScrollView", panel);
  Place(scrollGo, {0.05f, 0.05f}, {0.95f, 0.45f});
  scrollGo->AddComponent<engine::ui::Image>()->SetColor({0.05f, 0.05f, 0.05f, 0.9f});
  scrollGo->AddComponent<engine::ui::RectMask2D>();
  auto* scroll = scrollGo->AddComponent<engine::ui::ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);
  engine::GameObject* content = CreateUIObject("LogContent", scrollGo);
  auto* crt = engine::ui::RectOf(content);
  // The content spans the full width and hangs from the top edge with its pivot there, so added
  // height extends downwards. It starts at height 0; AppendToView sets the real height after each
  // message.
  crt->SetAnchorMin({0, 1});
  crt->SetAnchorMax({1, 1});
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, 0});
  scroll->SetContent(crt);
  logScrollRect = scroll;
  auto* log = content->AddComponent<engine::ui::Text>();
  log->SetFont(ResolveUIFont());
  log->SetFontSize(12);
  log->SetColor({1, 1, 1, 1});
  log->SetAlignment(engine::TextAnchor::UpperLeft);
  // Logged ids come from the input field, so markup in them is shown as plain characters.
  log->SetSupportRichText(false);
  log->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Wrap);
  log->SetVerticalOverflow(engine::ui::VerticalWrapMode::Overflow);
  logText = log;
}

// Pins a 36 by 36 button to the canvas's top left corner, 10 units in and 10 down; y is negative
// because it grows upwards.
engine::ui::Button* StoryPlayerTestUI::CreateToggleButton(engine::GameObject* parent) {
  engine::GameObject* obj = CreateUIObject("TestUI_Toggle", parent);
  auto* rt = engine::ui::RectOf(obj);
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta({36, 36});
  rt->SetAnchoredPosition({10, -10});
  auto* image = obj->AddComponent<engine::ui::Image>();
  image->SetColor({0.2f, 0.2f, 0.2f, 0.7f});
  auto* button = obj->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  button->SetTransition(engine::ui::Selectable::Transition::ColorTint);
  engine::ui::Text* label = CreateText("Label", "UI", obj, {0, 0}, {1, 1}, 16,
                                       engine::FontStyle::Bold, engine::TextAnchor::MiddleCenter);
  // The label covers the whole button, so it must not take pointer hits itself; they belong to the
  // image beneath it.
  label->SetRaycastTarget(false);
  engine::Ref<StoryPlayerTestUI> self(this);
  button->onClick.AddListener([self] {
    if (self) self->ToggleTestPanel();
  });
  return button;
}

engine::GameObject* StoryPlayerTestUI::CreateUIObject(std::string name, engine::GameObject* parent) {
  return engine::ui::CreateUIObject(std::move(name), parent);
}

// Text starts out white and wraps at the width of its box, while extra lines spill below it.
// Callers adjust the returned label afterwards, as the input field does with its black text.
engine::ui::Text* StoryPlayerTestUI::CreateText(std::string name, std::string text,
                                                engine::GameObject* parent,
                                                engine::Vector2 anchorMin,
                                                engine::Vector2 anchorMax, int fontSize,
                                                engine::FontStyle style,
                                                engine::TextAnchor alignment) {
  engine::GameObject* obj = CreateUIObject(std::move(name), parent);
  Place(obj, anchorMin, anchorMax);
  auto* label = obj->AddComponent<engine::ui::Text>();
  label->SetFont(ResolveUIFont());
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetFontStyle(style);
  label->SetAlignment(alignment);
  label->SetColor({1, 1, 1, 1});
  label->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Wrap);
  label->SetVerticalOverflow(engine::ui::VerticalWrapMode::Overflow);
  return label;
}

engine::ui::Button* StoryPlayerTestUI::CreateButton(std::string text, engine::GameObject* parent,
                                                    engine::Vector2 anchorMin,
                                                    engine::Vector2 anchorMax,
                                                    std::function<void()> onClick) {
  // The name is built from `text` before the label below moves the string away, so this order
  // matters.
  engine::GameObject* obj = CreateUIObject(text + "Button", parent);
  Place(obj, anchorMin, anchorMax);
  auto* image = obj->AddComponent<engine::ui::Image>();
  image->SetColor({0.2f, 0.6f, 1, 0.8f});
  auto* button = obj->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  engine::ui::Text* label = CreateText("Text", std::move(text), obj, {0, 0}, {1, 1}, 14,
                                       engine::FontStyle::Bold, engine::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  button->onClick.AddListener(std::move(onClick));
  return button;
}

// The first call fixes the choice. A later change to uiFont has no effect until
// cachedResolvedUIFont is emptied, and labels already made keep the font they were given.
std::string StoryPlayerTestUI::ResolveUIFont() {
  if (!cachedResolvedUIFont.empty()) return cachedResolvedUIFont;
  // The engine's built-in font always resolves (the drawing falls back per glyph).
  cachedResolvedUIFont = uiFont.empty() ? std::string(engine::ui::Text::kBuiltinFont) : uiFont;
  return cachedResolvedUIFont;
}

void StoryPlayerTestUI::LogMessage(std::string_view message) {
  AppendToView(message);
  engine::Log::Info("[StoryPlayerTestUI] " + std::string(message));
}

void StoryPlayerTestUI::LogError(std::string_view message) {
  AppendToView(message);
  engine::Log::Error("[StoryPlayerTestUI] " + std::string(message));
}

void StoryPlayerTestUI::AppendToView(std::string_view message) {
  if (auto* log = logText.Get()) {
    std::string text = log->text() + "[" + engine::WallClock::LocalTimeText() + "] " +
                       std::string(message) + "\n";
    // Lengths are in UTF-16 units, not bytes: a common Chinese character counts as 1 here but
    // takes 3 bytes in UTF-8.
    int length = engine::Strings::Utf16Length(text);
    // With 1990 units shown and a 30-unit line added, the length is 2020, so the text restarts at
    // unit 520 and keeps 1500. The cut ignores line ends, so the oldest line left may be partial.
    // Dropping 500 or more at once means the next cut is many messages away.
    if (length > kLogLimit) text = engine::Strings::Utf16Substring(text, length - kLogKeep, kLogKeep);
    log->SetText(std::move(text));
    if (auto* scroll = logScrollRect.Get()) {
      auto* content = engine::ui::RectOf(log->gameObject());
      // The order counts: the height must fit the new text and the layout must be rebuilt before
      // scrolling, or position 0, the bottom, would be worked out from the old size.
      content->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical,
                                         log->preferredHeight());
      engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
      scroll->SetVerticalNormalizedPosition(0);
    }
  }
}

void StoryPlayerTestUI::UpdateStatus(std::string_view message) {
  if (auto* status = statusText.Get()) status->SetText("状态：" + std::string(message));
}

// The id check runs first, so a rejected id never becomes part of a resource name. The text may be
// stored with or without the .json ending, and either is enough.
bool StoryPlayerTestUI::IsKnownStory(const std::string& storyId) {
  if (!StoryLoader::IsValidStoryId(storyId)) return false;
  const std::string name = "Stories/" + storyId;
  return engine::Resources::LoadText(name) || engine::Resources::LoadText(name + ".json");
}

void StoryPlayerTestUI::OnPlayClicked() {
  // Without a built interface there is no field, and the default id is used, so the developer
  // command also works then. An empty field is refused and leaves the status line unchanged.
  std::string id = storyIdInput ? storyIdInput->text() : defaultStoryId;
  if (id.empty()) {
    LogMessage("错误：请输入故事ID");
    return;
  }
  LogMessage("开始播放剧情：" + id);
  // Written before the checks and before Play, so that a later failure or finish overwrites it and
  // not the other way round.
  UpdateStatus("正在播放...");
  // Only ids of the story table reach the player; any other is a failure, not a finish.
  if (!IsKnownStory(id)) {
    LogError("错误：没有这个故事ID：" + id);
    UpdateStatus("播放失败");
    return;
  }
  engine::Ref<StoryPlayerTestUI> self(this);
  // The Ref lets the story outlive this panel: a finish that comes after its destruction is
  // ignored.
  StoryPlayer::Play(id, [self] {
    if (self) self->OnStoryFinished();
  });
}

// A manual stop sets its own status, and OnStoryFinished is not called from here, so the log tells
// the two endings apart.
void StoryPlayerTestUI::OnStopClicked() {
  LogMessage("手动停止剧情播放");
  StoryPlayer::Stop();
  UpdateStatus("已停止");
}

void StoryPlayerTestUI::OnStoryFinished() {
  LogMessage("剧情播放完成");
  UpdateStatus("播放完成");
}

void StoryPlayerTestUI::ToggleTestPanel() {
  engine::GameObject* panel = testPanelRoot.Get();
  if (!panel) return;
  // The old state is read before the switch because it decides both the new state and the message.
  bool wasVisible = panel->activeSelf();
  panel->SetActive(!wasVisible);
  LogMessage(wasVisible ? "已隐藏测试面板" : "已显示测试面板");
}

// True means only that the label was known; a play command whose story id is refused still returns
// true.
bool StoryPlayerTestUI::RunCommand(std::string_view label) {
  if (label == "创建测试UI") CreateTestUI();
  else if (label == "测试播放 sample_story") OnPlayClicked();
  else if (label == "停止播放") OnStopClicked();
  else return false;
  return true;
}

}  // namespace StoryPlayerModule
