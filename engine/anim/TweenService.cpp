/*
 * Steps a list of tween records once per frame and ends them by time, by kill or by the loss of
 * their target. Step moves each record's clock past its delay, then Advance turns the time into
 * eased progress until Finish applies the end value and calls the completion. Callbacks may add or
 * kill tweens in the middle of a pass, so ended records are only marked dead, and the outermost
 * pass, told by depth_, erases them.
 */
#include "engine/anim/TweenService.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr double kEpsilon = 1e-9;
}

std::uint64_t TweenService::Add(Record record) {
  record.id = nextId_++;
  records_.push_back(std::make_unique<Record>(std::move(record)));
  return records_.back()->id;
}

TweenService::Record* TweenService::Find(std::uint64_t id) {
  for (auto& r : records_)
    if (r->id == id && !r->dead) return r.get();
  return nullptr;
}

int TweenService::Kill(const std::function<bool(const Record&)>& match, bool complete) {
  int n = 0;
  ++depth_;
  // Completions may start tweens; only those present now are considered.
  for (std::size_t i = 0, count = records_.size(); i < count; ++i) {
    Record* r = records_[i].get();
    if (r->dead || !match(*r)) continue;
    ++n;
    if (complete && (!r->bound || r->target)) {
      if (!r->started && r->begin) r->begin();
      r->started = true;
      Finish(*r);
    } else {
      r->dead = true;
    }
  }
  if (--depth_ == 0) std::erase_if(records_, [](auto& r) { return r->dead; });
  return n;
}

bool TweenService::Any(const std::function<bool(const Record&)>& match) const {
  for (auto& r : records_)
    if (!r->dead && !(r->bound && !r->target) && match(*r)) return true;
  return false;
}

std::size_t TweenService::activeCount() const {
  std::size_t n = 0;
  for (auto& r : records_) n += r->dead ? 0 : 1;
  return n;
}

void TweenService::OnInput() { Step(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenService::Step(double gameDelta, double realDelta) {
  ++depth_;
  for (std::size_t i = 0, n = records_.size(); i < n; ++i) {
    Record* r = records_[i].get();  // stable while callbacks add records
    if (r->dead) continue;
    if (r->bound && !r->target) {
      r->dead = true;  // its object is gone: no more values, no completion
      continue;
    }
    r->elapsed += r->realTime ? realDelta : gameDelta;
    if (r->elapsed + kEpsilon < r->delay) continue;
    if (!r->started) {
      r->started = true;
      if (r->begin) r->begin();
    }
    Advance(*r);
  }
  if (--depth_ == 0) std::erase_if(records_, [](auto& r) { return r->dead; });
}

void TweenService::Advance(Record& r) {
  const double t = r.elapsed - r.delay;
  // A duration of 0 or less finishes at once, even with endless loops, which also keeps the
  // divisions below from dividing by zero.
  if (r.duration <= 0 || (r.loops >= 0 && t + kEpsilon >= r.duration * std::max(r.loops, 1)))
    return Finish(r);
  // With a duration of 0.5 and t = 0.75, cycle is 1 and p is 0.5; under Yoyo the odd cycles run
  // backwards.
  const double cycle = std::floor(t / r.duration);
  double p = (t - cycle * r.duration) / r.duration;
  if (r.loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0) p = 1 - p;
  r.apply(EaseValue(r.ease, static_cast<float>(p)));
}

void TweenService::Finish(Record& r) {
  const int lastCycle = std::max(r.loops, 1) - 1;
  const bool backAtStart = r.loopType == LoopType::Yoyo && lastCycle % 2 == 1;
  // Marked dead before the callbacks, so a Kill made from inside them skips this record and cannot
  // complete it twice.
  r.dead = true;
  r.apply(backAtStart ? 0.0f : 1.0f);
  if (r.onComplete) {
    auto done = std::move(r.onComplete);
    r.onComplete = nullptr;
    done();
  }
}

}  // namespace engine
