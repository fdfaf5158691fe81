/*
 * Shows pages in a GTK window laid over the game and reports what they do through the callbacks of
 * a WebViewSink. Create starts GTK once, then the constructor connects WebKit's signals to static
 * handlers that get the Impl as a raw pointer. The sink's decideNavigation is asked by Load, by
 * the policy handler and again on redirects. The fields failed, failedUri and errorPageLoading tie
 * the load handlers to ShowErrorPage, Reload and CurrentUrl. Signals and the answers to scripts
 * and snapshots arrive as the GLib context runs, which is the job of the pump that Create
 * installs.
 */
#include "engine/web/webkit/WebKitBackend.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/net/Url.h"
#include "engine/web/WebView.h"
#include "engine/web/WebViewCookies.h"
#include "engine/web/webkit/WebKitCookies.h"

namespace engine {
namespace {

// State shared by all backends of the process. Once GTK is up, started stays true and later Create
// calls skip the start-up; toDesktop maps a view's frame to desktop coordinates.
struct Platform {
  bool started = false;
  WebKitBackend::ToDesktop toDesktop;
};

Platform& ThePlatform() {
  static Platform p;
  return p;
}

// Each turn dispatches what is ready. The loop ends at the first turn that finds nothing to do, or
// after 100 turns.
void PumpGlib() {
  // Without blocking, and bounded: a busy page must not hold up the frame.
  for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

}  // namespace

// Held by a shared_ptr, so its address stays fixed for the signal handlers, and pending script and
// snapshot calls can keep a weak_ptr that tells them when the backend is gone.
struct WebKitBackend::Impl : std::enable_shared_from_this<WebKitBackend::Impl> {
  WebViewSink sink;
  GtkWidget* window = nullptr;
  ::WebKitWebView* view = nullptr;
  Rect frame{};
  // The desktop rectangle applied last. Its negative size matches no real frame, so the first
  // Place reaches GTK.
  Rect placed{-1, -1, -1, -1};
  bool visible = false;
  // Set when a load fails and cleared when the next one starts. WebKit signals a finish after a
  // failure too, and this flag keeps that from being reported as pageFinished.
  bool failed = false;
  std::string failedUri;      // the address of the last load that failed
  bool errorPageLoading = false;  // the error page's own load raises no page events
  // The certificate accepted last and its host: WebKit refusing it again
  // would otherwise retry for ever.
  std::string acceptedHost;
  // Holds a reference of its own, released when another certificate replaces it or the backend is
  // destroyed.
  GTlsCertificate* accepted = nullptr;

  using Weak = std::weak_ptr<Impl>;
  static Impl* From(gpointer data) { return static_cast<Impl*>(data); }
  Weak* NewWeak() { return new Weak(weak_from_this()); }

