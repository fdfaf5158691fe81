/*
 * Puts one engine web view behind a scene component: public fields describe it, methods drive it
 * and events report what the page does. The options for look and scripts are read in Start, so
 * they have to be set after the scene is loaded and before its first step. After that, changes go
 * through the setters. Most operations need `webView`, which Awake fills when the scene has not.
 */
#pragma once
// The in-app web page: one page in the embedded web view over the game's
// screen. At start it takes the address left under "WebViewUrl" (read once,
// deleted, saved) or `initialUrl`; back, forward, reload and close buttons
// drive the view, the back key goes a page back or leaves, and leaving
// returns to the router's last scene. Every address passes WebAddressPolicy.
//
//   PlayerPrefs::SetString("WebViewUrl", url);  SceneManager::LoadScene("WebView");
//   controller->OnPageFinished.Add([](int code, const std::string& url) { ... });
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/WebView.h"

namespace game::media {

// The engine calls the overrides: Awake, then Start, then Update each frame. Handlers placed on
// the view and on the buttons keep a pointer to this object.
class WebViewController : public engine::Behaviour<WebViewController> {
 public:
  static constexpr std::string_view kSceneName = "WebView";
  static constexpr std::string_view kUrlKey = "WebViewUrl";
  static constexpr std::string_view kDebugSetting = "webViewDebugging";
  // Default length of Show and Hide, also passed when the component is enabled, disabled or
  // closed.
  static constexpr float kShowSeconds = 0.4f;

  // May be assigned in the scene. If it is still null after Awake, the screen never becomes
  // initialised.
  engine::Ref<engine::WebView> webView;
  // When set, the view follows this rect and fullScreen is turned off at start.
  engine::Ref<engine::ui::RectTransform> webViewReferenceRectTransform;
  // The four buttons are optional. Those left null are searched by object name in Awake, and the
  // result is stored here.
  engine::Ref<engine::ui::Button> backButton;
  engine::Ref<engine::ui::Button> forwardButton;
  engine::Ref<engine::ui::Button> closeButton;
  engine::Ref<engine::ui::Button> reloadButton;
  // Also decides what a rotation does: while true, with no reference rect, the frame is recomputed
  // from the screen. SetFrame clears it.
  bool fullScreen = true;
  // Matters when no address was handed over under kUrlKey; a handed-over key combined with a
  // loadable address shows the view anyway.
  bool showOnStart = false;
  // Used when the stored address is missing or empty.
  std::string initialUrl;
  bool enableJavaScript = true;
  bool allowAutoPlay = true;
  bool allowInlinePlay = true;
  bool allowJavaScriptOpenWindow = true;
  bool showToolbar = false;
  bool toolbarAnimated = true;
  bool toolbarOnTop = true;
  std::string toolbarDoneButtonText = "Done";
  bool showLoadingSpinner = true;
  std::string loadingText = "加载中...";
  engine::Color backgroundColor = engine::Color::white();
  // Clamped to 0..1 when applied.
  float alpha = 1;
  bool horizontalScrollBarEnabled = true;
  bool verticalScrollBarEnabled = true;
  bool bouncesEnabled = true;
  bool zoomEnabled = false;
  // Not enough alone: remote debugging also needs the kDebugSetting setting to be true, otherwise
  // a warning is logged.
  bool enableDebugging = false;
  // Read each frame, so it can be switched while the screen runs. When false, Update ignores the
  // key.
  bool enableAndroidBackKey = true;
  // Optional object, active while a page loads.
  engine::Ref<engine::GameObject> loadingIndicator;

  engine::Event<const std::string&> OnPageStarted;
  // Carries the page's status code, e.g. 200, and its address.
  engine::Event<int, const std::string&> OnPageFinished;
  // Carries an error code, e.g. -1009, and the browser's message. It is raised before the offline
  // page is put over the failed one.
  engine::Event<int, const std::string&> OnPageError;
  // Raised when the view asks whether it may close, so before it actually does.
  engine::Event<> OnWebViewClosed;
  engine::Event<engine::ScreenOrientation> OnOrientationChanged;
  engine::Event<const engine::WebViewMessage&> OnMessageReceived;
  // Raised just before OnPageStarted (true) and before OnPageFinished or OnPageError (false).
  engine::Event<bool> OnLoadingChanged;

  void LoadUrl(const std::string& url, bool skipEncoding = false);
  void LoadHTMLString(const std::string& html, const std::string& baseUrl,
                      bool skipEncoding = false);
  void Reload();
  void Stop();
  std::string GetCurrentUrl();
  void GoBack();
  void GoForward();
  bool CanGoBack();
  bool CanGoForward();
  void EvaluateJavaScript(const std::string& code, std::function<void(std::string)> callback = {});
  void AddJavaScript(const std::string& code, std::function<void(std::string)> callback = {});
  void AddUrlScheme(const std::string& scheme);
  void RemoveUrlScheme(const std::string& scheme);
  void SetFrame(float x, float y, float width, float height);
  void SetFullScreen(bool on);
  void UpdateFrame();
  void SetBackgroundColor(engine::Color color);
  void SetAlpha(float value);
  void ClearCache();
  static void ClearCookies();
  static void SetCookie(const std::string& url, const std::string& cookie,
                        bool skipEncoding = false);
  static std::string GetCookie(const std::string& url, const std::string& key,
                               bool skipEncoding = false);
  // False when there is no view, and `completion` is then not called; the same holds for Hide.
  bool Show(bool fade = false,
            engine::WebViewTransitionEdge edge = engine::WebViewTransitionEdge::None,
            float duration = kShowSeconds, std::function<void()> completion = {});
  bool Hide(bool fade = false,
            engine::WebViewTransitionEdge edge = engine::WebViewTransitionEdge::None,
            float duration = kShowSeconds, std::function<void()> completion = {});
  void CloseAndBack();
  // Null when the screen has no view. The method hides the type's name inside the class, hence the
  // qualified engine::WebView.
  engine::WebView* WebView() const { return webView.Get(); }
  bool IsInitialized() const { return isInitialized; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Takes the field by reference in order to store what it finds.
  engine::ui::Button* FindButton(engine::Ref<engine::ui::Button>& field, const char* name);
  void BindButtons();
  void Initialise();
  void ApplySettings();
  void HandleUrlLoading();
  void Subscribe();
  void Unsubscribe();
  void SetLoading(bool loading);
  void UpdateButtons();
  void FullScreenFrame();
  bool Require(const char* what);

  // Gates Update, OnEnable and OnDisable; set at the end of Initialise together with
  // isInitialized.
  bool started = false;
  bool isInitialized = false;
  // Ids returned by the view's events, needed to remove exactly these handlers. OnShouldClose is a
  // single slot and is reset to null instead.
  struct Handlers {
    engine::Event<>::Id started = 0, finished = 0, error = 0, orientation = 0, message = 0;
  } handlers_;
};

}  // namespace game::media
