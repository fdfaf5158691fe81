// The connectivity probe against a loopback page: online, offline on an
// error status, the 5 s time-out, and the popup's texts and parts.
#include "game/frame/update/CheckInternetConnection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/Harness.h"
#include "game/frame/text/LanguageManager.h"
#include "tests/support/LoopbackEventLog.h"
#include "tests/support/RunUntilNetwork.h"

using game::frame::CheckInternetConnection;
using game::frame::LanguageManager;

namespace {

// Has to exist before the scene starts, since the probe copies probeUrl in its Start(). The
// destructor resets the settings so that they don't leak into the next test.
struct ProbeSettings {
  explicit ProbeSettings(const engine::testing::LoopbackEventLog& page) {
    engine::Settings::Set("caBundle", page.CaBundlePath());
    engine::Settings::Set("probeUrl", page.ProbeUrl());
  }
  ~ProbeSettings() { engine::Settings::Reset(); }
};

// Walks a slash-separated path below root and creates the nodes that are missing. For
// "Text/NoInternet" the first round takes "Text" (0 to 4), the second starts at 5, finds no
// further slash, takes the rest and ends the loop.
engine::GameObject* Node(engine::GameObject* root, const std::string& path) {
  engine::Transform* parent = root->transform();
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    std::string name =
        path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Looking first lets paths with a common beginning share their nodes; otherwise each call
    // would build a second "AnimationHolderGlavni" and the probe's lookups could miss parts.
    auto* next = parent->Find(name);
    if (!next) next = engine::GameObject::Create(name, parent)->transform();
    parent = next;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parent->gameObject();
}

class ProbeTest : public ::testing::Test {
 protected:
  ProbeTest() {
    h.RegisterScene("Map", 0, [](engine::Scene&) {
      auto* root = engine::GameObject::Create("NoInternetHolder");
      const std::string popup = "AnimationHolderGlavni/AnimationHolder/NoInternetPopup/";
      for (auto path : {popup + "Text/NoInternet", popup + "Text/CheckConnection",
                        popup + "Button_CheckOK/Text"})
        Node(root, path)->AddComponent<engine::TextMesh>();
      Node(root, "AnimationHolderGlavni/Loading Buffer HOLDER");
      Node(root, "AnimationHolderGlavni/PomocniColliderKodProveravanjaKonekcije");
      // Added after the nodes exist, because the probe looks them up once, in Start().
      root->AddComponent<CheckInternetConnection>();
    });
    h.Launch();
    h.Step();
    probe = CheckInternetConnection::Instance();
  }

  bool Probe() {
    probe->StartRoutine(probe->checkInternetConnection());
    // The routine runs up to its first wait inside StartRoutine, so checkDone is already reset
    // here. A value left from the previous probe would end the wait below at once.
    EXPECT_FALSE(probe->checkDone);
    return engine::testing::RunUntilNetwork(h, [this] { return probe->checkDone; });
  }
  std::string Text(engine::Ref<engine::TextMesh>& label) { return label->text; }

  // The order of these members matters: the settings read addresses from the page, and both must
  // be in place before the harness launches the scene. Destruction runs the other way, with the
  // harness going first.
  engine::testing::LoopbackEventLog page;
  ProbeSettings settings{page};
  engine::testing::Harness h;
  CheckInternetConnection* probe = nullptr;
};

TEST_F(ProbeTest, AnAnswerBelow400IsOnlineAndAnErrorStatusIsOffline) {
  ASSERT_NE(probe, nullptr);
  struct Case {
    int status;
    bool online;
  };
  // The closing 204 shows that a success after two failures turns the state back to online.
  for (Case c : std::vector<Case>{{200, true}, {404, false}, {500, false}, {204, true}}) {
    page.ScriptProbe({.status = c.status});
    ASSERT_TRUE(Probe()) << c.status;
    EXPECT_EQ(probe->internetOK, c.online) << c.status;
  }
  // Each probe ended before the next began, so none of them shared a request.
  EXPECT_EQ(page.ProbeCount(), 4u);
}

TEST_F(ProbeTest, AHangingPageIsOfflineAfterFiveSeconds) {
  page.ScriptProbe({.hang = true});
  probe->StartRoutine(probe->checkInternetConnection());
  // The two runs bracket the 5 s time-out: 4.8 s is short of it, and 4.8 + 0.4 = 5.2 s is past it.
  h.RunFor(4.8);
  EXPECT_FALSE(probe->checkDone);
  EXPECT_TRUE(probe->internetOK) << "the last answer stands while a probe runs";
  h.RunFor(0.4);
  EXPECT_TRUE(probe->checkDone);
  EXPECT_FALSE(probe->internetOK);
  page.server().Stop();
}

// Stands for a screen that asks the probe. The optional tells "no answer yet" from "offline", and
// because it sits on an object of its own, its routine outlives the probe's.
struct Caller : engine::Behaviour<Caller> {
  std::optional<bool> online;
  engine::Routine Ask(engine::Ref<CheckInternetConnection> probe) { online = co_await probe->Online(); }
  engine::Routine AskLatest(engine::Ref<CheckInternetConnection> probe) {
    online = co_await probe->LatestOnline();
  }
};

// A gated tap waits only for the very first probe; later ones act at once on
// the last finished answer while a new probe runs on.
TEST_F(ProbeTest, ALaterGatedTapActsAtOnceOnTheLastFinishedProbe) {
  auto* tap = engine::GameObject::Create("Tap")->AddComponent<Caller>();
  page.ScriptProbe({.status = 200});
  tap->StartRoutine(tap->AskLatest(probe));
  h.Step();
  EXPECT_FALSE(tap->online) << "nothing is known before the first answer";
  ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [&] { return tap->online.has_value(); }));
  EXPECT_EQ(tap->online, true);

  page.ScriptProbe({.hang = true});
  // Cleared so that the value seen after the next step can only come from the new question.
  tap->online.reset();
  tap->StartRoutine(tap->AskLatest(probe));
  h.Step();
  EXPECT_EQ(tap->online, true) << "the last finished answer, without waiting";
  EXPECT_FALSE(probe->checkDone) << "a new probe runs on";
  // Longer than the 5 s time-out, so the hanging probe finishes as offline and becomes the last
  // finished answer for the third tap.
  h.RunFor(5.5);
  EXPECT_FALSE(probe->internetOK);
  tap->online.reset();
  tap->StartRoutine(tap->AskLatest(probe));
  h.Step();
  EXPECT_EQ(tap->online, false);
  page.server().Stop();
}