  void Place();
  static gboolean OnDecide(::WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                           gpointer);
  static void OnLoadChanged(::WebKitWebView*, WebKitLoadEvent, gpointer);
  static gboolean OnLoadFailed(::WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer);
  static gboolean OnTlsFailed(::WebKitWebView*, gchar*, GTlsCertificate*, GTlsCertificateFlags,
                              gpointer);
  // Returning null gives WebKit no view to put a new window in, so none opens.
  static GtkWidget* OnCreate(::WebKitWebView*, WebKitNavigationAction*, gpointer) {
    return nullptr;
  }
  static void OnClose(::WebKitWebView*, gpointer);
  // Escape acts as the back key. TRUE consumes the event; other keys, or a sink without backKey,
  // let it pass on.
  static gboolean OnKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data) {
    Impl* d = From(data);
    if (event->keyval != GDK_KEY_Escape || !d->sink.backKey) return FALSE;
    d->sink.backKey();
    return TRUE;
  }
};

void WebKitBackend::StartPlatform(ToDesktop toDesktop) {
  ThePlatform().toDesktop = std::move(toDesktop);
}

std::unique_ptr<WebViewBackend> WebKitBackend::Create(WebViewSink sink) {
  // GTK starts with the first page, so a game that shows none never starts it.
  Platform& p = ThePlatform();
  if (!p.started) {
    // A failed start leaves started false, so the next Create tries again.
    if (!gtk_init_check(nullptr, nullptr)) {
      Log::Error("[WebKitBackend] GTK does not start (no display); the web page stays empty");
      return nullptr;
    }
    p.started = true;
    WebViewBackend::InstallPlatformPump(PumpGlib);
    // WebKitCookies works on WebKit's default context, so it is installed only once GTK has
    // started.
    WebViewCookies::Install(std::make_unique<WebKitCookies>());
  }
  return std::make_unique<WebKitBackend>(std::move(sink));
}

void WebKitBackend::StopPlatform() {
  if (ThePlatform().started) PumpGlib();  // lets closed windows go
  WebViewBackend::InstallPlatformPump({});
  // Only a start in Create replaced the cookie map, so only then is the map put back.
  if (ThePlatform().started) WebViewCookies::Install(nullptr);
  ThePlatform().toDesktop = {};
}

WebKitBackend::WebKitBackend(WebViewSink sink) : impl_(std::make_shared<Impl>()) {
  Impl& d = *impl_;
  d.sink = std::move(sink);
  d.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(d.window), FALSE);
  gtk_window_set_keep_above(GTK_WINDOW(d.window), TRUE);
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(d.window), TRUE);
  d.view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  gtk_container_add(GTK_CONTAINER(d.window), GTK_WIDGET(d.view));
  // A plain pointer that takes no reference, which is why the destructor has to disconnect every
  // handler that was given it.
  gpointer data = &d;
  g_signal_connect(d.view, "decide-policy", G_CALLBACK(Impl::OnDecide), data);
  g_signal_connect(d.view, "load-changed", G_CALLBACK(Impl::OnLoadChanged), data);
  g_signal_connect(d.view, "load-failed", G_CALLBACK(Impl::OnLoadFailed), data);
  g_signal_connect(d.view, "load-failed-with-tls-errors", G_CALLBACK(Impl::OnTlsFailed), data);
  g_signal_connect(d.view, "create", G_CALLBACK(Impl::OnCreate), data);
  g_signal_connect(d.view, "close", G_CALLBACK(Impl::OnClose), data);
  g_signal_connect(d.window, "key-release-event", G_CALLBACK(Impl::OnKeyRelease), data);
}

WebKitBackend::~WebKitBackend() {
  // Disconnecting comes before the window is destroyed, so that no signal raised on the way down
  // reaches an Impl that is going away.
  g_signal_handlers_disconnect_by_data(impl_->view, impl_.get());
  g_signal_handlers_disconnect_by_data(impl_->window, impl_.get());
  if (impl_->accepted) g_object_unref(impl_->accepted);
  // The window contains the view, so this destroys both.
  gtk_widget_destroy(impl_->window);
}

void WebKitBackend::Impl::Place() {
  auto& toDesktop = ThePlatform().toDesktop;
  // Without a mapping the frame is used as desktop coordinates unchanged.
  Rect r = toDesktop ? toDesktop(frame) : frame;
  // Place runs every frame while the view is visible, so an unchanged rectangle must not cost a
  // move and a resize.
  if (r.x == placed.x && r.y == placed.y && r.width == placed.width && r.height == placed.height)
    return;
  placed = r;
  gtk_window_move(GTK_WINDOW(window), static_cast<int>(r.x), static_cast<int>(r.y));
  // GTK accepts only positive sizes. A width of 0.4 is cut to 0 by the cast and then raised to 1.
  gtk_window_resize(GTK_WINDOW(window), std::max(1, static_cast<int>(r.width)),
                    std::max(1, static_cast<int>(r.height)));
}

// TRUE tells WebKit that the decision has been made here. FALSE, returned for response decisions,
// leaves them to WebKit's default handling.
gboolean WebKitBackend::Impl::OnDecide(::WebKitWebView*, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer data) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // Script- and link-opened windows would escape the address check.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  Impl* d = From(data);
  // A request without an address, or a sink without a check, is refused.
  if (!uri || !d->sink.decideNavigation || !d->sink.decideNavigation(uri, true)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  webkit_policy_decision_use(decision);
  return TRUE;
}

