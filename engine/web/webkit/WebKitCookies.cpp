/*
 * Turns WebKit's asynchronous cookie calls into blocking ones on the store of the default web
 * context. Each operation starts a request whose callback fills a shared Answer, and Await runs
 * the GLib main context until that answer is done or two seconds have passed. Other GLib events,
 * page signals among them, can therefore be dispatched inside Clear, Set or Get, so callers must
 * be ready for sink callbacks during the call.
 */
#include "engine/web/webkit/WebKitCookies.h"

#include <webkit2/webkit2.h>

#include <chrono>
#include <memory>

#include "engine/core/Log.h"
#include "engine/web/WebView.h"

namespace engine {
namespace {

constexpr auto kWait = std::chrono::seconds(2);

WebKitWebsiteDataManager* DataManager() {
  return webkit_web_context_get_website_data_manager(webkit_web_context_get_default());
}

WebKitCookieManager* CookieManager() {
  return webkit_website_data_manager_get_cookie_manager(DataManager());
}

// One answer awaited; shared with the callback, which may come after a
// time-out has given up on it.
template <class T>
struct Answer {
  bool done = false;
  T value{};
};

template <class T>
bool Await(const std::shared_ptr<Answer<T>>& answer, const char* what) {
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  // Sleeps a millisecond only when nothing was ready, which avoids a busy loop without delaying
  // waiting events.
  while (!answer->done && std::chrono::steady_clock::now() < deadline)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  if (!answer->done) Log::Error(std::string("[WebKitCookies] ") + what + " got no answer in time");
  return answer->done;
}

using Flag = Answer<bool>;
using Holder = std::shared_ptr<Flag>;

}  // namespace

void WebKitCookies::Clear() {
  auto answer = std::make_shared<Flag>();
  webkit_website_data_manager_clear(
      DataManager(), WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Holder> holder(static_cast<Holder*>(data));
        (*holder)->value = webkit_website_data_manager_clear_finish(
            WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
        (*holder)->done = true;
      },
      new Holder(answer));
  Await(answer, "clearing the cookies");
}

void WebKitCookies::Set(const std::string& url, const std::string& cookie) {
  GUri* origin = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
  // The origin supplies the domain and path that the cookie text leaves out. An unreadable address
  // ends in the same refusal as an unreadable cookie.
  SoupCookie* parsed = origin ? soup_cookie_parse(cookie.c_str(), origin) : nullptr;
  if (origin) g_uri_unref(origin);
  if (!parsed) {
    Log::Error("[WebKitCookies] cookie for " + WebView::ForLog(url) + " refused: not a cookie");
    return;
  }
  auto answer = std::make_shared<Flag>();
  webkit_cookie_manager_add_cookie(
      CookieManager(), parsed, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Holder> holder(static_cast<Holder*>(data));
        (*holder)->value =
            webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
        (*holder)->done = true;
      },
      new Holder(answer));
  soup_cookie_free(parsed);
  Await(answer, "setting a cookie");
}

std::string WebKitCookies::Get(const std::string& url, const std::string& key) {
  using Found = Answer<std::string>;
  // The callback has to be a plain function and can capture nothing, so the key travels with the
  // answer.
  struct Call {
    std::shared_ptr<Found> answer;
    std::string key;
  };
  auto answer = std::make_shared<Found>();
  webkit_cookie_manager_get_cookies(
      CookieManager(), url.c_str(), nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Call> call(static_cast<Call*>(data));
        GList* cookies =
            webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
        for (GList* c = cookies; c; c = c->next) {
          auto* cookie = static_cast<SoupCookie*>(c->data);
          // There is no early exit: if cookies of different paths share the name, the last in
          // WebKit's list wins.
          if (call->key == soup_cookie_get_name(cookie)) call->answer->value = soup_cookie_get_value(cookie);
        }
        g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
        call->answer->done = true;
      },
      new Call{answer, key});
  Await(answer, "reading a cookie");
  // Empty after a time-out too, just as when no cookie matches.
  return answer->value;
}

}  // namespace engine
