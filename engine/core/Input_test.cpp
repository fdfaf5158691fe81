/*
 * Checks that queued input events show up in Update in the right frames and with the right phases.
 * Each test builds an InputFixture, whose InputProbe writes one line per frame, then feeds events
 * in and compares the lines. Events queued on the InputService are seen at the next Step, while
 * the InputDriver calls used here step frames themselves, so they add lines without a Step.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/InputService.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::InputDriver;

namespace {

// Writes what Update sees each frame, as one line per frame.
class InputProbe : public Behaviour<InputProbe> {
 public:
  explicit InputProbe(std::vector<std::string>* frames) : frames_(frames) {}
  void Update() override {
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += "down ";
    if (Input::GetMouseButton(0)) s += "held ";
    if (Input::GetMouseButtonUp(0)) s += "up ";
    for (int i = 0; i < Input::touchCount(); ++i) {
      // Indexed by the numeric value of TouchPhase, so this order must match the enum: Ended is 3
      // and picks the fourth name.
      static const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
      Touch t = Input::GetTouch(i);
      s += "t" + std::to_string(t.fingerId) + ":" + phases[static_cast<int>(t.phase)] + " ";
    }
    if (Input::GetKeyDown(KeyCode::Escape)) s += "escDown ";
    if (Input::GetKeyUp(KeyCode::Escape)) s += "escUp ";
    // Each piece ends with a space, so the last one is cut. A frame without input records an empty
    // string rather than nothing, which keeps lines and frames one to one.
    if (!s.empty()) s.pop_back();
    frames_->push_back(s);
  }

 private:
  std::vector<std::string>* frames_;
};

struct InputFixture {
  Harness h;
  std::vector<std::string> frames;
  InputFixture() {
    h.Launch();
    GameObject::Create("Probe")->AddComponent<InputProbe>(&frames);
    h.Step();  // Start
    // Drops what the setup frame recorded, so the first line a test reads is its own first frame.
    frames.clear();
  }
  InputService& in() { return h.engine().Service<InputService>(); }
};

}  // namespace

TEST(Input, PressAndReleaseInOneFrameAreBothSeenThenGone) {
  InputFixture f;
  f.in().QueueMouseMove({10, 20});
  f.in().QueueMouseButton(0, true);
  f.in().QueueMouseButton(0, false);
  f.h.Step(2);
  EXPECT_EQ(f.frames, (std::vector<std::string>{"down held up", ""}));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));

  // A release then a press in one frame: the press waits for the next frame.
  f.frames.clear();
  f.in().QueueMouseButton(0, true);
  f.h.Step();
  f.in().QueueMouseButton(0, false);
  f.in().QueueMouseButton(0, true);
  f.h.Step(2);
  EXPECT_EQ(f.frames, (std::vector<std::string>{"down held", "up", "down held"}));
}

TEST(Input, TouchThatBeginsAndEndsInOneFrameEndsInTheNext) {
  InputFixture f;
  f.in().QueueTouch(0, TouchPhase::Began, {5, 5});
  f.in().QueueTouch(0, TouchPhase::Ended, {5, 5});
  f.h.Step(3);
  // The first finger drives the mouse: down with Began, up with Ended.
  EXPECT_EQ(f.frames, (std::vector<std::string>{"down held t0:Began", "up t0:Ended", ""}));
}

TEST(Input, TouchPhasesAndDeltasFollowTheFinger) {
  InputFixture f;
  InputDriver drive(f.h);
  drive.Press({100, 100});
  drive.Move({130, 90});
  // 130 - 100 = 30 and 90 - 100 = -10; the step without events that follows brings the delta back
  // to zero.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, static_cast<float>(f.h.frameDelta()));
  f.h.Step();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
  drive.Press({500, 500}, 1);  // a second finger does not touch the mouse
  drive.Release(0);
  f.h.Step();
  EXPECT_EQ(f.frames, (std::vector<std::string>{"down held t0:Began", "held t0:Moved",
                                                "held t0:Stationary", "held t0:Stationary t1:Began",
                                                "up t0:Ended t1:Stationary", "t1:Stationary"}));
  // GetTouch takes an index, not a finger id: with finger 0 gone, finger 1 is found at index 0.
  EXPECT_EQ(Input::GetTouch(0).rawPosition, (Vector2{500, 500}));

  Input::GetTouch(3);
  EXPECT_TRUE(f.h.LogContains("GetTouch(3) with 1 touches", LogLevel::Error));
}

TEST(Input, BackKeyPressIsSeenOnce) {
  InputFixture f;
  InputDriver drive(f.h);
  drive.BackKey();
  f.h.Step(3);
  int ups = 0;
  for (auto& s : f.frames) ups += s == "escDown escUp";
  EXPECT_EQ(ups, 1);
  // BackKey steps one frame and Step(3) three more, which makes four lines, just one of them with
  // the press.
  EXPECT_EQ(f.frames.size(), 4u);
  EXPECT_FALSE(Input::anyKeyDown());
}

TEST(Input, PinchMovesTwoFingersApart) {
  InputFixture f;
  std::vector<float> distances;
  class Spread : public Behaviour<Spread> {
   public:
    explicit Spread(std::vector<float>* out) : out_(out) {}
    void Update() override {
      if (Input::touchCount() == 2)
        out_->push_back(
            Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position));
    }
    std::vector<float>* out_;
  };
  GameObject::Create("Spread")->AddComponent<Spread>(&distances);
  f.h.Step();
  InputDriver(f.h).Pinch({960, 540}, 100, 300, 4);
  // (300 - 100) / 4 widens the distance by 50 a frame from the press at 100; the second 300 is the
  // release frame, where both touches are still listed.
  EXPECT_EQ(distances, (std::vector<float>{100, 150, 200, 250, 300, 300}));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);  // shown for the release frame
  f.h.Step();
  EXPECT_EQ(Input::touchCount(), 0);
}