void WebKitBackend::Impl::OnLoadChanged(::WebKitWebView* view, WebKitLoadEvent event,
                                        gpointer data) {
  Impl* d = From(data);
  const char* uri = webkit_web_view_get_uri(view);
  const std::string url = uri ? uri : "";
  // While the error page loads, failedUri has to survive, so its start must not reach the reset
  // below. Its finish ends this state, and the next load is reported as usual.
  if (d->errorPageLoading) {
    if (event == WEBKIT_LOAD_FINISHED) d->errorPageLoading = false;
    return;
  }
  if (event == WEBKIT_LOAD_REDIRECTED && d->sink.decideNavigation &&
      !d->sink.decideNavigation(url, true)) {
    // A server's redirect is a navigation too.
    webkit_web_view_stop_loading(view);
    return;
  }
  if (event == WEBKIT_LOAD_STARTED) {
    d->failed = false;
    d->failedUri.clear();
    if (d->sink.pageStarted) d->sink.pageStarted(url);
  } else if (event == WEBKIT_LOAD_FINISHED && !d->failed) {
    // Stays 0 when there is no response to take a status from.
    int status = 0;
    if (auto* resource = webkit_web_view_get_main_resource(view))
      if (auto* response = webkit_web_resource_get_response(resource))
        status = static_cast<int>(webkit_uri_response_get_status_code(response));
    if (d->sink.pageFinished) d->sink.pageFinished(status, url);
  }
}

gboolean WebKitBackend::Impl::OnLoadFailed(::WebKitWebView*, WebKitLoadEvent, gchar* uri,
                                           GError* error, gpointer data) {
  Impl* d = From(data);
  // A navigation the address check stopped is no page error.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR,
                      WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
    return FALSE;
  // Set before pageError runs, because the callback may call ShowErrorPage or Reload, and both
  // read failedUri.
  d->failed = true;
  d->failedUri = uri ? uri : "";
  if (d->sink.pageError) d->sink.pageError(error ? error->code : -1, error ? error->message : "");
  return FALSE;  // WebKit shows its own error page, unless the game shows its own
}

// Gives a certificate that WebKit refused a second chance against the caBundle authorities. On
// success the certificate is allowed for this host and the load is started anew; otherwise the
// load counts as failed. The flags in the log are those WebKit reported, not the result of the
// bundle check.
gboolean WebKitBackend::Impl::OnTlsFailed(::WebKitWebView* view, gchar* uri,
                                          GTlsCertificate* certificate, GTlsCertificateFlags flags,
                                          gpointer data) {
  Impl* d = From(data);
  auto parsed = Url::Parse(uri ? uri : "");
  const std::string bundle = Settings::GetString("caBundle");
  bool trusted = false;
  // The same certificate refused again for the same host means that allowing it did not help. The
  // bundle check is then skipped, trusted stays false and the load ends as an error.
  const bool again = parsed && d->accepted && d->acceptedHost == parsed->host &&
                     g_tls_certificate_is_same(d->accepted, certificate);
  if (parsed && !bundle.empty() && !again) {
    GError* error = nullptr;
    if (GTlsDatabase* db = g_tls_file_database_new(bundle.c_str(), &error)) {
      GSocketConnectable* identity = g_network_address_new(parsed->host.c_str(), 443);
      // Passing the identity makes the check cover the host name as well as the chain.
      GTlsCertificateFlags found = g_tls_database_verify_chain(
          db, certificate, G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER, identity, nullptr,
          G_TLS_DATABASE_VERIFY_NONE, nullptr, &error);
      // Both are needed: found reports problems with the certificate, error a check that could not
      // be carried out.
      trusted = found == 0 && !error;
      g_object_unref(identity);
      g_object_unref(db);
    }
    if (error) g_error_free(error);
  }
  if (!trusted) {
    Log::Warning("[WebKitBackend] certificate refused for " + WebView::ForLog(uri ? uri : "") +
                 " (flags " + std::to_string(static_cast<int>(flags)) + ")");
    d->failed = true;
    d->failedUri = uri ? uri : "";
    if (d->sink.pageError) d->sink.pageError(-1202, "certificate not trusted");
    return FALSE;
  }
  if (d->accepted) g_object_unref(d->accepted);
  // The signal lends the certificate only for the length of the call, so keeping it for the next
  // comparison takes a reference.
  d->accepted = G_TLS_CERTIFICATE(g_object_ref(certificate));
  d->acceptedHost = parsed->host;
  Log::Info("[WebKitBackend] certificate of " + parsed->host + " trusted through caBundle");
  auto* context = webkit_web_view_get_context(view);
  // The allowance must be in place before the load below, or the same certificate would be refused
  // again. It belongs to the web context, which views can share.
  webkit_web_context_allow_tls_certificate_for_host(context, certificate, parsed->host.c_str());
  webkit_web_view_load_uri(view, uri);
  // TRUE marks the failure as handled, as a new load has already taken its place.
  return TRUE;
}

// The page asked to be closed. Only the sink is told; the window stays until the owner hides it or
// destroys the backend.
void WebKitBackend::Impl::OnClose(::WebKitWebView*, gpointer data) {
  Impl* d = From(data);
  if (d->sink.shouldClose) d->sink.shouldClose();
}

