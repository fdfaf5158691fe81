/*
 * Builds three developer scenes in code and registers them with the scene manager, all behind the
 * developer mode setting. Loading a registered scene runs its builder, which checks the setting
 * again before it creates anything. The two panel builders share one path: canvas and title, panel
 * component, buttons put into the panel's slots, then the console. The story builder creates a
 * single object with a setup component and leaves the rest to it.
 */
#include "game/devtools/DevToolsScenes.h"

#include <string>
#include <vector>

#include "engine/console/LogConsole.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/devtools/Auth_Test.h"
#include "game/devtools/DebugConsoleTapActivator.h"
#include "game/devtools/DevPanelText.h"
#include "game/devtools/Quiz_Test.h"
#include "game/devtools/StoryPlayerSceneSetup.h"

namespace game::devtools {
namespace {

// Register counts up from here in call order, giving 90, 91 and 92; a scene inserted in the middle
// shifts the later ones.
constexpr int kFirstBuildIndex = 90;

// Reads the setting on every call, so a builder called without going through Register is still
// refused.
bool Allowed(std::string_view scene) {
  if (DevPanelText::DeveloperMode()) return true;
  engine::Log::Error("[DevTools] " + std::string(scene) + " 仅在开发者模式下可用 (developerMode)");
  return false;
}

// The console shows the panel's log beside its buttons.
void ShowConsole() {
  // The launch hook in Register calls Install too; here the call is needed for the console
  // reference it returns.
  engine::LogConsole& console = engine::LogConsole::Install();
  console.gameObject()->SetActive(true);
  if (engine::GameObject* canvas = console.canvasRoot()) canvas->SetActive(true);
}

engine::GameObject* PanelCanvas(std::string_view title) {
  engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  // The name is part of the path by which the tests reach a button, such as "Canvas/登出Button".
  engine::GameObject* canvas = engine::ui::CreateCanvas("Canvas");
  auto* scaler = canvas->GetComponent<engine::ui::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // The sizes and positions used here are units of a 1920 by 1080 layout, which the scaler fits to
  // the real screen.
  scaler->SetReferenceResolution({1920, 1080});
  engine::GameObject* background = engine::ui::CreateUIObject("Background", canvas);
  auto* rt = engine::ui::RectOf(background);
  // Anchors in opposite corners with zero offsets make the background fill the canvas at any size.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
  background->AddComponent<engine::ui::Image>()->SetColor({0.16f, 0.2f, 0.26f, 1});

  engine::GameObject* header = engine::ui::CreateUIObject("Title", canvas);
  auto* hr = engine::ui::RectOf(header);
  // At the reference height the title ends 108 units below the top edge, clear of the first button
  // row at 140.
  hr->SetAnchorMin({0.02f, 0.9f});
  hr->SetAnchorMax({0.98f, 0.98f});
  hr->SetOffsetMin({0, 0});
  hr->SetOffsetMax({0, 0});
  auto* text = header->AddComponent<engine::ui::Text>();
  text->SetText(std::string(title));
  text->SetFontSize(40);
  text->SetColor({1, 1, 1, 1});
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  return canvas;
}

// Buttons in two columns down the left of the screen.
engine::ui::Button* PanelButton(engine::GameObject* canvas, const std::string& label, int index) {
  engine::GameObject* obj = engine::ui::CreateUIObject(label + "Button", canvas);
  auto* rt = engine::ui::RectOf(obj);
  // Anchors and pivot are all the top left corner, so the position is that of the button's own top
  // left corner, with y negative downwards.
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta({380, 84});
  // The remainder picks the column and the quotient the row. Steps of 410 and 104 leave gaps of 30
  // and 20 around a 380 by 84 button; index 3 lands at (450, -244).
  rt->SetAnchoredPosition({40.0f + 410.0f * static_cast<float>(index % 2),
                           -140.0f - 104.0f * static_cast<float>(index / 2)});
  obj->AddComponent<engine::ui::Image>()->SetColor({0.2f, 0.6f, 1, 0.9f});
  auto* button = obj->AddComponent<engine::ui::Button>();
  engine::GameObject* labelObj = engine::ui::CreateUIObject("Text", obj);
  auto* lr = engine::ui::RectOf(labelObj);
  lr->SetAnchorMin({0, 0});
  lr->SetAnchorMax({1, 1});
  lr->SetOffsetMin({8, 0});
  lr->SetOffsetMax({-8, 0});
  auto* text = labelObj->AddComponent<engine::ui::Text>();
  text->SetText(label);
  text->SetFontSize(28);
  text->SetColor({1, 1, 1, 1});
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The label covers the button, so it must not take the pointer hits meant for the button beneath
  // it.
  text->SetRaycastTarget(false);
  return button;
}

}  // namespace

void BuildAuthTestScene() {
  if (!Allowed(kAuthTestScene)) return;
  engine::GameObject* canvas = PanelCanvas("Auth_Test 网关接口测试");
  auto* panel = engine::GameObject::Create("Auth_Test")->AddComponent<Auth_Test>();
  // Slots and labels are paired by position, so both arrays and the loop count have to change
  // together.
  engine::Ref<engine::ui::Button>* slots[] = {
      &panel->testRegisterDeviceBtn, &panel->testLoginDeviceBtn, &panel->testLoginPhoneBtn,
      &panel->testRefreshTokenBtn,   &panel->testGetProfileBtn,  &panel->testLogoutBtn,
      &panel->testAllBtn,
  };
  const char* labels[] = {"设备注册", "设备登录", "手机登录", "刷新Token",
                          "获取用户资料", "登出", "完整流程测试"};
  for (int i = 0; i < 7; ++i) *slots[i] = PanelButton(canvas, labels[i], i);
  ShowConsole();
}

void BuildQuizTestScene() {
  if (!Allowed(kQuizTestScene)) return;
  engine::GameObject* canvas = PanelCanvas("Quiz_Test 答题接口测试");
  auto* panel = engine::GameObject::Create("Quiz_Test")->AddComponent<Quiz_Test>();
  // These must be filled before Quiz_Test::Start runs, because Start adds no listener for an empty
  // slot and reports it as unbound.
  engine::Ref<engine::ui::Button>* slots[] = {
      &panel->testGetQuestionsBtn, &panel->testSubmitAnswerBtn, &panel->testSubmitResultBtn,
      &panel->testGetHistoryBtn, &panel->testAllInterfacesBtn,
  };
  const char* labels[] = {"获取题目列表", "提交答案", "批量提交结果", "获取答题历史",
                          "完整流程测试"};
  for (int i = 0; i < 5; ++i) *slots[i] = PanelButton(canvas, labels[i], i);
  ShowConsole();
}

void BuildStoryPlayerTestScene() {
  if (!Allowed(kStoryPlayerTestScene)) return;
  engine::GameObject::Create("StoryPlayerSceneSetup")
      ->AddComponent<StoryPlayerModule::StoryPlayerSceneSetup>();
}

void Register() {
  if (!DevPanelText::DeveloperMode()) return;
  int index = kFirstBuildIndex;
  engine::SceneManager::Register(std::string(kAuthTestScene), index++,
                                 [](engine::Scene&) { BuildAuthTestScene(); });
  engine::SceneManager::Register(std::string(kQuizTestScene), index++,
                                 [](engine::Scene&) { BuildQuizTestScene(); });
  engine::SceneManager::Register(std::string(kStoryPlayerTestScene), index++,
                                 [](engine::Scene&) { BuildStoryPlayerTestScene(); });
  // Register only queues this work; it runs at the launch point after the first scene.
  engine::Engine::Current().AddLaunchHook(engine::LaunchPoint::AfterFirstScene, [] {
    engine::LogConsole::Install();
    DebugConsoleTapActivator::InitOnLoad();
  });
}

}  // namespace game::devtools