// Two screens asking at once wait for one request and get one answer; a
// later question sends a new one, and a probe that goes away answers no.
TEST_F(ProbeTest, CallersAskingAtOnceShareOneRequest) {
  auto* a = engine::GameObject::Create("A")->AddComponent<Caller>();
  auto* b = engine::GameObject::Create("B")->AddComponent<Caller>();
  page.ScriptProbe({.status = 200});
  a->StartRoutine(a->Ask(probe));
  // Puts the first request out before the second caller asks, so that the second one joins a probe
  // already in flight.
  h.Step();
  b->StartRoutine(b->Ask(probe));
  ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [&] { return a->online && b->online; }));
  EXPECT_EQ(*a->online, true);
  EXPECT_EQ(*b->online, true);
  EXPECT_EQ(page.ProbeCount(), 1u);

  page.ScriptProbe({.status = 500});
  a->StartRoutine(a->Ask(probe));
  // Here online still holds true from the first round, so the wait is for the value to turn false
  // and not merely for a value to be present.
  ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [&] { return a->online == false; }));
  EXPECT_EQ(page.ProbeCount(), 2u);

  page.ScriptProbe({.hang = true});
  b->online.reset();
  b->StartRoutine(b->Ask(probe));
  h.Step(3);
  // The request still hangs when the probe's object goes, so the answer can only come from the
  // probe resolving its completion as it is switched off or destroyed.
  engine::Destroy(probe->gameObject());
  h.Step(2);
  EXPECT_EQ(b->online, std::optional<bool>(false));
  page.server().Stop();
}

TEST_F(ProbeTest, ThePopupOpensOnceAndShowsTheNoInternetTextsAgainAfterNoVideo) {
  EXPECT_EQ(Text(probe->noInternet), LanguageManager::NoInternet) << "texts set at start";
  probe->NoVideosAvailable_OpenPopup();
  EXPECT_TRUE(probe->otvorenPopup);
  EXPECT_EQ(Text(probe->checkConnection), LanguageManager::NoVideo);
  EXPECT_EQ(Text(probe->noInternet), "");
  // The early return comes before the texts are refreshed, which is why the no-video text
  // survives.
  probe->openPopup();  // already open: nothing changes
  EXPECT_EQ(Text(probe->checkConnection), LanguageManager::NoVideo);

  probe->StartRoutine(probe->ClosePopup());
  // The flag and the loading node change before the routine's first wait, hence without a step.
  // The collider follows after 0.25 s, which the 0.3 s run below covers.
  EXPECT_FALSE(probe->otvorenPopup);
  EXPECT_FALSE(probe->loadingHolder->activeSelf()) << "the waiting animation hides at once";
  EXPECT_TRUE(probe->pomCollider->activeSelf());
  h.RunFor(0.3);
  EXPECT_FALSE(probe->pomCollider->activeSelf());

  probe->openPopup();
  EXPECT_EQ(Text(probe->noInternet), LanguageManager::NoInternet);
  EXPECT_EQ(Text(probe->checkConnection), LanguageManager::CheckInternet);
  EXPECT_EQ(Text(probe->checkOK), LanguageManager::Ok);
}

}  // namespace