void WebKitBackend::Load(const std::string& url) {
  // The first load passes the same check as every later navigation.
  if (impl_->sink.decideNavigation && !impl_->sink.decideNavigation(url, true)) return;
  webkit_web_view_load_uri(impl_->view, url.c_str());
}

void WebKitBackend::LoadHtml(const std::string& html, const std::string& baseUrl) {
  webkit_web_view_load_html(impl_->view, html.c_str(), baseUrl.empty() ? nullptr : baseUrl.c_str());
}

void WebKitBackend::ShowErrorPage(const std::string& html) {
  // The address that failed is preferred, since the view may by now report another one. Without a
  // failure the page now shown is replaced.
  const std::string failed = impl_->failedUri.empty() ? CurrentUrl() : impl_->failedUri;
  if (failed.empty()) {
    LoadHtml(html, "");
    return;
  }
  // WebKit's own way for an error page: outside the back-forward list, in
  // place of the failed address.
  impl_->errorPageLoading = true;
  webkit_web_view_load_alternate_html(impl_->view, html.c_str(), failed.c_str(), nullptr);
}

void WebKitBackend::Reload() {
  // Over a failed page, the failed address is tried again.
  if (!impl_->failedUri.empty()) {
    // A copy, because the start of the new load clears failedUri while Load may still be using its
    // argument.
    const std::string failed = impl_->failedUri;
    Load(failed);
    return;
  }
  webkit_web_view_reload(impl_->view);
}
void WebKitBackend::Stop() { webkit_web_view_stop_loading(impl_->view); }

std::string WebKitBackend::CurrentUrl() const {
  // After a failure the failed address counts as the current one, so script checks and AddScript's
  // host pattern go by it too.
  if (!impl_->failedUri.empty()) return impl_->failedUri;
  const char* uri = webkit_web_view_get_uri(impl_->view);
  return uri ? uri : "";
}

bool WebKitBackend::CanGoBack() const { return webkit_web_view_can_go_back(impl_->view); }
bool WebKitBackend::CanGoForward() const { return webkit_web_view_can_go_forward(impl_->view); }
void WebKitBackend::GoBack() { webkit_web_view_go_back(impl_->view); }
void WebKitBackend::GoForward() { webkit_web_view_go_forward(impl_->view); }

namespace {

// Carries one script request across the asynchronous call. It is allocated in Evaluate and freed
// in ScriptFinished.
struct ScriptCall {
  std::weak_ptr<WebKitBackend::Impl> owner;
  std::function<void(std::string)> done;
};

void ScriptFinished(GObject* source, GAsyncResult* result, gpointer data) {
  // Takes ownership at once, so the request is freed on every way out.
  std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  std::string text;
  if (value) {
    // A result of undefined or null gives an empty text, and so does a script that fails; done
    // cannot tell these apart.
    if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
      char* s = jsc_value_to_string(value);
      text = s ? s : "";
      g_free(s);
    }
    g_object_unref(value);
  }
  if (error) g_error_free(error);
  // The answer may come after the backend is gone. Then done is dropped, as whatever it refers to
  // may be gone as well.
  if (!call->owner.expired() && call->done) call->done(text);
}

}  // namespace

void WebKitBackend::Evaluate(const std::string& code, std::function<void(std::string)> done) {
  // On a refusal done is not called at all, so a caller must not wait for it.
  if (impl_->sink.mayRunScripts && !impl_->sink.mayRunScripts(CurrentUrl())) return;
  auto* call = new ScriptCall{impl_, std::move(done)};
  webkit_web_view_evaluate_javascript(impl_->view, code.c_str(), -1, nullptr, nullptr, nullptr,
                                      ScriptFinished, call);
}

void WebKitBackend::AddScript(const std::string& code, std::function<void(std::string)> done) {
  auto parsed = Url::Parse(CurrentUrl());
  if (!parsed || !impl_->sink.mayRunScripts || !impl_->sink.mayRunScripts(CurrentUrl())) return;
  // Injected into later pages of this host only.
  const std::string pattern = parsed->scheme + "://" + parsed->host + "/*";
  const char* allow[] = {pattern.c_str(), nullptr};
  auto* script = webkit_user_script_new(code.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, allow, nullptr);
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(impl_->view),
                                         script);
  // The content manager keeps its own reference, so the one from creation is given back.
  webkit_user_script_unref(script);
  // The injected script acts only on pages loaded from now on, so the page already shown runs the
  // code here.
  Evaluate(code, std::move(done));
}

