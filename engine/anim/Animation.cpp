/*
 * Moves keyframed clips through time and poses a game object from them. AddClip keeps a clip in a
 * named state, Play enables one state and clears the others, and Update hands the frame's time to
 * Step. For a playing state, Step advances the time, samples the clip and then fires the events
 * passed, in that order. Events run outside code that may add, remove, stop or destroy, so
 * stepping_, the removed_ marks and a Ref to itself guard the walk over states_. Once nothing is
 * enabled, the stopped_ completion is resolved for waiting routines.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Loops over many periods in one step are cut short rather than firing
// thousands of events.
constexpr long kMaxPeriods = 1000;

// fmod keeps the sign of t, so a negative time from backward play is lifted by one length:
// Repeat(-0.25, 1) gives 0.75. The length must be above zero.
double Repeat(double t, double length) {
  double r = std::fmod(t, length);
  return r < 0 ? r + length : r;
}

}  // namespace

AnimationState* Animation::AddClip(std::shared_ptr<AnimationClip> c, std::string name) {
  if (!c) {
    Log::Error("[Animation] " + Component::name() + ": AddClip without a clip");
    return nullptr;
  }
  if (name.empty()) name = c->name;
  // A known name keeps its state object, so pointers handed out earlier stay valid; speed, wrap
  // mode and enabled also stay as they were.
  if (AnimationState* s = GetState(name)) {
    s->clip = std::move(c);
    s->time = 0;
    return s;
  }
  AnimationState& s = states_.emplace_back();
  s.name = std::move(name);
  s.clip = std::move(c);
  return &s;
}

void Animation::RemoveClip(std::string_view name) {
  AnimationState* s = GetState(name);
  if (!s) return;
  s->removed_ = true;
  s->enabled = false;
  // During a step the state is only marked, because Step and StepState still refer to it; the
  // outermost Step erases it at its end.
  if (stepping_ == 0) EraseRemoved();
}

int Animation::GetClipCount() const {
  return static_cast<int>(
      std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s.removed_; }));
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& s : states_)
    if (!s.removed_ && s.name == name) return &s;
  return nullptr;
}

bool Animation::Play() {
  if (!clip) {
    Log::Warning("[Animation] " + Component::name() + ": no default clip to play");
    return false;
  }
  // Matches by clip pointer, so a default clip added under another name is found and not added
  // twice.
  for (auto& s : states_)
    if (!s.removed_ && s.clip == clip) return Play(s.name);
  return AddClip(clip) && Play(clip->name);
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  if (!target) {
    Log::Warning("[Animation] " + Component::name() + ": The animation state " + std::string(name) +
                 " could not be played because it couldn't be found!");
    return false;
  }
  for (auto& s : states_)
    if (&s != target && s.enabled) {
      s.enabled = false;
      s.time = 0;
      s.weight = 0;
    }
  // Only a state that was not yet playing becomes fresh, so calling Play again on a running clip
  // neither restarts it nor repeats its start events.
  if (!target->enabled) target->fresh_ = true;
  target->enabled = true;
  target->weight = 1;
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
  }
  ResolveStoppedWhenIdle();
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0;
    s->weight = 0;
  }
  ResolveStoppedWhenIdle();
}

void Animation::Rewind() {
  for (auto& s : states_) s.time = 0;
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = GetState(name)) s->time = 0;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(),
                     [](auto& s) { return s.enabled && !s.removed_; });
}

bool Animation::IsPlaying(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(),
                     [name](auto& s) { return s.enabled && !s.removed_ && s.name == name; });
}

void Animation::Sample() {
  for (auto& s : states_)
    if (s.enabled && !s.removed_ && s.clip)
      s.clip->SampleAnimation(gameObject(), static_cast<float>(SampleTime(s)));
}

void Animation::Step(double seconds) {
  Ref<Animation> self(this);
  // A count and not a flag, since an event may call Step again; only the outermost call may erase.
  // The list lets events append states without breaking this loop.
  ++stepping_;
  for (auto& s : states_) {
    if (s.enabled && !s.removed_ && s.clip) StepState(s, seconds);
    if (!self) return;  // an event destroyed us; nothing here may be touched
  }
  if (--stepping_ == 0) EraseRemoved();
  ResolveStoppedWhenIdle();
}

Completion<void> Animation::Stopped() {
  // A completion resolved by an earlier ending is swapped for a new one, or a wait for the next
  // play would be over at once.
  if (stopped_.IsResolved()) stopped_ = {};
  ResolveStoppedWhenIdle();
  return stopped_;
}

void Animation::ResolveStoppedWhenIdle() {
  if (!isPlaying()) stopped_.Resolve();
}

void Animation::OnDestroy() { stopped_.Resolve(); }

void Animation::Start() {
  started_ = true;
  if (playAutomatically && clip) Play();
}

void Animation::OnEnable() {
  // An enable before Start has run plays nothing; Start does that itself.
  if (started_ && playAutomatically && clip) Play();
}

void Animation::Update() { Step(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// ---- internals ----

WrapMode Animation::ModeOf(const AnimationState& s) const {
  if (s.wrapMode != WrapMode::Default) return s.wrapMode;
  if (wrapMode != WrapMode::Default) return wrapMode;
  if (s.clip && s.clip->wrapMode != WrapMode::Default) return s.clip->wrapMode;
  return WrapMode::Once;
}

double Animation::SampleTime(const AnimationState& s) const {
  double length = s.length();
  if (length <= 0) return 0;
  switch (ModeOf(s)) {
    case WrapMode::Loop:
      return Repeat(s.time, length);
    case WrapMode::PingPong: {
      // One full cycle is there and back: with length 1, time 1.5 stays 1.5 in the cycle of 2 and
      // folds to 2 - 1.5 = 0.5.
      double t = Repeat(s.time, 2 * length);
      return t <= length ? t : 2 * length - t;
    }
    default:
      return std::clamp(s.time, 0.0, length);
  }
}

void Animation::StepState(AnimationState& s, double seconds) {
  Ref<Animation> self(this);
  const WrapMode mode = ModeOf(s);
  const double length = s.length();
  const bool forward = s.speed >= 0;
  const double before = s.time;
  s.time += seconds * s.speed;
  const bool clamped = mode == WrapMode::Once || mode == WrapMode::ClampForever;
  // Decided before the events run, from the unclamped time. A speed of zero counts as forward.
  const bool ended = mode == WrapMode::Once && (forward ? s.time >= length : s.time <= 0);

  // Posed before the events, so a callback sees the object as it is at the new time.
  s.clip->SampleAnimation(gameObject(), static_cast<float>(SampleTime(s)));
  // Clamping keeps end events from repeating. With length 1, a step from 0.9 to 1.15 fires over
  // 0.9 to 1; the next, under ClampForever, runs from 1 to 1 and fires nothing.
  if (clamped)
    FireEvents(s, std::clamp(before, 0.0, length), std::clamp(s.time, 0.0, length), mode);
  else
    FireEvents(s, before, s.time, mode);
  if (!self) return;
  s.fresh_ = false;
  if (ended && s.enabled) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
  }
}

void Animation::FireEvents(AnimationState& s, double from, double to, WrapMode mode) {
  const auto& events = s.clip->events;
  // No movement means nothing is due, except on the first step after Play, when events at the
  // start time still are.
  if (events.empty() || (from == to && !s.fresh_)) return;
  const bool forward = to >= from;
  const bool fresh = s.fresh_;
  const double lo = std::min(from, to), hi = std::max(from, to);
  auto due = [&](double at) {
    if (at < lo || at > hi) return false;
    if (at == from) return fresh;  // the start point belongs to the previous step
    return true;
  };

  std::vector<std::pair<double, AnimationEvent>> hits;
  const double length = s.length();
  for (const AnimationEvent& e : events) {
    if (mode == WrapMode::Loop || mode == WrapMode::PingPong) {
      if (length <= 0) continue;
      const double period = mode == WrapMode::Loop ? length : 2 * length;
      // The mirrored pass of a ping-pong meets an inner event a second time.
      const bool mirrored = mode == WrapMode::PingPong && e.time > 0 && e.time < length;
      for (double base : {static_cast<double>(e.time), 2 * length - e.time}) {
        if (base != e.time && !mirrored) continue;
        // Finds the passes that can touch the stretch. An event at 0.75 in a loop of length 1,
        // stepped from 1.5 to 1.75, gives k from 0 to 1; due() drops 0.75 and keeps 1.75.
        long k0 = static_cast<long>(std::floor((lo - base) / period));
        long k1 = std::min(k0 + kMaxPeriods, static_cast<long>(std::ceil((hi - base) / period)));
        for (long k = k0; k <= k1; ++k)
          if (double at = base + k * period; due(at)) hits.emplace_back(at, e);
      }
    } else if (due(e.time)) {
      hits.emplace_back(e.time, e);
    }
  }
  // Events fire in the order time meets them, latest first when playing backwards; those at equal
  // times keep the clip's order. The hits are copies, so a callback may change the clip's event
  // list.
  std::stable_sort(hits.begin(), hits.end(), [forward](const auto& a, const auto& b) {
    return forward ? a.first < b.first : a.first > b.first;
  });

  Ref<Animation> self(this);
  for (auto& [at, e] : hits) {
    if (!self || !s.enabled) return;  // destroyed or stopped by an earlier event
    AnimationClip::Fire(e, gameObject());
  }
}

void Animation::EraseRemoved() {
  states_.remove_if([](const AnimationState& s) { return s.removed_; });
}

}  // namespace engine
