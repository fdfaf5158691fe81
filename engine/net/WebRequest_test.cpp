/*
 * Runs requests through a real WebRequests manager against loopback servers and compares both
 * ends: what the server recorded and what the request reports. Nothing moves until the manager is
 * stepped, so the tests send first and then step until a callback or IsDone shows the outcome.
 * Tests that share the fixture's trusted server mostly go through Run, while those about
 * certificates or plain HTTP build their own server and client. Tables of cases reuse one server,
 * whose request log keeps growing, so they compare counts before and after each case.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestImages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::Log;
using engine::WebRequest;
using engine::WebRequests;
using engine::testing::LoopbackServer;
using engine::testing::StepUntil;
using Result = engine::WebRequest::Result;
using Reply = LoopbackServer::Reply;
using ::testing::ElementsAre;

namespace {

// GoogleTest builds a new fixture for each test, so scripts, recorded requests and open
// connections do not carry over. The log is shared by the process and has to be cleared by hand.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    // The loopback server's certificate is signed by its own test CA, so without this bundle its
    // HTTPS answers would be refused.
    net.SetCaBundlePath(server.CaBundlePath());
  }

  // Sends and steps until the callback ran; the callback must run exactly once.
  std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> req) {
    int calls = 0;
    net.Send(req, [&calls](WebRequest&) { ++calls; });
    // Send never finishes a request itself. Even one refused during preparation waits for the next
    // Step, which is what this line pins down.
    EXPECT_FALSE(req->IsDone()) << "finished before any Step";
    EXPECT_TRUE(StepUntil(net, [&] { return calls > 0; })) << req->url();
    // Several steps may run before the wait ends, so this also catches a callback delivered twice.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(req->IsDone());
    return req;
  }

  LoopbackServer server;  // declared first so the client closes its connections first
  WebRequests net;
};

TEST_F(WebRequestTest, GetSendsHeadersAndReadsTheAnswerInOrder) {
  server.Script("/hello",
                {.body = "hi there",
                 .headers = {{"Set-Cookie", "a=1"}, {"X-Reply", "yes"}, {"Set-Cookie", "b=2"}}});
  auto req = WebRequest::Get(server.Url("/hello?x=1&y=two"));
  req->SetRequestHeader("X-Client", "kid-game");
  req->SetRequestHeader("X-Bad", "a\r\nInjected: yes");  // refused: would add a header
  // Set as "X-Client" and read as "x-client": header lookup ignores case. The refused header
  // leaves no entry at all, not an empty one.
  EXPECT_EQ(req->GetRequestHeader("x-client"), "kid-game");
  EXPECT_EQ(req->GetRequestHeader("X-Bad"), std::nullopt);

  int calls = 0;
  // Sent directly instead of through Run, because the test needs to touch the request between Send
  // and the first Step.
  net.Send(req, [&](WebRequest&) { ++calls; });
  req->SetRequestHeader("X-Late", "1");  // too late: already sent
  ASSERT_TRUE(StepUntil(net, [&] { return calls > 0; }));

  EXPECT_EQ(req->result(), Result::Success);
  EXPECT_EQ(req->responseCode(), 200);
  EXPECT_EQ(req->error(), "");
  EXPECT_EQ(req->text(), "hi there");
  EXPECT_EQ(req->data().size(), 8u);
  // Progress stays 0 while the length is unknown, so 1 also shows that the expected size was
  // learned from the answer.
  EXPECT_EQ(req->downloadProgress(), 1.0f);
  EXPECT_EQ(req->GetResponseHeader("x-reply"), "yes");
  // Repeated headers must stay separate entries in arrival order. GetResponseHeader would return
  // only the first, "a=1", so the full list is walked here.
  std::vector<std::string> cookies;
  for (const auto& [name, value] : req->GetResponseHeaders())
    if (name == "Set-Cookie") cookies.push_back(value);
  EXPECT_THAT(cookies, ElementsAre("a=1", "b=2"));

  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/hello");
  EXPECT_EQ(seen[0].query, "x=1&y=two");
  EXPECT_EQ(seen[0].Header("X-Client"), "kid-game");
  // Had the line break in X-Bad reached the wire, the server would have parsed "Injected" as a
  // header of its own.
  EXPECT_EQ(seen[0].Header("Injected"), std::nullopt);
  EXPECT_EQ(seen[0].Header("X-Late"), std::nullopt);
  EXPECT_TRUE(
      Log::Contains("[WebRequest] Invalid request header 'X-Bad'", engine::LogLevel::Error));
}

TEST_F(WebRequestTest, BodiesReachTheServerWithTheirMethodAndContentType) {
  struct Case {
    std::string name;
    std::shared_ptr<WebRequest> request;
    std::string method, body, contentType;
  };
  const std::string binary("\x00\x01\xff tail", 7);  // a NUL must not cut the body short
  std::string url = server.Url("/echo");
  // In the form row a space becomes %20 rather than "+", "&" and "=" inside a value become %26 and
  // %3D, and í becomes its two UTF-8 bytes %C3%AD. The JSON row expects "name" before "score"
  // although it is passed second, because nlohmann::json sorts object keys by default. The patch
  // row gives the method in lower case and expects upper case on the wire. SetJsonBody returns a
  // plain pointer, so shared_from_this recovers ownership before the temporary from Create goes
  // away.
  std::vector<Case> cases = {
      {"bytes", WebRequest::Post(url, binary, "application/octet-stream"), "POST", binary,
       "application/octet-stream"},
      {"form", WebRequest::PostForm(url, {{"name", "Ana María"}, {"q", "a&b=c d"}}), "POST",
       "name=Ana%20Mar%C3%ADa&q=a%26b%3Dc%20d", "application/x-www-form-urlencoded"},
      {"json", WebRequest::PostJson(url, {{"score", 3}, {"name", "Zoë"}}), "POST",
       R"({"name":"Zoë","score":3})", "application/json"},
      {"empty post", WebRequest::Post(url, "", "text/plain"), "POST", "", "text/plain"},
      {"put", WebRequest::Put(url, "level=2", "text/plain"), "PUT", "level=2", "text/plain"},
      {"patch", WebRequest::Create("patch", url)->SetJsonBody({{"a", 1}})->shared_from_this(),
       "PATCH", R"({"a":1})", "application/json"},
  };
  server.Script("/echo", {.body = "ok"});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto before = server.RequestCount();
    Run(c.request);
    EXPECT_EQ(c.request->result(), Result::Success);
    auto seen = server.Requests();
    // Exactly one new entry proves that nothing was sent twice and that seen.back() belongs to
    // this case.
    ASSERT_EQ(seen.size(), before + 1);
    EXPECT_EQ(seen.back().method, c.method);
    EXPECT_EQ(seen.back().body, c.body);
    EXPECT_EQ(seen.back().Header("Content-Type"), c.contentType);
    // For the empty post this expects "0": a POST without bytes still has to state its length.
    EXPECT_EQ(seen.back().Header("Content-Length"), std::to_string(c.body.size()));
  }
}

// None of these requests is given a body, and the server must not see one.
TEST_F(WebRequestTest, MethodsWithoutBodyAreSentAsNamed) {
  server.Script("/thing", {.body = "payload"});
  for (std::string method : {"get", "DELETE", "HEAD", "OPTIONS"}) {
    SCOPED_TRACE(method);
    auto req = Run(WebRequest::Create(method, server.Url("/thing")));
    EXPECT_EQ(req->result(), Result::Success);
    auto seen = server.Requests().back();
    // Compared with req->method() and not the loop variable, since the case of the name may
    // change, as with "get".
    EXPECT_EQ(seen.method, req->method());
    EXPECT_EQ(seen.body, "");
    // An answer to HEAD carries no body, even though the script has one. It must still end as
    // Success and not as an incomplete download.
    EXPECT_EQ(req->text(), method == "HEAD" ? "" : "payload");
  }
}

// An answer with an error status did arrive, so code, headers and body stay available; the status
// line serves as the error text.
TEST_F(WebRequestTest, ErrorStatusIsAProtocolErrorWithItsBodyReadable) {
  struct Case {
    int status;
    std::string error;
  };
  for (const auto& c : std::vector<Case>{{500, "HTTP/1.1 500 Internal Server Error"},
                                         {404, "HTTP/1.1 404 Not Found"},
                                         {429, "HTTP/1.1 429 Too Many Requests"}}) {
    SCOPED_TRACE(c.status);
    Log::Clear();
    server.Script("/fail", {.status = c.status, .body = R"({"error":"db down"})"});
    auto req = Run(WebRequest::Get(server.Url("/fail?token=secret")));
    EXPECT_EQ(req->result(), Result::ProtocolError);
    EXPECT_EQ(req->responseCode(), c.status);
    EXPECT_EQ(req->error(), c.error);
    EXPECT_EQ(req->text(), R"({"error":"db down"})");
    // The expected message holds the address without "?token=secret", although the request was
    // made with it.
    std::string logged = "[WebRequest] GET " + server.Url("/fail") + " failed: " + c.error;
    EXPECT_TRUE(Log::Contains(logged, engine::LogLevel::Error)) << logged;
    EXPECT_FALSE(Log::Contains("secret")) << "queries may carry tokens; logs leave them out";
  }
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToTheLimit) {
  // The chain is /r, two intermediate hops and then /final: three redirects, so four requests when
  // all are followed.
  server.ScriptRedirectChain("/r", 3, "/final");
  server.Script("/final", {.body = "arrived"});
  struct Case {
    int limit;
    Result result;
    long code;
    std::string error;
    std::size_t requestsSeen;
  };
  // Limit 3 is just enough: the first request plus three hops gives 4. Limit 2 stops after 1 + 2 =
  // 3 requests and keeps the 302 of the last answer as its code. Limit 0 follows nothing and
  // counts the 302 as Success, because the caller asked for the raw answer.
  for (const auto& c :
       std::vector<Case>{{3, Result::Success, 200, "", 4},
                         {32, Result::Success, 200, "", 4},
                         {2, Result::ConnectionError, 302, "Redirect limit exceeded", 3},
                         {0, Result::Success, 302, "", 1}}) {
    SCOPED_TRACE(c.limit);
    auto before = server.RequestCount();
    auto req = WebRequest::Get(server.Url("/r"));
    req->SetRedirectLimit(c.limit);
    Run(req);
    EXPECT_EQ(req->result(), c.result);
    EXPECT_EQ(req->responseCode(), c.code);
    EXPECT_EQ(req->error(), c.error);
    EXPECT_EQ(server.RequestCount() - before, c.requestsSeen);
    if (c.code == 200) {
      EXPECT_EQ(req->text(), "arrived");
      // Each redirect carried a Location header, so finding none here shows that the headers are
      // started afresh for every answer.
      EXPECT_EQ(req->GetResponseHeader("Location"), std::nullopt) << "headers of a hop leaked";
    }
    // Handed back as is, the 3xx leaves its Location to the caller.
    if (c.limit == 0) {
      EXPECT_EQ(req->GetResponseHeader("location"), server.Url("/r/1"));
    }
  }
}

TEST_F(WebRequestTest, BrokenAnswersAreConnectionErrors) {
  // The body is cut after 10 of its 1000 bytes, so the status has already arrived when the
  // transfer breaks. The result must still be ConnectionError, not Success with a short body.
  server.Script("/truncated", {.body = std::string(1000, 'x'), .truncateAt = 10});
  server.Script("/dropped", {.closeConnection = true});
  std::string nothingListening;
  {
    // The temporary server supplies a well-formed address and is gone by the end of this block, so
    // connecting to it later fails.
    LoopbackServer gone;
    nothingListening = gone.Url("/x");
  }
  struct Case {
    std::string url;
    std::string error;  // empty: any text
  };
  for (const auto& c :
       std::vector<Case>{{server.Url("/truncated"), "Received incomplete body"},
                         {server.Url("/dropped"), ""},
                         {nothingListening, "Cannot connect to destination host"}}) {
    SCOPED_TRACE(c.url);
    auto req = Run(WebRequest::Get(c.url));
    EXPECT_EQ(req->result(), Result::ConnectionError);
    if (c.error.empty())
      EXPECT_NE(req->error(), "");
    else
      EXPECT_EQ(req->error(), c.error);
    EXPECT_TRUE(Log::Contains("[WebRequest] GET " + c.url + " failed", engine::LogLevel::Error));
  }
}

// Trust differs per case, so each one gets its own server and its own manager. The client is
// declared after the server and therefore closes its connections first.
TEST_F(WebRequestTest, ServersThatCannotBeVerifiedAreRefused) {
  engine::testing::TestCertificateAuthority stranger("Untrusted CA");
  struct Case {
    std::string name;
    std::vector<std::string> names;  // on the server's certificate
    std::string caBundle;            // "own": the CA that signed it; "": the system's
  };
  // The first two rows fail on the signer: a bundle with the wrong CA, and the system store, which
  // does not know the test CA. The third trusts the right CA and fails only because the
  // certificate names other hosts, so the chain and the name are checked separately.
  for (const auto& c : std::vector<Case>{
           {"signed by an untrusted CA", {"IP:127.0.0.1"}, stranger.CertPath()},
           {"unknown to the system store", {"IP:127.0.0.1"}, ""},
           {"trusted CA, other host name", {"IP:127.0.0.2", "DNS:example.test"}, "own"},
       }) {
    SCOPED_TRACE(c.name);
    LoopbackServer other({.subjectAltNames = c.names});
    other.Script("/x", {.body = "secret"});
    WebRequests client;
    client.SetCaBundlePath(c.caBundle == "own" ? other.CaBundlePath() : c.caBundle);
    auto req = WebRequest::Get(other.Url("/x"));
    client.Send(req);
    // No callback was passed, so IsDone is the signal to wait for.
    ASSERT_TRUE(StepUntil(client, [&] { return req->IsDone(); }));
    EXPECT_EQ(req->result(), Result::ConnectionError);
    EXPECT_EQ(req->error(), "Unable to complete SSL connection");
    EXPECT_EQ(req->text(), "");
    // The handshake fails before any HTTP is exchanged, so the server must not have seen a
    // request, let alone answered with its body.
    EXPECT_EQ(other.RequestCount(), 0u);
  }
}

TEST_F(WebRequestTest, HttpsOnlyRefusesPlainAddressesWithoutSendingAnything) {
  LoopbackServer plain({.scheme = LoopbackServer::Scheme::Http});
  plain.Script("/x", {.body = "plain"});
  WebRequests client;  // closes its connections before `plain` stops
  client.SetCaBundlePath(server.CaBundlePath());
  server.Script("/downgrade", {.status = 302, .headers = {{"Location", plain.Url("/x")}}});
  struct Case {
    std::string url;
    bool httpsOnly;
    Result result;
    std::size_t plainRequests;
  };
  // The first row is the control: the plain server is reachable when HTTPS is not demanded. The
  // third starts on HTTPS and is redirected to plain HTTP, so the rule has to hold on every hop,
  // not just for the first address. The last has no scheme at all and is refused rather than given
  // a default one.
  for (const auto& c :
       std::vector<Case>{{plain.Url("/x"), false, Result::Success, 1},
                         {plain.Url("/x"), true, Result::ConnectionError, 0},
                         {server.Url("/downgrade"), true, Result::ConnectionError, 0},
                         {"127.0.0.1/no-scheme", true, Result::ConnectionError, 0}}) {
    SCOPED_TRACE(c.url + (c.httpsOnly ? " https only" : ""));
    auto before = plain.RequestCount();
    auto req = WebRequest::Get(c.url);
    req->SetHttpsOnly(c.httpsOnly);
    client.Send(req);
    ASSERT_TRUE(StepUntil(client, [&] { return req->IsDone(); }));
    EXPECT_EQ(req->result(), c.result);
    if (c.httpsOnly) {
      EXPECT_EQ(req->error(), "Insecure connection not allowed");
    }
    // The plain server's count is what matters here: an error reported after the request had gone
    // out would show up as 1.
    EXPECT_EQ(plain.RequestCount() - before, c.plainRequests);
  }
}

TEST_F(WebRequestTest, TextureDownloadsDecodeIntoPixels) {
  auto pixels = engine::testing::TestImages::Checker(4, 2);
  server.Script("/pic.png", {.body = engine::testing::TestImages::Png(4, 2, pixels),
                             .contentType = "image/png"});
  server.Script("/pic.jpg", {.body = engine::testing::TestImages::Jpeg(4, 2, pixels),
                             .contentType = "image/jpeg"});
  // The declared type is image/png but the bytes are not, so the outcome depends on decoding the
  // body, not on its Content-Type.
  server.Script("/pic.txt", {.body = "not an image", .contentType = "image/png"});
  server.Script("/missing.png", {.status = 404, .body = "gone"});

  auto png = Run(WebRequest::GetTexture(server.Url("/pic.png")));
  ASSERT_EQ(png->result(), Result::Success);
  ASSERT_NE(png->texture(), nullptr);
  EXPECT_EQ(png->texture()->width, 4);
  EXPECT_EQ(png->texture()->height, 2);
  // PNG is lossless, so the pixels must match exactly. The JPEG below is lossy, so only its
  // dimensions and buffer size are compared: 4 x 2 pixels at 4 bytes each, 32 bytes.
  EXPECT_EQ(png->texture()->rgba, pixels);

  auto jpg = Run(WebRequest::GetTexture(server.Url("/pic.jpg")));
  ASSERT_EQ(jpg->result(), Result::Success);
  ASSERT_NE(jpg->texture(), nullptr);
  EXPECT_EQ(jpg->texture()->width, 4);
  EXPECT_EQ(jpg->texture()->height, 2);
  EXPECT_EQ(jpg->texture()->rgba.size(), 4u * 2 * 4);

  auto junk = Run(WebRequest::GetTexture(server.Url("/pic.txt")));
  EXPECT_EQ(junk->result(), Result::DataProcessingError);
  EXPECT_EQ(junk->error(), "Cannot decode texture");
  EXPECT_EQ(junk->texture(), nullptr);
  // A failed decode leaves the downloaded bytes readable for diagnosis.
  EXPECT_EQ(junk->text(), "not an image");

  auto missing = Run(WebRequest::GetTexture(server.Url("/missing.png")));
  // The body "gone" could not be decoded either, but the error status takes precedence over the
  // decoding error.
  EXPECT_EQ(missing->result(), Result::ProtocolError);
  EXPECT_EQ(missing->texture(), nullptr);
}

}  // namespace