void WebKitBackend::SetFrame(Rect frame) {
  impl_->frame = frame;
  impl_->Place();
}

void WebKitBackend::SetVisible(bool visible) {
  impl_->visible = visible;
  if (visible) {
    // Forgetting the last rectangle makes Place move and resize the window even if the frame is
    // the same as before it was hidden.
    impl_->placed = {-1, -1, -1, -1};
    impl_->Place();
    gtk_widget_show_all(impl_->window);
  } else {
    gtk_widget_hide(impl_->window);
  }
}

void WebKitBackend::ApplyLook(const WebViewLook& look) {
  GdkRGBA colour{look.background.r, look.background.g, look.background.b, look.background.a};
  webkit_web_view_set_background_color(impl_->view, &colour);
  // Opacity applies to the whole window, page included, unlike the background's own alpha above.
  gtk_widget_set_opacity(impl_->window, std::clamp(look.alpha, 0.f, 1.f));
  webkit_settings_set_zoom_text_only(webkit_web_view_get_settings(impl_->view), FALSE);
}

void WebKitBackend::ApplyGlobals(const WebViewGlobals& g) {
  WebKitSettings* s = webkit_web_view_get_settings(impl_->view);
  webkit_settings_set_enable_javascript(s, g.javaScriptEnabled);
  // Off whatever the globals say, in line with OnDecide and OnCreate, which turn new windows down.
  webkit_settings_set_javascript_can_open_windows_automatically(s, FALSE);
  // The setting has the opposite sense: autoplay on means no user gesture is required.
  webkit_settings_set_media_playback_requires_user_gesture(s, !g.autoPlay);
  webkit_settings_set_media_playback_allows_inline(s, g.inlinePlay);
  webkit_settings_set_enable_developer_extras(s, g.remoteDebugging);
}

void WebKitBackend::ClearCache() {
  auto* manager = webkit_web_view_get_website_data_manager(impl_->view);
  // A time span of 0 clears entries of any age. Cookies are not in the mask and stay. Without a
  // callback the call returns at once and completion is not reported.
  webkit_website_data_manager_clear(
      manager,
      static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE |
                                          WEBKIT_WEBSITE_DATA_DISK_CACHE),
      0, nullptr, nullptr, nullptr);
}

void WebKitBackend::Pump() {
  // The game window may have moved or been resized.
  if (impl_->visible) impl_->Place();
}

namespace {

// Like ScriptCall, allocated by the request and freed by its callback.
struct SnapshotCall {
  std::weak_ptr<WebKitBackend::Impl> owner;
  std::function<void(std::optional<TextureData>)> done;
};

void SnapshotFinished(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<SnapshotCall> call(static_cast<SnapshotCall*>(data));
  GError* error = nullptr;
  cairo_surface_t* surface =
      webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
  std::optional<TextureData> picture;
  // Other pixel formats are not converted: picture stays empty and done receives nothing, as on an
  // error.
  if (surface && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
    cairo_surface_flush(surface);
    TextureData t;
    t.width = cairo_image_surface_get_width(surface);
    t.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* px = cairo_image_surface_get_data(surface);
    t.rgba.resize(static_cast<std::size_t>(t.width) * t.height * 4);
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        // Rows are stepped by stride, since cairo may pad them beyond width * 4 bytes.
        const unsigned char* p = px + y * stride + x * 4;  // B G R A, native little-endian
        // The target has no padding: in a picture 10 wide, the pixel at x = 2, y = 1 starts at
        // byte (1 * 10 + 2) * 4 = 48. Red and blue change places on the way.
        unsigned char* q = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
        q[0] = p[2];
        q[1] = p[1];
        q[2] = p[0];
        q[3] = p[3];
      }
    picture = std::move(t);
  }
  if (surface) cairo_surface_destroy(surface);
  if (error) g_error_free(error);
  if (!call->owner.expired() && call->done) call->done(std::move(picture));
}

}  // namespace

void WebKitBackend::Snapshot(std::function<void(std::optional<TextureData>)> done) {
  auto* call = new SnapshotCall{impl_, std::move(done)};
  // Takes the visible part of the page, not its full scrolled length.
  webkit_web_view_get_snapshot(impl_->view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                               WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, SnapshotFinished, call);
}

}  // namespace engine
