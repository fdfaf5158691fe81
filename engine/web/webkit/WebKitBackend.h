#pragma once
// The web view's backend on WebKitGTK: a borderless GTK window holding the
// browser, kept over the game window's area that the view's frame names.
// GLib's main context is run without blocking once per frame (Pump), so
// page events reach the game on its own thread.
//
// Built into the loadable module libgame_webkit.so (WebKitModule.cpp), which
// the engine opens with the first web view in a window:
//
//   engine::WebKitBackend::StartPlatform([](engine::Rect f) { return ToDesktop(f); });
//   auto view = engine::WebKitBackend::Create(sink);   // FrameLoop pumps it
//   engine::WebKitBackend::StopPlatform();                  // the window closes
//
// Certificates are checked by WebKit itself. A "caBundle" setting adds its
// authorities: a certificate WebKit refused is accepted for its host only
// when it chains to one of them for that very host.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/TextureData.h"
#include "engine/web/WebViewBackend.h"

namespace engine {

class WebKitBackend final : public WebViewBackend {
 public:
  using ToDesktop = std::function<Rect(Rect)>;

  static void StartPlatform(ToDesktop toDesktop);
  // Null, logged, without a display (the caller keeps the model).
  static std::unique_ptr<WebViewBackend> Create(WebViewSink sink);
  static void StopPlatform();

  explicit WebKitBackend(WebViewSink sink);
  ~WebKitBackend() override;

  void Load(const std::string& url) override;
  void LoadHtml(const std::string& html, const std::string& baseUrl) override;
  void ShowErrorPage(const std::string& html) override;
  void Reload() override;
  void Stop() override;
  std::string CurrentUrl() const override;
  bool CanGoBack() const override;
  bool CanGoForward() const override;
  void GoBack() override;
  void GoForward() override;
  void Evaluate(const std::string& code, std::function<void(std::string)> done) override;
  void AddScript(const std::string& code, std::function<void(std::string)> done) override;
  void SetFrame(Rect frame) override;
  void SetVisible(bool visible) override;
  void ApplyLook(const WebViewLook& look) override;
  void ApplyGlobals(const WebViewGlobals& globals) override;
  void ClearCache() override;
  void Pump() override;

  // The page as shown, for screenshots; `done` gets nothing on failure.
  void Snapshot(std::function<void(std::optional<TextureData>)> done);

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
