/*
 * Imitates a browser with a list of addresses and a queue of steps, without fetching anything.
 * Load and ClickLink ask the sink before they navigate, while Reload, GoBack and GoForward go to
 * known addresses unasked. The address changes at once, but the page events wait in pending_ until
 * Pump runs them.
 */
#include "engine/web/HeadlessWebView.h"

#include "engine/web/WebView.h"

namespace engine {

// Null when the view runs on another backend. Asking creates the view's backend if it has none
// yet.
HeadlessWebView* HeadlessWebView::Of(WebView& view) {
  return dynamic_cast<HeadlessWebView*>(view.backend());
}

void HeadlessWebView::Load(const std::string& url) {
  if (sink_.decideNavigation && !sink_.decideNavigation(url, true)) return;
  Navigate(url, true);
}

void HeadlessWebView::LoadHtml(const std::string& html, const std::string& baseUrl) {
  html_ = html;
  Navigate(baseUrl.empty() ? "about:blank" : baseUrl, true);
}

void HeadlessWebView::ShowErrorPage(const std::string& html) {
  html_ = html;
  errorPage_ = true;
}

void HeadlessWebView::Reload() {
  if (index_ >= 0) Navigate(history_[index_], false);
}

std::string HeadlessWebView::CurrentUrl() const { return index_ >= 0 ? history_[index_] : ""; }

void HeadlessWebView::GoBack() {
  if (!CanGoBack()) return;
  --index_;
  Navigate(history_[index_], false);
}

void HeadlessWebView::GoForward() {
  if (!CanGoForward()) return;
  ++index_;
  Navigate(history_[index_], false);
}

void HeadlessWebView::Evaluate(const std::string& code, std::function<void(std::string)> done) {
  if (sink_.mayRunScripts && !sink_.mayRunScripts(CurrentUrl())) return;
  scripts_.push_back(code);
  // The result is copied now, so a later SetScriptResult does not change the answer to this
  // script.
  std::string result = scriptResult_;
  Queue([done = std::move(done), result] {
    if (done) done(result);
  });
}

void HeadlessWebView::AddScript(const std::string& code, std::function<void(std::string)> done) {
  Evaluate(code, std::move(done));
}

void HeadlessWebView::Pump() {
  // Only what was queued before this frame: steps queue their followers.
  for (std::size_t n = pending_.size(); n > 0 && !pending_.empty(); --n) {
    // The step leaves the queue before it runs, because it may queue more or call Stop, which
    // clears the queue.
    auto step = std::move(pending_.front());
    pending_.pop_front();
    step();
  }
}

void HeadlessWebView::ClickLink(const std::string& url) {
  if (sink_.decideNavigation && !sink_.decideNavigation(url, true)) return;
  Navigate(url, true);
}

void HeadlessWebView::FailNextLoad(int code, std::string message) {
  failCode_ = code;
  failMessage_ = std::move(message);
}

void HeadlessWebView::Navigate(const std::string& url, bool push) {
  errorPage_ = false;
  if (push) {
    // A new address drops the forward entries: at index 0 of [a, b, c], going to d leaves [a, d]
    // with index 1.
    history_.resize(static_cast<std::size_t>(index_ + 1));
    history_.push_back(url);
    index_ = static_cast<int>(history_.size()) - 1;
  }
  const int code = failCode_;
  const std::string message = failMessage_;
  const int status = nextStatus_;
  // The failure is used up by this navigation, while nextStatus_ stays for later ones.
  failCode_ = 0;
  Queue([this, url, code, message, status] {
    if (sink_.pageStarted) sink_.pageStarted(url);
    // Queued from inside the first step, so the page starts in one Pump and finishes or fails in
    // the next.
    Queue([this, url, code, message, status] {
      if (code != 0) {
        if (sink_.pageError) sink_.pageError(code, message);
      } else if (sink_.pageFinished) {
        sink_.pageFinished(status, url);
      }
    });
  });
}

}  // namespace engine
