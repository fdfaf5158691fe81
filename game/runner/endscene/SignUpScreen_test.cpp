// The e-mail sign-up from the end scene to a loopback HTTPS server: the
// address check, the form's bytes, "MailSent" only after a 2xx answer, and
// nothing of the child's address in the log or in the data folder.
#include "game/runner/endscene/SignUpScreen.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/TextMesh.h"
#include "game/runner/testing/OldScreenFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunUntilNetwork.h"

namespace game::runner::endscene {
namespace {

using engine::PlayerPrefs;
using engine::testing::LoopbackServer;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Its pieces "mia" and "zoo.example" are what ExpectNoTraceOfTheAddress searches for.
constexpr const char* kAddress = "mia.bloom@zoo.example";

TEST(SignUpAddress, AnyTextWithAnAtSignPassesAndNothingElse) {
  // Even "@" alone is good, since IsAddress looks at nothing but the sign.
  for (const char* good : {"mia@zoo.example", "@", "  x@y  ", "a@@b", "ž@ž", "@no-name"})
    EXPECT_TRUE(SignUpScreen::IsAddress(good)) << good;
  // The last text holds the full-width sign, a different character from "@".
  for (const char* bad : {"", " ", "mia.zoo.example", "mia(at)zoo", "＠"})
    EXPECT_FALSE(SignUpScreen::IsAddress(bad)) << bad;
}

// The two masks differ only by whether an "@" was typed; neither gives away the length.
TEST(SignUpAddress, TheLogFormKeepsNoCharacterOfTheText) {
  EXPECT_EQ(SignUpScreen::Redacted(""), "");
  EXPECT_EQ(SignUpScreen::Redacted(kAddress), "***@***");
  EXPECT_EQ(SignUpScreen::Redacted("mia"), "***");
}

TEST(SignUpAddress, BytesAreUtf16LittleEndianWithoutMarkOrEnd) {
  // The explicit length is needed because the literal holds zero bytes and would otherwise end
  // after "a".
  EXPECT_EQ(SignUpScreen::GetBytes("a@b"), std::string("a\0@\0b\0", 6));
  EXPECT_EQ(SignUpScreen::GetBytes("é"), std::string("\xE9\x00", 2));
  // U+1F600 is the surrogate pair D83D DE00, each unit written low byte first.
  EXPECT_EQ(SignUpScreen::GetBytes("😀"), std::string("\x3D\xD8\x00\xDE", 4));
  EXPECT_EQ(SignUpScreen::GetBytes(""), "");
}

TEST(SignUpForm, OneFilePartBetweenTheBoundaries) {
  // The content ends in a zero byte to show that the body keeps it in front of the closing
  // boundary.
  EXPECT_EQ(SignUpScreen::MultipartBody(std::string("a\0", 2), "XYZ"),
            std::string("--XYZ\r\n"
                        "Content-Disposition: form-data; name=\"NekiNaziv\"; filename=\"index.php\"\r\n"
                        "Content-Type: application/octet-stream\r\n\r\n") +
                std::string("a\0", 2) + "\r\n--XYZ--\r\n");
}

// Runs the sign-up as a player would, against a local HTTPS server. A test scripts the answer,
// opens the scene with the endpoint set, types an address, waits for one of the two fixed texts
// and then looks at the server, the prefs and the log.
class SignUpTest : public testing::OldScreenFixture {
 protected:
  SignUpTest() {
    // The reply repeats the address, so using the reply's text on screen, in the log or in a file
    // would be noticed.
    server.Script("/signup", {.status = 200, .body = "<b>thanks, " + std::string(kAddress) + "</b>"});
    engine::Settings::Set("caBundle", server.CaBundlePath());
  }
  void Open(const std::string& url) {
    // Endpoint reads this setting when an address is sent, so it must be in place before one is
    // submitted.
    engine::Settings::Set("signupUrl", url);
    Launch(kLastScene);
  }
  // A line end in the typed text finishes the keyboard; without it the keyboard would stay open
  // and nothing would be checked.
  void Subscribe(const std::string& typed) {
    Tap("Button_Subscribe");
    input.Type(typed);
  }
  std::string Mail() { return Obj("MAIL")->GetComponent<engine::TextMesh>()->text; }
  // True means only that an answer is on the screen; the caller still has to check which of the
  // two it is.
  bool Answered() {
    return engine::testing::RunUntilNetwork(h, [&] { return Mail() == SignUpScreen::kSuccessText ||
                                                            Mail() == SignUpScreen::kFailureText; });
  }
  // Nothing of the address: not in the log, not in any file of the data folder.
  void ExpectNoTraceOfTheAddress() {
    // The pieces are searched one by one, so part of an address is found as well.
    for (const auto& e : h.LogEntries()) {
      EXPECT_THAT(e.text, ::testing::Not(HasSubstr("mia"))) << e.text;
      EXPECT_THAT(e.text, ::testing::Not(HasSubstr("zoo.example"))) << e.text;
    }
    // Closes the store before its files are read back, so tests ask PlayerPrefs their questions
    // before calling this.
    PlayerPrefs::Close();
    // The form's bytes are UTF-16, which the search for the plain text would miss.
    const std::string wide = SignUpScreen::GetBytes("zoo.example");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path())) {
      EXPECT_NE(entry.path().filename(), "mailList.txt");
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(bytes.find("zoo.example"), std::string::npos) << entry.path();
      EXPECT_EQ(bytes.find(wide), std::string::npos) << entry.path();
    }
  }

