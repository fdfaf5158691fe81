#pragma once
// What a web view needs from a browser engine: the headless model for tests
// and headless runs, WebKitGTK in a window. A backend reports back through
// the sink it was given, always on the main thread (from Pump or a call).
//
//   auto backend = engine::WebViewBackend::Create(sink);   // the installed kind
//   backend->Load("https://example.com/");  backend->Pump();  // once per frame
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace engine {

struct WebViewSink {
  std::function<void(const std::string& url)> pageStarted;
  std::function<void(int status, const std::string& url)> pageFinished;
  std::function<void(int code, const std::string& message)> pageError;
  std::function<bool()> shouldClose;
  // Every navigation, the first load included, is asked here first; false
  // cancels it. A link of a listened scheme is answered here too.
  std::function<bool(const std::string& url, bool mainFrame)> decideNavigation;
  // The host of the page now shown, for backends that ask before running scripts.
  std::function<bool(const std::string& url)> mayRunScripts;
  // The back key (Escape) released while the view itself had the keyboard.
  std::function<void()> backKey;
};

// Switches that apply to every view, as the platform's web views have them.
struct WebViewGlobals {
  bool javaScriptEnabled = true;
  bool javaScriptCanOpenWindows = false;
  bool autoPlay = false;
  bool inlinePlay = false;
  bool remoteDebugging = false;
};

// Look and feel of one view.
struct WebViewLook {
  Color background = Color::white();
  float alpha = 1;
  bool horizontalScrollBar = true;
  bool verticalScrollBar = true;
  bool bounces = true;
  bool zoom = false;
  bool spinner = true;
  std::string spinnerText;
  bool toolbar = false;
  bool toolbarOnTop = true;
  std::string toolbarDoneText = "Done";
};

class WebViewBackend {
 public:
  using Factory = std::function<std::unique_ptr<WebViewBackend>(WebViewSink)>;
  virtual ~WebViewBackend() = default;

  virtual void Load(const std::string& url) = 0;
  virtual void LoadHtml(const std::string& html, const std::string& baseUrl) = 0;
  // Shows `html` in place of the page that just failed: it is not in the
  // history, the address stays the failed one and Reload tries it again. Its
  // own load raises no page events.
  virtual void ShowErrorPage(const std::string& html) = 0;
  virtual void Reload() = 0;
  virtual void Stop() = 0;
  virtual std::string CurrentUrl() const = 0;
  virtual bool CanGoBack() const = 0;
  virtual bool CanGoForward() const = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  virtual void Evaluate(const std::string& code, std::function<void(std::string)> done) = 0;
  virtual void AddScript(const std::string& code, std::function<void(std::string)> done) = 0;
  // Top-left origin, game screen pixels.
  virtual void SetFrame(Rect frame) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void ApplyLook(const WebViewLook& look) = 0;
  virtual void ApplyGlobals(const WebViewGlobals& globals) = 0;
  virtual void ClearCache() = 0;
  virtual void Pump() {}

  // The headless model unless a window installed another kind.
  static std::unique_ptr<WebViewBackend> Create(WebViewSink sink);
  static void InstallFactory(Factory factory);  // empty: back to the model
  // Once per frame from the frame loop: lets the installed browser engine run.
  static void PumpPlatform();
  static void InstallPlatformPump(std::function<void()> pump);
};

}  // namespace engine
