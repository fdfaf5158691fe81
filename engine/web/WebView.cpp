/*
 * Connects a game object to a browser backend and decides which addresses that browser may open.
 * The backend is made on first use and gets the look, frame and visibility set so far; its reports
 * come back through a sink of callbacks that raise this view's events. Navigations the backend
 * asks about pass DecideNavigation, which turns listened schemes into messages and puts other
 * addresses to the address check. Update keeps the frame on the followed rectangle and pumps the
 * backend, so queued page events need it to run.
 */
#include "engine/web/WebView.h"

#include <algorithm>
#include <array>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/net/Url.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/web/WebViewCookies.h"

namespace engine {
namespace {

std::string SchemeOf(const std::string& url) {
  auto colon = url.find(':');
  std::string s = colon == std::string::npos ? "" : url.substr(0, colon);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace

WebView::~WebView() = default;

// One set shared by all views; backend() passes it to a backend on creation.
WebViewGlobals& WebView::globals() {
  static WebViewGlobals g;
  return g;
}

WebViewBackend* WebView::backend() {
  if (!backend_.p) {
    WebViewSink sink;
    // The backend lives no longer than this view, so `this` stays valid in it.
    sink.pageStarted = [this](const std::string& url) { OnPageStarted.Invoke(url); };
    sink.pageFinished = [this](int status, const std::string& url) {
      OnPageFinished.Invoke(status, url);
    };
    sink.pageError = [this](int code, const std::string& m) {
      OnPageErrorReceived.Invoke(code, m);
    };
    sink.shouldClose = [this] {
      bool yes = OnShouldClose ? OnShouldClose() : true;
      // The visible state changes here as well, so visible() agrees with a view closed by its own
      // button.
      if (yes) Hide(false, WebViewTransitionEdge::None, 0);
      return yes;
    };
    sink.decideNavigation = [this](const std::string& url, bool) { return DecideNavigation(url); };
    sink.mayRunScripts = [this](const std::string& url) {
      // Blank pages have no host to judge, so they are refused before the address check is asked.
      return !url.empty() && SchemeOf(url) != "about" && Allowed(url);
    };
    sink.backKey = [this] { backKey_ = true; };
    backend_.p = WebViewBackend::Create(std::move(sink));
    // Replays what was set before the backend existed.
    backend_.p->ApplyGlobals(globals());
    backend_.p->ApplyLook(look_);
    backend_.p->SetFrame(frame_);
    backend_.p->SetVisible(visible_);
  }
  return backend_.p.get();
}

bool WebView::Allowed(const std::string& url) {
  // An installed check replaces the default completely, including its https rule.
  if (allowAddress) return allowAddress(url);
  auto parsed = Url::Parse(url);
  if (parsed && parsed->scheme == "https" && !parsed->hasUserInfo) return true;
  Log::Warning("[WebView] refused web address: " + ForLog(url));
  return false;
}

bool WebView::IsListened(const std::string& url) const { return schemes_.count(SchemeOf(url)) > 0; }

bool WebView::DecideNavigation(const std::string& url) {
  // Listened schemes come first and return false in both cases: such a link is a message, so the
  // page stays where it is.
  if (IsListened(url)) {
    // Only a page of an allowed host may talk to the game.
    const std::string page = backend_.p ? backend_.p->CurrentUrl() : "";
    if (!page.empty() && SchemeOf(page) != "about" && Allowed(page))
      OnMessageReceived.Invoke(WebViewMessage::Parse(url));
    else
      Log::Warning("[WebView] message from a page that may not send one dropped");
    return false;
  }
  if (SchemeOf(url) == "about") return true;  // blank pages and in-page anchors
  return Allowed(url);
}

void WebView::Load(const std::string& url, bool) { backend()->Load(url); }

void WebView::LoadHTMLString(const std::string& html, const std::string& baseUrl, bool) {
  // The base address decides what the text may reach and whether it runs scripts.
  if (!baseUrl.empty() && !Allowed(baseUrl)) return;
  backend()->LoadHtml(html, baseUrl);
}

void WebView::ShowErrorPage(const std::string& html) { backend()->ShowErrorPage(html); }

void WebView::Reload() { backend()->Reload(); }
void WebView::Stop() { backend()->Stop(); }
std::string WebView::GetUrl() { return backend()->CurrentUrl(); }
bool WebView::CanGoBack() { return backend()->CanGoBack(); }
bool WebView::CanGoForward() { return backend()->CanGoForward(); }
void WebView::GoBack() { backend()->GoBack(); }
void WebView::GoForward() { backend()->GoForward(); }

void WebView::EvaluateJavaScript(const std::string& code, std::function<void(std::string)> done) {
  backend()->Evaluate(code, std::move(done));
}

void WebView::AddJavaScript(const std::string& code, std::function<void(std::string)> done) {
  backend()->AddScript(code, std::move(done));
}

void WebView::AddUrlScheme(const std::string& scheme) {
  std::string s = SchemeOf(scheme + ":");
  // The page's own schemes stay navigations.
  if (s.empty() || s == "http" || s == "https" || s == "about") {
    Log::Warning("[WebView] cannot listen to the scheme " + scheme);
    return;
  }
  schemes_.insert(s);
}

void WebView::RemoveUrlScheme(const std::string& scheme) { schemes_.erase(SchemeOf(scheme + ":")); }

void WebView::SetFrame(Rect frame) {
  // Without this, the next Update would move the view back onto the followed rectangle.
  reference_ = nullptr;
  frame_ = frame;
  backend()->SetFrame(frame_);
}

// Takes effect at once rather than at the next Update. Null ends the following and leaves the
// frame as it was.
void WebView::FollowRect(ui::RectTransform* rect) {
  reference_ = rect;
  UpdateFrame();
}

void WebView::UpdateFrame() {
  auto* rect = reference_.Get();
  if (!rect) return;
  std::array<Vector3, 4> corners;
  rect->GetWorldCorners(corners);
  // The canvas's own camera: none for an overlay canvas, whose corners are pixels.
  auto* canvas = rect->gameObject()->GetComponentInParent<ui::Canvas>(true);
  const Camera* camera = canvas ? canvas->eventCamera() : nullptr;
  // Corners 0 and 2 lie diagonally opposite, so they are enough to span the rectangle. The min,
  // max and abs below keep the size positive when it is mirrored. On a screen 1080 high, corners
  // at y 100 and 300 give a top of 1080 - 300 = 780 and a height of 200.
  Vector2 low = ui::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
  Vector2 high = ui::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
  // Screen points run up from the bottom; the view's frame runs down from the top.
  Rect r{std::min(low.x, high.x), Screen::height() - std::max(low.y, high.y),
         std::abs(high.x - low.x), std::abs(high.y - low.y)};
  // Update comes here while a rectangle is followed, so an unmoved one must not trouble the
  // backend.
  if (r.x == frame_.x && r.y == frame_.y && r.width == frame_.width && r.height == frame_.height)
    return;
  frame_ = r;
  backend()->SetFrame(frame_);
}

// The fade, edge and duration are not used: the view appears at once and `done` runs before this
// returns.
bool WebView::Show(bool, WebViewTransitionEdge, float, std::function<void()> done) {
  visible_ = true;
  backend()->SetVisible(true);
  if (done) done();
  return true;
}

bool WebView::Hide(bool, WebViewTransitionEdge, float, std::function<void()> done) {
  visible_ = false;
  backend()->SetVisible(false);
  if (done) done();
  return true;
}

void WebView::ApplyLook() {
  // look() hands out a reference for free editing, so the range is enforced here, before the
  // backend sees the value.
  look_.alpha = std::clamp(look_.alpha, 0.f, 1.f);
  backend()->ApplyLook(look_);
}

void WebView::CleanCache() { backend()->ClearCache(); }

void WebView::ClearCookies() { WebViewCookies::Current().Clear(); }

void WebView::SetCookie(const std::string& url, const std::string& cookie) {
  WebViewCookies::Current().Set(url, cookie);
}

std::string WebView::GetCookie(const std::string& url, const std::string& key) {
  return WebViewCookies::Current().Get(url, key);
}

std::string WebView::ForLog(const std::string& url) {
  if (auto parsed = Url::Parse(url); parsed && !parsed->host.empty())
    return parsed->scheme + "://" + parsed->Authority() + parsed->path;
  // With no host to show, just the scheme is logged: "mailto:someone" becomes "mailto:(not
  // shown)".
  std::string scheme = SchemeOf(url);
  return scheme.empty() ? "(no address)" : scheme + ":(not shown)";
}

void WebView::Update() {
  // Reads the slot directly, because backend() would create a browser for a view that was never
  // used.
  if (!backend_.p) return;
  // The frame is brought up to date before the page events run.
  if (reference_) UpdateFrame();
  backend_.p->Pump();
}

}  // namespace engine