  LoopbackServer server;
};

TEST_F(SignUpTest, AGoodAddressIsPostedAsTheFormAndRemembered) {
  Open(server.Url("/signup"));
  Subscribe(std::string(kAddress) + "\n");
  // CheckAddress hides the button on accepting the address, before the answer is in.
  EXPECT_EQ(Obj("Button_Subscribe"), nullptr);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Mail(), SignUpScreen::kSuccessText) << "a fixed text, never the reply";
  EXPECT_EQ(PlayerPrefs::GetInt("MailSent"), 1);

  // Has to stop the test on a mismatch, as the next line reads the first element.
  ASSERT_EQ(server.RequestCount(), 1u);
  const LoopbackServer::Request r = server.Requests()[0];
  EXPECT_EQ(r.method, "POST");
  const std::string type = r.Header("Content-Type").value_or("");
  ASSERT_THAT(type, StartsWith("multipart/form-data; boundary="));
  ASSERT_EQ(r.parts.size(), 1u);
  EXPECT_EQ(r.parts[0].name, "NekiNaziv");
  EXPECT_EQ(r.parts[0].filename, "index.php");
  // The part must hold exactly the UTF-16 bytes, with no mark or line end added.
  EXPECT_EQ(r.parts[0].content, SignUpScreen::GetBytes(kAddress));
  ExpectNoTraceOfTheAddress();
}

TEST_F(SignUpTest, AServerErrorShowsTheFailureAndRemembersNothing) {
  // Takes the place of the 200 answer that the fixture scripted for the same path.
  server.Script("/signup", {.status = 500, .body = "oops"});
  Open(server.Url("/signup"));
  Subscribe(std::string(kAddress) + "\n");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Mail(), SignUpScreen::kFailureText);
  EXPECT_FALSE(PlayerPrefs::HasKey("MailSent"));
  EXPECT_TRUE(h.LogContains("[SignUp] sending failed (500)"));
  ExpectNoTraceOfTheAddress();
}

TEST_F(SignUpTest, ARefusedConnectionShowsTheFailureAndRemembersNothing) {
  // Taken before the server stops, so the address points to a port where nothing listens any more.
  const std::string url = server.Url("/signup");
  server.Stop();
  Open(url);
  Subscribe(std::string(kAddress) + "\n");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Mail(), SignUpScreen::kFailureText);
  EXPECT_FALSE(PlayerPrefs::HasKey("MailSent"));
  ExpectNoTraceOfTheAddress();
}

TEST_F(SignUpTest, ARedirectIsNotFollowed) {
  // The target would answer 200, so following the redirect would show the success text and count a
  // second request.
  server.Script("/signup", {.status = 302, .headers = {{"Location", "/elsewhere"}}});
  server.Script("/elsewhere", {.status = 200});
  Open(server.Url("/signup"));
  Subscribe(std::string(kAddress) + "\n");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Mail(), SignUpScreen::kFailureText);
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_FALSE(PlayerPrefs::HasKey("MailSent"));
}

TEST_F(SignUpTest, ABadAddressShowsTheWarningAndSendsNothing) {
  Open(server.Url("/signup"));
  // Without an "@" the text is cleared and no routine starts, so the MAIL line gets no answer to
  // wait for.
  Subscribe("mia.zoo.example\n");
  EXPECT_NE(Obj("IncorrectMail"), nullptr);
  EXPECT_NE(Obj("Button_Subscribe"), nullptr) << "the player may try again";
  EXPECT_TRUE(h.LogContains("treba da je prazno: ***"));
  // An empty text is finished like any other and fails the same check, so the warning stays.
  Subscribe("\n");
  EXPECT_NE(Obj("IncorrectMail"), nullptr);
  Subscribe(std::string(kAddress) + "\n");
  EXPECT_EQ(Obj("IncorrectMail"), nullptr) << "a good address hides the warning";
  EXPECT_TRUE(h.LogContains("poruka: ***@***"));
  ASSERT_TRUE(Answered());
  // Three texts were submitted, but only the last one passed the check and reached the server.
  EXPECT_EQ(server.RequestCount(), 1u);
  ExpectNoTraceOfTheAddress();
}

TEST_F(SignUpTest, WithoutAnHttpsEndpointNothingIsSent) {
  // Would answer 200, so a post sent over http would be counted below.
  LoopbackServer plain({.scheme = LoopbackServer::Scheme::Http});
  plain.Script("/signup", {.status = 200});
  Open("");
  for (const std::string& url : {std::string(), plain.Url("/signup")}) {
    SCOPED_TRACE(url);
    engine::Settings::Set("signupUrl", url);
    // The reload brings back the subscribe button hidden by the pass before and an empty MAIL
    // line, so the failure text belongs to this pass.
    h.LoadScene(kLastScene);
    h.Step();
    Subscribe(std::string(kAddress) + "\n");
    // The answer comes without a request here: an empty Endpoint leads straight to
    // ShowResult(false).
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Mail(), SignUpScreen::kFailureText);
  }
  EXPECT_EQ(plain.RequestCount(), 0u);
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_TRUE(h.LogContains("sign-up is off"));
  EXPECT_TRUE(h.LogContains("\"signupUrl\" is not an https address"));
  EXPECT_FALSE(PlayerPrefs::HasKey("MailSent"));
}

}  // namespace
}  // namespace game::runner::endscene
