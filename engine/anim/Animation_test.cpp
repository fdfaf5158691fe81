/*
 * Tests the clip player on real game objects run by a Harness, checking poses, fired events and
 * the Stopped completion. Time passes either in frames through the harness or by calling Step
 * directly. Most checks rest on a Calls list that clip events append to, so both the number and
 * the order of events can be compared.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;
using Calls = std::vector<std::string>;

namespace {

// Receives clip events sent by name.
class Listener : public Behaviour<Listener> {
 public:
  explicit Listener(Calls* calls = nullptr) : calls_(calls) {}
  // Registers the method under the name that the clip event sends.
  static void DeclareMethods(MethodTable& t) { t.Add("OnShown", &Listener::OnShown); }
  void OnShown(std::string what) { calls_->push_back("message " + what); }

 private:
  // Not owned: the list must outlive the component.
  Calls* calls_;
};

// One second from x 0 to 10 and alpha 0 to 1, with events at the start, middle and end that log
// their own time, such as "at 0.5" cut from "0.500000". The callbacks keep the pointer, so the
// list must outlive the clip.
std::shared_ptr<AnimationClip> Slide(Calls* calls) {
  auto clip = std::make_shared<AnimationClip>("Slide", 1.0);
  clip->SetLocalPosition({{0, {0, 0, 0}}, {1, {10, 0, 0}}});
  clip->SetAlpha({{0, 0}, {1, 1}});
  for (float t : {0.0f, 0.5f, 1.0f})
    clip->AddEvent(t, [calls, t] { calls->push_back("at " + std::to_string(t).substr(0, 3)); });
  return clip;
}

}  // namespace

TEST(Animation, PlayedBackwardsItEndsAtTimeZeroAndStops) {
  Harness h;
  h.Launch();
  Calls calls;
  auto* obj = GameObject::Create("Menu");
  auto* sprite = obj->AddComponent<SpriteRenderer>();
  auto* anim = obj->AddComponent<Animation>();
  anim->AddClip(Slide(&calls));

  AnimationState* s = (*anim)["Slide"];
  ASSERT_NE(s, nullptr);
  s->speed = -1;
  // Backward play has to begin at the end; from time 0 the clip would be over on its first step.
  s->time = s->length();
  ASSERT_TRUE(anim->Play("Slide"));
  h.Step();
  EXPECT_TRUE(anim->IsPlaying("Slide"));
  EXPECT_LT(obj->transform()->localPosition().x, 10);

  // Together with the step above this is more than the clip's one second.
  h.RunFor(1.0);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(s->time, 0);
  EXPECT_EQ(obj->transform()->localPosition(), Vector3::zero());
  EXPECT_EQ(sprite->color.a, 0);  // alpha through the colour hook
  // The event at 1.0 sits exactly at the start time and fires because the state is fresh.
  EXPECT_EQ(calls, (Calls{"at 1.0", "at 0.5", "at 0.0"}));
}

TEST(Animation, WrapModesAndEventsByMessage) {
  Harness h;
  h.Launch();
  Calls calls;
  auto* obj = GameObject::Create("Panel");
  obj->AddComponent<Listener>(&calls);
  auto* anim = obj->AddComponent<Animation>();
  auto clip = std::make_shared<AnimationClip>("Bob", 1.0);
  clip->SetLocalScale({{0, {1, 1, 1}}, {1, {3, 3, 3}}});
  clip->AddEvent(0.75f, "OnShown", std::string("up"));
  // No state holds this clip yet, so the first Play() below adds it.
  anim->clip = clip;  // plays by itself when the object starts

  struct Case {
    WrapMode mode;
    double after;
    float scale;
    bool playing;
    std::size_t events;
  };
  // Scale runs from 1 to 3 and the event sits at 0.75. Loop at 2.25 is 0.25 into its third pass,
  // so 1.5, with events at 0.75 and 1.75. PingPong at 1.5 is back at 0.5, so 2, with events at
  // 0.75 and 1.25. Once and ClampForever hold the end pose of 3.
  for (auto c :
       {Case{WrapMode::Once, 1.5, 3, false, 1}, Case{WrapMode::ClampForever, 1.5, 3, true, 1},
        Case{WrapMode::Loop, 2.25, 1.5f, true, 2}, Case{WrapMode::PingPong, 1.5, 2, true, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    calls.clear();
    // ClampForever is still playing after its case; Stop rewinds it so that the next Play starts
    // afresh from 0.
    anim->Stop();
    anim->wrapMode = c.mode;
    anim->Play();
    for (double t = 0; t + 1e-9 < c.after; t += 0.25) anim->Step(0.25);
    EXPECT_NEAR(obj->transform()->localScale().x, c.scale, 1e-4);
    EXPECT_EQ(anim->isPlaying(), c.playing);
    EXPECT_EQ(calls.size(), c.events);
    EXPECT_EQ(calls.front(), "message up");
  }

  EXPECT_FALSE(anim->Play("Missing"));
  EXPECT_TRUE(Log::Contains("The animation state Missing could not be played", LogLevel::Warning));
}

TEST(Animation, SampleByHandPosesAtTheStateTime) {
  Harness h;
  h.Launch();
  auto* obj = GameObject::Create("Tab");
  auto* anim = obj->AddComponent<Animation>();
  auto clip = std::make_shared<AnimationClip>("Open", 2.0);
  // The path is looked up when sampling, so the child may be created after the curve.
  clip->SetLocalPosition({{0, {0, 0, 0}}, {2, {0, 4, 0}}}, "Child");
  auto* child = GameObject::Create("Child", obj->transform());
  anim->AddClip(clip);
  h.SetTimeScale(0);

  AnimationState* s = anim->GetState("Open");
  s->enabled = true;
  s->weight = 1;
  s->time = 0.5;
  anim->Sample();
  s->enabled = false;
  h.Step(3);  // nothing plays: the pose stays
  // A quarter of the way through two seconds, on a move from 0 to 4, gives 1.
  EXPECT_NEAR(child->transform()->localPosition().y, 1, 1e-5);
  EXPECT_FALSE(anim->isPlaying());
}

// A routine waiting for the clips to end goes on in the frame the last one
// ends, at once when none plays, and when the animation goes away.
TEST(Animation, StoppedResolvesWhenTheLastClipEndsOrTheAnimationGoes) {
  Harness h;
  h.Launch();
  Calls calls;
  auto* obj = GameObject::Create("Button");
  auto* anim = obj->AddComponent<Animation>();
  anim->AddClip(Slide(&calls));
  EXPECT_TRUE(anim->Stopped().IsResolved());  // nothing plays yet
  ASSERT_TRUE(anim->Play("Slide"));
  Completion<void> ended = anim->Stopped();
  h.RunFor(0.9);
  EXPECT_FALSE(ended.IsResolved());
  // 0.9 and 0.2 seconds together pass the clip's length of 1.
  h.RunFor(0.2);
  EXPECT_TRUE(ended.IsResolved());

  ASSERT_TRUE(anim->Play("Slide"));
  Completion<void> stopped = anim->Stopped();
  EXPECT_FALSE(stopped.IsResolved()) << "a fresh wait for the second play";
  anim->Stop();
  EXPECT_TRUE(stopped.IsResolved());

  ASSERT_TRUE(anim->Play("Slide"));
  Completion<void> gone = anim->Stopped();
  // The local completion outlives the object, and OnDestroy resolves it.
  DestroyImmediate(obj);
  EXPECT_TRUE(gone.IsResolved());
}
