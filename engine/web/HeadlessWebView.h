#pragma once
// The web view's model: a history of addresses, page events one frame after
// the load (as a real view answers later), links and failures played by tests.
//
//   auto* model = engine::HeadlessWebView::Of(*view);   // null with another backend
//   model->ClickLink("https://example.com/b");  model->FailNextLoad(-2, "no network");
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/web/WebViewBackend.h"

namespace engine {

class WebView;

class HeadlessWebView final : public WebViewBackend {
 public:
  explicit HeadlessWebView(WebViewSink sink) : sink_(std::move(sink)) {}
  static HeadlessWebView* Of(WebView& view);

  void Load(const std::string& url) override;
  void LoadHtml(const std::string& html, const std::string& baseUrl) override;
  void ShowErrorPage(const std::string& html) override;
  void Reload() override;
  void Stop() override { pending_.clear(); }
  std::string CurrentUrl() const override;
  bool CanGoBack() const override { return index_ > 0; }
  bool CanGoForward() const override { return index_ + 1 < static_cast<int>(history_.size()); }
  void GoBack() override;
  void GoForward() override;
  void Evaluate(const std::string& code, std::function<void(std::string)> done) override;
  void AddScript(const std::string& code, std::function<void(std::string)> done) override;
  void SetFrame(Rect frame) override { frame_ = frame; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void ApplyLook(const WebViewLook& look) override { look_ = look; }
  void ApplyGlobals(const WebViewGlobals& globals) override { globals_ = globals; }
  void ClearCache() override { ++cacheClears_; }
  void Pump() override;

  // A link followed inside the page (or a script changing the address).
  void ClickLink(const std::string& url);
  void FailNextLoad(int code, std::string message);
  void SetNextStatus(int status) { nextStatus_ = status; }
  // The view's own done button.
  bool PressDone() { return sink_.shouldClose ? sink_.shouldClose() : true; }
  // What a script returns next.
  void SetScriptResult(std::string result) { scriptResult_ = std::move(result); }

  const std::vector<std::string>& history() const { return history_; }
  const std::vector<std::string>& scriptsRun() const { return scripts_; }
  Rect frame() const { return frame_; }
  bool visible() const { return visible_; }
  const WebViewLook& look() const { return look_; }
  const WebViewGlobals& globals() const { return globals_; }
  int cacheClears() const { return cacheClears_; }
  const std::string& lastHtml() const { return html_; }
  // True while an error page stands in for the failed page.
  bool showsErrorPage() const { return errorPage_; }

 private:
  void Navigate(const std::string& url, bool push);
  void Queue(std::function<void()> step) { pending_.push_back(std::move(step)); }

  WebViewSink sink_;
  std::vector<std::string> history_;
  int index_ = -1;
  std::deque<std::function<void()>> pending_;
  std::vector<std::string> scripts_;
  std::string scriptResult_;
  std::string html_;
  bool errorPage_ = false;
  int nextStatus_ = 200;
  int failCode_ = 0;
  std::string failMessage_;
  Rect frame_{};
  bool visible_ = false;
  WebViewLook look_{};
  WebViewGlobals globals_{};
  int cacheClears_ = 0;
};

}  // namespace engine
