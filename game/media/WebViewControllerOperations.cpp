// The web-page screen's operations on its view; each logs an error and does
// nothing when the screen has no view.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/media/WebViewController.h"

namespace game::media {
namespace {

using engine::Log;
constexpr const char* kTag = "WebViewController: ";

}  // namespace

// The allow-list is not consulted here: the view does that through the allowAddress callback set
// by ApplySettings. The log line leaves out query and fragment.
void WebViewController::LoadUrl(const std::string& url, bool skipEncoding) {
  if (!Require("加载URL")) return;
  // An empty address leaves the current page in place.
  if (url.empty()) {
    Log::Warning(std::string(kTag) + "URL为空，无法加载");
    return;
  }
  Log::Info(std::string(kTag) + "加载URL - " + engine::WebView::ForLog(url));
  webView->Load(url, skipEncoding);
}

// With an empty baseUrl the page belongs to no allowed host, so its custom-scheme messages are not
// delivered.
void WebViewController::LoadHTMLString(const std::string& html, const std::string& baseUrl,
                                       bool skipEncoding) {
  if (!Require("加载HTML")) return;
  Log::Info(std::string(kTag) + "加载HTML字符串");
  webView->LoadHTMLString(html, baseUrl, skipEncoding);
}

// After a failed load this tries the failed address again, because the offline page is laid over
// it and does not enter the history.
void WebViewController::Reload() {
  if (!Require("重新加载")) return;
  Log::Info(std::string(kTag) + "重新加载页面");
  webView->Reload();
}

void WebViewController::Stop() {
  if (!Require("停止")) return;
  Log::Info(std::string(kTag) + "停止加载");
  webView->Stop();
}

// A plain query: without a view it answers with an empty string and logs nothing, unlike the
// operations around it.
std::string WebViewController::GetCurrentUrl() {
  return webView ? webView->GetUrl() : std::string();
}
// Quiet as well: no view simply means no history.
bool WebViewController::CanGoBack() { return webView && webView->CanGoBack(); }
bool WebViewController::CanGoForward() { return webView && webView->CanGoForward(); }

// Moves within the page history and stays in the scene even at the first page. Leaving from there
// is done by the back key in Update.
void WebViewController::GoBack() {
  if (!Require("返回")) return;
  if (!webView->CanGoBack()) {
    Log::Info(std::string(kTag) + "没有上一页可返回");
    return;
  }
  Log::Info(std::string(kTag) + "返回上一页");
  webView->GoBack();
}

void WebViewController::GoForward() {
  if (!Require("前进")) return;
  if (!webView->CanGoForward()) {
    Log::Info(std::string(kTag) + "没有下一页可前进");
    return;
  }
  Log::Info(std::string(kTag) + "前进下一页");
  webView->GoForward();
}

// The caller's callback is moved into a wrapper that logs the size of the result and then passes
// it on, so it must be able to outlive this call.
void WebViewController::EvaluateJavaScript(const std::string& code,
                                           std::function<void(std::string)> callback) {
  if (!Require("执行JavaScript")) return;
  Log::Info(std::string(kTag) + "执行JavaScript - " + code);
  // Passed even when the caller gave no callback, so the result is still logged: "42" gives "(2
  // bytes)".
  webView->EvaluateJavaScript(code, [callback = std::move(callback)](std::string result) {
    // A result is the page's data: only its size goes to the log.
    Log::Info(std::string(kTag) + "JavaScript执行结果 - (" + std::to_string(result.size()) +
              " bytes)");
    // Calling an empty std::function would throw. The string is moved only here, after its size
    // has been read.
    if (callback) callback(std::move(result));
  });
}

void WebViewController::AddJavaScript(const std::string& code,
                                      std::function<void(std::string)> callback) {
  if (!Require("添加JavaScript")) return;
  // The same wrapper as in EvaluateJavaScript, without the log line.
  webView->AddJavaScript(code, [callback = std::move(callback)](std::string result) {
    if (callback) callback(std::move(result));
  });
}

void WebViewController::AddUrlScheme(const std::string& scheme) {
  if (Require("添加URL Scheme")) webView->AddUrlScheme(scheme);
}

void WebViewController::RemoveUrlScheme(const std::string& scheme) {
  if (Require("移除URL Scheme")) webView->RemoveUrlScheme(scheme);
}

void WebViewController::SetFrame(float x, float y, float width, float height) {
  if (!Require("设置Frame")) return;
  // Cleared so that the next rotation does not replace this frame with the full screen.
  fullScreen = false;
  webView->SetFrame({x, y, width, height});
}

// Needs no view: set before Start, the flag is picked up by Initialise. Turning it off keeps the
// current frame and just stops rotations from resizing it.
void WebViewController::SetFullScreen(bool on) {
  fullScreen = on;
  if (on && webView) FullScreenFrame();
}

// Has no null check, so callers must know that the view exists. Reads the screen size on each call
// because a rotation changes it.
void WebViewController::FullScreenFrame() {
  webView->SetFrame({0, 0, float(engine::Screen::width()), float(engine::Screen::height())});
}

void WebViewController::UpdateFrame() {
  if (Require("更新Frame")) webView->UpdateFrame();
}

// Field and look are kept equal; the view takes the new colour at ApplyLook.
void WebViewController::SetBackgroundColor(engine::Color color) {
  if (!Require("设置背景颜色")) return;
  backgroundColor = color;
  webView->look().background = color;
  webView->ApplyLook();
}

void WebViewController::SetAlpha(float value) {
  if (!Require("设置透明度")) return;
  // 1.5 is stored as 1 and -0.2 as 0, so the field shows what the view was given.
  alpha = std::clamp(value, 0.f, 1.f);
  webView->look().alpha = alpha;
  webView->ApplyLook();
}

void WebViewController::ClearCache() {
  if (!Require("清理缓存")) return;
  Log::Info(std::string(kTag) + "清理WebView缓存");
  webView->CleanCache();
}

// Static like the other cookie calls: works without a screen or a view.
void WebViewController::ClearCookies() {
  Log::Info(std::string(kTag) + "清理所有Cookie");
  engine::WebView::ClearCookies();
}

void WebViewController::SetCookie(const std::string& url, const std::string& cookie, bool) {
  engine::WebView::SetCookie(url, cookie);
}

std::string WebViewController::GetCookie(const std::string& url, const std::string& key, bool) {
  return engine::WebView::GetCookie(url, key);
}

// The result comes from the view. Without one, `completion` is dropped uncalled, so callers must
// not wait for it.
bool WebViewController::Show(bool fade, engine::WebViewTransitionEdge edge, float duration,
                             std::function<void()> completion) {
  if (!Require("显示")) return false;
  Log::Info(std::string(kTag) + "显示WebView");
  return webView->Show(fade, edge, duration, std::move(completion));
}

// Hides the view and leaves the scene as it is; CloseAndBack is the call that also changes scene.
bool WebViewController::Hide(bool fade, engine::WebViewTransitionEdge edge, float duration,
                             std::function<void()> completion) {
  if (!Require("隐藏")) return false;
  Log::Info(std::string(kTag) + "隐藏WebView");
  return webView->Hide(fade, edge, duration, std::move(completion));
}

}  // namespace game::media
