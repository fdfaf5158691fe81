/*
 * Takes an e-mail address from the on-screen keyboard to an https form post and shows the outcome
 * as a fixed text. OpenKeyboard creates the keyboard, CheckAddress polls it, and an accepted
 * address waits in mail until postToServer turns it into bytes and clears the member. The routine
 * then fetches the endpoint, builds the form, waits for the request and hands the outcome to
 * ShowResult. Cancelled or rejected text is cleared on the spot, and typed text is logged only in
 * redacted form.
 */
#include "game/runner/endscene/SignUpScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/Settings.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/Guid.h"

namespace game::runner::endscene {

using engine::Log;
using engine::TouchScreenKeyboard;

namespace {

constexpr const char* kTag = "[SignUp] ";

// The configured endpoint, or "" (logged) when sign-up is off or the address
// is not a plain https one.
std::string Endpoint() {
  const std::string url = engine::Settings::GetString(SignUpScreen::kUrlSetting);
  if (url.empty()) {
    Log::Warning(std::string(kTag) + "sign-up is off (\"signupUrl\" is empty); nothing sent");
    return {};
  }
  auto parsed = engine::Url::Parse(url);
  // An address that carries user info is refused even when its scheme is https.
  if (!parsed || parsed->scheme != "https" || parsed->hasUserInfo) {
    Log::Error(std::string(kTag) + "\"signupUrl\" is not an https address; nothing sent");
    return {};
  }
  return url;
}

}  // namespace

bool SignUpScreen::IsAddress(std::string_view text) {
  return !text.empty() && text.find('@') != std::string_view::npos;
}

std::string SignUpScreen::Redacted(std::string_view text) {
  if (text.empty()) return {};
  return IsAddress(text) ? "***@***" : "***";
}

std::string SignUpScreen::GetBytes(std::string_view text) {
  std::string bytes;
  // Low byte first: "@" (0x0040) becomes 40 00. A character beyond 16 bits comes as two units and
  // gives four bytes.
  for (char16_t unit : engine::Strings::ToUtf16(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::string SignUpScreen::MultipartBody(std::string_view content, std::string_view boundary) {
  std::string body = "--" + std::string(boundary) + "\r\n";
  body += "Content-Disposition: form-data; name=\"" + std::string(kField) + "\"; filename=\"" +
          std::string(kFileName) + "\"\r\n";
  body += "Content-Type: application/octet-stream\r\n\r\n";
  // Appended by length, so the zero bytes of UTF-16 text are kept.
  body += content;
  // The line break before the boundary belongs to the delimiter, not to the content.
  body += "\r\n--" + std::string(boundary) + "--\r\n";
  return body;
}

void SignUpScreen::OpenKeyboard() {
  // A second call while the player types keeps the open keyboard and its text.
  if (keyboard && keyboard->active()) return;
  keyboard = TouchScreenKeyboard::Open("", TouchScreenKeyboard::Type::EmailAddress);
}

void SignUpScreen::CheckAddress() {
  if (!keyboard) return;
  if (keyboard->active()) return ShowLine(keyboard->text() + "_");
  // Status and text must be read before the reset lets the keyboard go.
  const bool finished = keyboard->status() == TouchScreenKeyboard::Status::Done;
  mail = keyboard->text();
  keyboard.reset();
  ShowLine("");
  if (!finished) {  // cancelled or lost: nothing was submitted
    mail.clear();
    return;
  }
  if (!IsAddress(mail)) {
    Log::Info("treba da je prazno: " + Redacted(mail));
    if (engine::GameObject* warning = invalidMail.Get()) warning->SetActive(true);
    mail.clear();
    return;
  }
  Log::Info("poruka: " + Redacted(mail));
  if (engine::GameObject* warning = invalidMail.Get())
    if (warning->activeSelf()) warning->SetActive(false);
  // With the button hidden, no further tap on it can start a second post.
  if (engine::GameObject* subscribe = engine::GameObject::Find("Button_Subscribe"))
    subscribe->SetActive(false);
  // mail stays filled here, because the routine reads it only after the end of the frame.
  StartRoutine(postToServer());
}

engine::Routine SignUpScreen::postToServer() {
  co_await engine::WaitForEndOfFrame{};
  // Only this routine holds the address from here on.
  const std::string bytes = GetBytes(mail);
  mail.clear();
  const std::string url = Endpoint();
  if (url.empty()) co_return ShowResult(false);
  // A boundary found inside the content would end the part early, hence a new one until none
  // occurs.
  std::string boundary = "----" + engine::Guid::NewGuid();
  while (bytes.find(boundary) != std::string::npos) boundary = "----" + engine::Guid::NewGuid();
  auto request = engine::WebRequest::Post(url, MultipartBody(bytes, boundary),
                                          "multipart/form-data; boundary=" + boundary);
  // Only to the endpoint itself: a redirect answers as a failure.
  request->SetHttpsOnly(true)->SetRedirectLimit(0)->SetTimeout(kTimeoutSeconds);
  request->Send();
  co_await *request;
  const long code = request->responseCode();
  // A completed exchange is not enough: a 302 or 500 answer counts as a failure too.
  const bool sent = request->result() == engine::WebRequest::Result::Success && code >= 200 && code < 300;
  if (!sent)
    Log::Warning(std::string(kTag) + "sending failed (" + std::to_string(code) + "): " +
                 request->error());
  else
    Log::Info(std::string(kTag) + "address sent");
  request.reset();
  ShowResult(sent);
}

void SignUpScreen::ShowLine(const std::string& line) {
  if (engine::GameObject* label = engine::GameObject::Find("MAIL"))
    if (auto* text = label->GetComponent<engine::TextMesh>()) text->text = line;
}

void SignUpScreen::ShowResult(bool sent) {
  ShowLine(std::string(sent ? kSuccessText : kFailureText));
  if (!sent) return;
  // Saved at once, so the flag does not depend on a later save.
  engine::PlayerPrefs::SetInt(kSentKey, 1);
  engine::PlayerPrefs::Save();
}

}  // namespace game::runner::endscene
