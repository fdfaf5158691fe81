#pragma once
// What the end scene and the promotion screen share: button press
// bookkeeping and the e-mail sign-up. "Button_Subscribe" opens the on-screen
// keyboard; a finished address is checked and posted over https to the
// setting "signupUrl" as a multipart form; "MailSent" is stored only after a
// 2xx answer. A child's address is never logged nor written to a file.
//
//   class LastScene : public engine::Behaviour<LastScene, SignUpScreen> {};
//   OpenKeyboard();        // on the subscribe button
//   CheckAddress();        // every frame, after the screen's own input
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/device/TouchScreenKeyboard.h"

namespace game::runner::endscene {

class SignUpScreen : public engine::Component {
 public:
  static constexpr std::string_view kUrlSetting = "signupUrl";
  static constexpr std::string_view kSentKey = "MailSent";
  static constexpr std::string_view kField = "NekiNaziv";
  static constexpr std::string_view kFileName = "index.php";
  static constexpr std::string_view kSuccessText = "SUCCESSFULLY UPLOAD";
  static constexpr std::string_view kFailureText = "ERROR UPLOADING";
  static constexpr double kTimeoutSeconds = 30;

  engine::Vector3 originalScale = engine::Vector3::one();
  std::string clickedItem, releasedItem;
  std::shared_ptr<engine::TouchScreenKeyboard> keyboard;
  std::string mail;
  engine::Ref<engine::GameObject> invalidMail;

  // Non-empty and holding "@".
  static bool IsAddress(std::string_view text);
  // What the log may show of a typed text: its shape, none of its characters.
  static std::string Redacted(std::string_view text);
  // UTF-16 little-endian, no byte-order mark, no terminator.
  static std::string GetBytes(std::string_view text);
  // The form: one file part named kField with the file name kFileName.
  static std::string MultipartBody(std::string_view content, std::string_view boundary);

  void OpenKeyboard();
  // With a finished keyboard: takes its text, lets it go and checks it; a
  // good address hides the subscribe button and is sent.
  void CheckAddress();
  engine::Routine postToServer();

 private:
  // The "MAIL" line: what is being typed, then the answer's fixed text.
  static void ShowLine(const std::string& line);
  // The answer's fixed text; "MailSent" after success.
  static void ShowResult(bool sent);
};

}  // namespace game::runner::endscene
