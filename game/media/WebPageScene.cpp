// The web-page scene: a toolbar of four buttons over the top of the screen
// and the view below it.
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIObject.h"
#include "engine/web/WebView.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/media/MediaControls.h"
#include "game/media/MediaScenes.h"
#include "game/media/WebViewController.h"

namespace game::media {
namespace {

// Past the runner levels and the side games.
constexpr int kWebViewIndex = 50;
constexpr float kToolbarBottom = 0.88f;

}  // namespace

void BuildWebViewScene(engine::Scene&) {
  frame::CreateSceneCamera("Main Camera");
  engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  auto* canvas = engine::ui::CreateCanvas("Canvas");
  MediaControls::Bar("Background", canvas, 0, 1, {0.98f, 0.94f, 0.82f, 1});
  auto* bar = MediaControls::Bar("Toolbar", canvas, kToolbarBottom, 1, {0.35f, 0.62f, 0.3f, 1});
  MediaControls::LabelButton("BtnBack", bar, "<", 0.01f, 0.09f);
  MediaControls::LabelButton("BtnForward", bar, ">", 0.10f, 0.18f);
  MediaControls::LabelButton("BtnReload", bar, "↻", 0.19f, 0.27f);
  MediaControls::LabelButton("BtnClose", bar, "✕", 0.91f, 0.99f);
  auto* area = MediaControls::Bar("WebArea", canvas, 0, kToolbarBottom, {1, 1, 1, 1});
  auto* obj = engine::GameObject::Create("WebView");
  obj->SetActive(false);  // wakes with its view and area in place
  obj->AddComponent<engine::WebView>();
  auto* screen = obj->AddComponent<WebViewController>();
  screen->webViewReferenceRectTransform = engine::ui::RectOf(area);
  obj->SetActive(true);
}

void RegisterWebViewScene() {
  if (!engine::SceneManager::IsRegistered(WebViewController::kSceneName))
    engine::SceneManager::Register(std::string(WebViewController::kSceneName), kWebViewIndex,
                                   BuildWebViewScene);
}

}  // namespace game::media
