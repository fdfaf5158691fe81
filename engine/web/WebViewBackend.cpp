/*
 * Chooses the browser behind a web view: the installed factory's, or the headless model when there
 * is no factory or it returns null. The factory and the platform pump are shared by the whole
 * program.
 */
#include "engine/web/WebViewBackend.h"

#include "engine/web/HeadlessWebView.h"

namespace engine {
namespace {

// A function-local static is ready on first use, even during another file's static initialisation.
WebViewBackend::Factory& TheFactory() {
  static WebViewBackend::Factory factory;
  return factory;
}

std::function<void()>& ThePump() {
  static std::function<void()> pump;
  return pump;
}

}  // namespace

std::unique_ptr<WebViewBackend> WebViewBackend::Create(WebViewSink sink) {
  // The factory gets a copy of the sink, since the fallback below still needs it.
  if (TheFactory())
    if (auto made = TheFactory()(sink)) return made;
  return std::make_unique<HeadlessWebView>(std::move(sink));
}

void WebViewBackend::InstallFactory(Factory factory) { TheFactory() = std::move(factory); }

void WebViewBackend::PumpPlatform() {
  if (ThePump()) ThePump()();
}

void WebViewBackend::InstallPlatformPump(std::function<void()> pump) {
  ThePump() = std::move(pump);
}

}  // namespace engine
