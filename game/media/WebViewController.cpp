/*
 * Runs one web page as a game scene. Awake finds the view and wires the buttons; Start then frames
 * the view, applies the look and the address check, subscribes to the view's events and only then
 * loads an address, so the first page is already checked and listened to. From there control comes
 * from two sides: the view's events, handled here and then passed on through this class's own
 * events, and Update, which polls the back key and the page history. Leaving picks a scene from
 * the router, with two fallbacks behind it.
 */
#include "game/media/WebViewController.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/routing/RouterManager.h"
#include "game/media/OfflinePage.h"
#include "game/media/WebAddressPolicy.h"

namespace game::media {
namespace {

using engine::Log;
constexpr const char* kTag = "WebViewController: ";
constexpr const char* kRouteTag = "[WebViewController] ";

std::string ForLog(const std::string& url) { return engine::WebView::ForLog(url); }

}  // namespace

// Guard for the operations that need a view. `what` completes the logged sentence, so
// Require("加载URL") logs "WebView未初始化，无法加载URL"; on false the caller must return before touching
// webView.
bool WebViewController::Require(const char* what) {
  if (webView) return true;
  Log::Error(std::string(kTag) + "WebView未初始化，无法" + what);
  return false;
}

// A button already set in the field wins; otherwise the object is looked up by name and its Button
// stored in the field. UpdateButtons reads just the fields, so this lookup is what lets it reach
// the buttons later. Gives null when the object or its Button is absent.
engine::ui::Button* WebViewController::FindButton(engine::Ref<engine::ui::Button>& field,
                                                  const char* name) {
  if (!field)
    if (auto* obj = engine::GameObject::Find(name)) field = obj->GetComponent<engine::ui::Button>();
  return field.Get();
}

void WebViewController::Awake() {
  // A view assigned beforehand is kept; the object's own component is the fallback.
  if (!webView) webView = GetComponent<engine::WebView>();
  if (!webView)
    Log::Error(std::string(kTag) + "在对象 " + gameObject()->name() + " 上未找到 WebView 组件");
  // Runs even without a view: the close button can still leave the scene, and the others log their
  // error.
  BindButtons();
}

// Pairs each button field with its scene object's name and the method a click runs. A screen may
// lack some of the buttons; those rows are skipped.
void WebViewController::BindButtons() {
  struct Binding {
    engine::Ref<engine::ui::Button>* field;
    const char* name;
    void (WebViewController::*action)();
  };
  const Binding bindings[] = {{&backButton, "BtnBack", &WebViewController::GoBack},
                              {&forwardButton, "BtnForward", &WebViewController::GoForward},
                              {&closeButton, "BtnClose", &WebViewController::CloseAndBack},
                              {&reloadButton, "BtnReload", &WebViewController::Reload}};
  for (const Binding& b : bindings) {
    auto* button = FindButton(*b.field, b.name);
    if (!button) continue;
    // Clears earlier listeners so that one click runs the action once, even if binding happens
    // again. Listeners added by others before Awake go too.
    button->onClick.RemoveAllListeners();
    // The listener outlives `bindings`, which is local, so the method pointer is copied out of the
    // row and captured by value.
    auto action = b.action;
    button->onClick.AddListener([this, action] { (this->*action)(); });
  }
}

// Without a view this returns before `started` is set, which keeps Update, OnEnable and OnDisable
// idle for the life of the screen.
void WebViewController::Start() {
  if (!webView) {
    Log::Error(std::string(kTag) + "未找到 WebView 组件，无法初始化");
    return;
  }
  Initialise();
}

// Keep the order: frame, settings, subscriptions, load. The address check has to stand before the
// first load, and the handlers before the events that load raises.
void WebViewController::Initialise() {
  if (auto* rect = webViewReferenceRectTransform.Get()) {
    // Zeroes the top offset and keeps x, e.g. (-20, -100) becomes (-20, 0), before the view begins
    // to follow the rect.
    rect->SetOffsetMax({rect->offsetMax().x, 0});
    // A reference rect takes precedence over the full-screen option.
    fullScreen = false;
    webView->FollowRect(rect);
  } else if (fullScreen) {
    FullScreenFrame();
  }
  ApplySettings();
  Subscribe();
  HandleUrlLoading();
  // Set last: until here the per-frame and enable/disable callbacks leave the view alone.
  started = true;
  isInitialized = true;
  Log::Info(std::string(kTag) + "WebView初始化完成");
}

// Copies the component's fields into the view's shared globals and its own look, then pushes both
// down. Changing a look field after Start has no effect by itself; SetAlpha and SetBackgroundColor
// update both sides.
void WebViewController::ApplySettings() {
  webView->SetImmersiveMode(true);
  // A reference to state held by the WebView class, not by this one view; the backend receives it
  // through ApplyGlobals below.
  auto& globals = engine::WebView::globals();
  if (enableJavaScript) globals.javaScriptEnabled = true;
  // Pages never open windows of their own here: a new window would escape the
  // address check and the screen's buttons.
  globals.javaScriptCanOpenWindows = false;
  if (allowAutoPlay) globals.autoPlay = true;
  if (allowInlinePlay) globals.inlinePlay = true;
  // Remote debugging opens the page to other programs: a developer setting only.
  globals.remoteDebugging = enableDebugging && engine::Settings::GetBool(kDebugSetting, false);
  if (enableDebugging && !globals.remoteDebugging)
    Log::Warning(std::string(kTag) + "remote debugging stays off (setting webViewDebugging)");
  auto& look = webView->look();
  look.spinner = showLoadingSpinner;
  if (showLoadingSpinner) look.spinnerText = loadingText;
  look.background = backgroundColor;
  // Out-of-range values are pulled to the nearest end: 1.5 becomes 1 and -0.2 becomes 0.
  look.alpha = std::clamp(alpha, 0.f, 1.f);
  look.horizontalScrollBar = horizontalScrollBarEnabled;
  look.verticalScrollBar = verticalScrollBarEnabled;
  look.bounces = bouncesEnabled;
  look.zoom = zoomEnabled;
  look.toolbar = showToolbar;
  look.toolbarOnTop = toolbarOnTop;
  if (showToolbar) look.toolbarDoneText = toolbarDoneButtonText;
  webView->ApplyLook();
  webView->backend()->ApplyGlobals(globals);
  // The view asks this for an address before loading it, including links followed inside a page,
  // so LoadUrl needs no check of its own.
  webView->allowAddress = [](const std::string& url) {
    return WebAddressPolicy::IsAllowed(url, "WebViewController:");
  };
}

// A stored, non-empty address loads and shows. A stored but empty one falls back to initialUrl and
// still shows, because the key itself counts as a request to open. With no key, initialUrl loads
// hidden unless showOnStart is set.
void WebViewController::HandleUrlLoading() {
  const std::string key(kUrlKey);
  std::string url;
  const bool hadKey = engine::PlayerPrefs::HasKey(key);
  if (hadKey) {
    url = engine::PlayerPrefs::GetString(key);
    // Deleted and saved before loading, so neither a later visit nor a restart opens the same
    // address again.
    engine::PlayerPrefs::DeleteKey(key);
    engine::PlayerPrefs::Save();
    Log::Info(std::string(kTag) + "从存储读取URL - " + ForLog(url));
  }
  if (url.empty()) url = initialUrl;
  if (!url.empty()) {
    LoadUrl(url);
    if (hadKey) {
      Show();
      return;
    }
  }
  if (showOnStart) Show();
}

// Each handler does the screen's own work first and then raises the matching public event. The
// returned ids are kept because Unsubscribe needs them, and the lambdas hold `this`.
void WebViewController::Subscribe() {
  auto* view = webView.Get();
  handlers_.started = view->OnPageStarted.Add([this](const std::string& url) {
    Log::Info(std::string(kTag) + "页面开始加载 - " + ForLog(url));
    // Comes before OnPageStarted, so listeners get "loading" and then "started"; the finish and
    // error handlers keep the same order.
    SetLoading(true);
    OnPageStarted.Invoke(url);
  });
  handlers_.finished = view->OnPageFinished.Add([this](int code, const std::string& url) {
    Log::Info(std::string(kTag) + "页面加载完成 - " + ForLog(url) +
              " (状态码: " + std::to_string(code) + ")");
    SetLoading(false);
    OnPageFinished.Invoke(code, url);
  });
  handlers_.error = view->OnPageErrorReceived.Add([this](int code, const std::string& message) {
    Log::Error(std::string(kTag) + "页面加载错误 - " + message +
               " (错误码: " + std::to_string(code) + ")");
    SetLoading(false);
    OnPageError.Invoke(code, message);
    // The child sees a friendly page, not the browser's error text, over the
    // failed page: Reload tries the address again and back leaves as before.
    if (webView) webView->ShowErrorPage(OfflinePage::Html());
  });
  // A single callback rather than an event, hence no id. Returning true lets the view close; the
  // scene itself stays.
  view->OnShouldClose = [this] {
    Log::Info(std::string(kTag) + "WebView即将关闭");
    OnWebViewClosed.Invoke();
    return true;
  };
  handlers_.orientation = view->OnOrientationChanged.Add([this](engine::ScreenOrientation o) {
    Log::Info(std::string(kTag) + "屏幕方向改变 - " + engine::ToString(o));
    // A followed rect is measured again and a full-screen view takes the new screen size. A frame
    // given through SetFrame matches neither case and stays as it is.
    if (webViewReferenceRectTransform)
      webView->UpdateFrame();
    else if (fullScreen)
      FullScreenFrame();
    OnOrientationChanged.Invoke(o);
  });
  handlers_.message = view->OnMessageReceived.Add([this](const engine::WebViewMessage& m) {
    // The raw text is the page's own data: its size is enough for the log.
    Log::Info(std::string(kTag) + "收到网页消息 - Scheme: " + m.scheme + ", Path: " + m.path +
              ", RawMessage: (" + std::to_string(m.rawMessage.size()) + " bytes)");
    OnMessageReceived.Invoke(m);
  });
}

// The lambdas capture this controller, so they must be gone before it is. If the view has already
// gone there is nothing to detach from.
void WebViewController::Unsubscribe() {
  auto* view = webView.Get();
  if (!view) return;
  view->OnPageStarted.Remove(handlers_.started);
  view->OnPageFinished.Remove(handlers_.finished);
  view->OnPageErrorReceived.Remove(handlers_.error);
  view->OnOrientationChanged.Remove(handlers_.orientation);
  view->OnMessageReceived.Remove(handlers_.message);
  view->OnShouldClose = nullptr;
}

void WebViewController::SetLoading(bool loading) {
  if (auto* indicator = loadingIndicator.Get()) indicator->SetActive(loading);
  OnLoadingChanged.Invoke(loading);
}

void WebViewController::Update() {
  if (!started || !webView) return;
  // Two sources merged into one flag, so a press reported by both in the same frame makes one
  // step, not two.
  const bool backKey = webView->TakeBackKey() || engine::Input::GetKeyUp(engine::KeyCode::Escape);
  // With history a, b the first press returns to a; the next finds nothing behind it and leaves
  // the scene.
  if (enableAndroidBackKey && backKey) {
    if (webView->CanGoBack())
      webView->GoBack();
    else
      CloseAndBack();
  }
  UpdateButtons();
}

// Polled each frame because links inside the page change the history without passing through this
// class.
void WebViewController::UpdateButtons() {
  if (!webView) return;
  if (auto* b = backButton.Get()) b->SetInteractable(webView->CanGoBack());
  if (auto* b = forwardButton.Get()) b->SetInteractable(webView->CanGoForward());
  if (auto* b = closeButton.Get()) b->SetInteractable(true);
  if (auto* b = reloadButton.Get()) b->SetInteractable(true);
}

// The first enable comes before Start, when `started` is still false; whether the view appears
// then is left to HandleUrlLoading.
void WebViewController::OnEnable() {
  if (started && webView) webView->Show(false, engine::WebViewTransitionEdge::None, kShowSeconds);
}

void WebViewController::OnDisable() {
  if (started && webView) webView->Hide(false, engine::WebViewTransitionEdge::None, kShowSeconds);
}

void WebViewController::OnDestroy() { Unsubscribe(); }

// Hides the view directly rather than through Hide, so a screen without a view leaves too, without
// an extra error.
void WebViewController::CloseAndBack() {
  if (webView) webView->Hide(false, engine::WebViewTransitionEdge::None, kShowSeconds);
  const std::string active = engine::SceneManager::GetActiveScene().name();
  std::string last;
  if (auto* router = Game::Routing::RouterManager::Existing()) last = router->GetLastSceneName();
  // A last scene equal to the active one would just reopen this screen: last "WebView" while in
  // "WebView" goes to "All Maps" instead.
  if (last.empty() || last == active) {
    Log::Warning(
        std::string(kRouteTag) +
        "CloseAndBack: 未获取到上一个场景名（RouterManager.lastSceneName为空），尝试兜底跳转。");
    if (engine::SceneManager::IsRegistered("All Maps")) {
      engine::SceneManager::LoadScene("All Maps");
      return;
    }
    Log::Error(std::string(kRouteTag) +
               "CloseAndBack: 兜底跳转失败: scene \"All Maps\" is not registered");
    // Last resort when the maps scene is not registered either.
    engine::SceneManager::LoadScene("MainScene");
    return;
  }
  Log::Info(std::string(kRouteTag) + "CloseAndBack: 返回上一个场景: " + last);
  // Registered scenes go through the router, which then records this scene as the last one; other
  // names go straight to the SceneManager.
  if (engine::SceneManager::IsRegistered(last))
    Game::Routing::RouterManager::Instance().Navigate(last);
  else
    engine::SceneManager::LoadScene(last);
}

}  // namespace game::media
