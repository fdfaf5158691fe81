#pragma once
// The embedded web view: a browser view over the game's screen. It loads
// addresses the installed address check lets through (for the first load
// and every navigation inside it), turns links of listened schemes into
// messages, and raises page events on the main thread in later frames.
//
//   auto* view = obj->AddComponent<engine::WebView>();
//   view->allowAddress = [](const std::string& u) { return MyPolicy(u); };
//   view->OnPageFinished.Add([](int code, const std::string& url) { ... });
//   view->Load("https://example.com/");  view->Show(false, engine::WebViewTransitionEdge::None,
//   0.4f);
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/web/WebViewBackend.h"
#include "engine/web/WebViewTypes.h"

namespace engine {

namespace ui {
class RectTransform;
}

class WebView : public Behaviour<WebView> {
 public:
  ~WebView() override;

  // The address check; unset: https only. It logs what it refuses.
  std::function<bool(const std::string& url)> allowAddress;

  void Load(const std::string& url, bool skipEncoding = false);
  void LoadHTMLString(const std::string& html, const std::string& baseUrl,
                      bool skipEncoding = false);
  // In place of the page that failed, outside the history (see WebViewBackend).
  void ShowErrorPage(const std::string& html);
  void Reload();
  void Stop();
  std::string GetUrl();
  bool CanGoBack();
  bool CanGoForward();
  void GoBack();
  void GoForward();
  void EvaluateJavaScript(const std::string& code, std::function<void(std::string)> done);
  void AddJavaScript(const std::string& code, std::function<void(std::string)> done);
  void AddUrlScheme(const std::string& scheme);
  void RemoveUrlScheme(const std::string& scheme);

  // Screen pixels, top-left origin; stops following a reference rectangle.
  void SetFrame(Rect frame);
  Rect frame() const { return frame_; }
  void FollowRect(ui::RectTransform* rect);
  void UpdateFrame();
  bool Show(bool fade, WebViewTransitionEdge edge, float duration, std::function<void()> done = {});
  bool Hide(bool fade, WebViewTransitionEdge edge, float duration, std::function<void()> done = {});
  bool visible() const { return visible_; }

  WebViewLook& look() { return look_; }
  void ApplyLook();
  void SetImmersiveMode(bool on) { immersive_ = on; }
  void CleanCache();

  static WebViewGlobals& globals();
  static void ClearCookies();
  static void SetCookie(const std::string& url, const std::string& cookie);
  static std::string GetCookie(const std::string& url, const std::string& key);
  // Host and path only: queries and fragments may carry tokens.
  static std::string ForLog(const std::string& url);

  Event<const std::string&> OnPageStarted;
  Event<int, const std::string&> OnPageFinished;
  Event<int, const std::string&> OnPageErrorReceived;
  Event<ScreenOrientation> OnOrientationChanged;
  Event<const WebViewMessage&> OnMessageReceived;
  std::function<bool()> OnShouldClose;  // unset: yes

  // True once after the back key was released inside the view's own window,
  // where the game's input does not see it.
  bool TakeBackKey() { return std::exchange(backKey_, false); }
  // The screen turned (the window front end, or a test).
  void NotifyOrientationChanged(ScreenOrientation o) { OnOrientationChanged.Invoke(o); }
  WebViewBackend* backend();
  void Update() override;

 private:
  bool Allowed(const std::string& url);
  bool DecideNavigation(const std::string& url);
  bool IsListened(const std::string& url) const;

  // A clone starts with a backend of its own.
  struct BackendSlot {
    std::unique_ptr<WebViewBackend> p;
    BackendSlot() = default;
    BackendSlot(const BackendSlot&) {}
    BackendSlot& operator=(const BackendSlot&) { return *this; }
  };
  BackendSlot backend_;
  std::set<std::string> schemes_;
  Rect frame_{};
  Ref<ui::RectTransform> reference_;
  bool visible_ = false;
  bool backKey_ = false;
  bool immersive_ = false;
  WebViewLook look_{};
};

}  // namespace engine
