#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

RoutineRunner::~RoutineRunner() { StopEverything(); }

RoutineHandle RoutineRunner::Start(Routine routine, Component* owner, std::string name) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  // Outside a pass, finished entries are swept only once they are half the
  // list, so a Start pass that starts thousands of routines stays linear.
  if (passDepth_ == 0 && finished_ * 2 > entries_.size()) Compact();
  Entry& e = Allocate();
  e.id = nextId_++;
  if (owner) {
    owner->hadRoutine_ = true;
    e.ownerGone = !owner->IsAlive();
  }
  e.owner = owner;
  e.name = std::move(name);
  e.handle = h;
  entries_.push_back(&e);
  Link(e);
  ++passDepth_;  // keep the entry list still while the first step runs
  Resume(e, nullptr);
  --passDepth_;
  return RoutineHandle{e.id};
}

void RoutineRunner::Resume(Entry& e, Routine::Phase* phase) {
  ++e.running;
  try {
    if (phase)
      Routine::Advance(e.handle, *phase);
    else
      e.handle.resume();
  } catch (...) {
    // Only a throwing wait condition gets here; routine bodies are caught by the promise.
    e.handle.promise().exception = std::current_exception();
  }
  --e.running;
  if (e.stopped || e.handle.done() || e.handle.promise().exception) return Finish(e);
  SetEndOfFrame(e, e.handle.promise().ResumesAtEndOfFrame());
}

void RoutineRunner::SetEndOfFrame(Entry& e, bool waits) {
  if (e.endOfFrame == waits) return;
  e.endOfFrame = waits;
  if (waits)
    ++endOfFrame_;
  else
    --endOfFrame_;
}

void RoutineRunner::Finish(Entry& e) {
  if (!e.handle) return;
  if (auto ex = e.handle.promise().exception) {
    // A listed owner is still allocated; an unlisted one only through its token.
    const Object* alive = e.ownerGone ? nullptr
                          : e.listed  ? e.owner
                          : e.ownerToken ? *e.ownerToken
                                         : nullptr;
    std::string owner = !e.owner ? std::string("(engine)")
                        : alive  ? alive->GetName()
                                 : std::string("(destroyed)");
    Log::Error("[Routine] '" + e.name + "' on '" + owner +
               "' stopped by an exception: " + Describe(ex));
  }
  Kill(e);
}

void RoutineRunner::Kill(Entry& e) {
  if (!e.stopped) {
    SetEndOfFrame(e, false);
    if (e.ownerGone) --ownersGone_;
  }
  e.stopped = true;
  if (e.running > 0 || !e.handle) return;  // destroyed when its code returns
  Routine::Handle h = e.handle;
  e.handle = {};
  ++finished_;
  h.destroy();  // runs the routine's destructors, which may stop or start others
}

// The stops walk entries while destructors may start routines: the walk
// counts as a pass, so nothing is swept from under it.
void RoutineRunner::Stop(RoutineHandle handle) {
  ++passDepth_;
  if (Entry* e = Find(handle.id); e && !e->stopped) Kill(*e);
  --passDepth_;
}

void RoutineRunner::Stop(const Component* owner, std::string_view name) {
  ++passDepth_;
  for (Entry* e = FirstOf(owner); e; e = e->nextOfOwner)
    if (!e->stopped && e->name == name) Kill(*e);
  --passDepth_;
}

void RoutineRunner::StopAll(const Component* owner) {
  // Engine-wide routines stop only by handle, name or with the engine; most
  // components never start one, and a destroyed scene stops them all.
  if (!owner || !owner->hadRoutine_) return;
  ++passDepth_;
  for (Entry* e = FirstOf(owner); e; e = e->nextOfOwner)
    if (!e->stopped) Kill(*e);
  // All of them have stopped: the list leaves the owner now, so the owner
  // may be freed before the entries are swept.
  Entry*& first = FirstOf(owner);
  for (Entry* e = std::exchange(first, nullptr); e;) Detach(*std::exchange(e, e->nextOfOwner));
  --passDepth_;
}

void RoutineRunner::Detach(Entry& e) {
  if (e.running > 0 && e.owner && !e.ownerToken) e.ownerToken = e.owner->Token();
  e.listed = false;
  e.nextOfOwner = e.prevOfOwner = nullptr;
}

void RoutineRunner::OwnerDestroyed(const Component& owner) { MarkGone(owner.routines_.first_); }

void RoutineRunner::MarkGone(Entry* first) {
  for (Entry* e = first; e; e = e->nextOfOwner) {
    if (e->ownerGone) continue;
    e->ownerGone = true;
    if (!e->stopped) ++ownersGone_;
  }
}

void RoutineRunner::OwnerList::Forget() {
  if (!first_) return;
  // Only an owner freed without being stopped gets here.
  if (Engine::HasCurrent()) Engine::Current().routines().MarkGone(first_);
  for (Entry* e = std::exchange(first_, nullptr); e;) {
    Entry& gone = *std::exchange(e, e->nextOfOwner);
    gone.ownerGone = true;
    Detach(gone);
  }
}

void RoutineRunner::StopEverything() {
  ++passDepth_;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i]->stopped) Kill(*entries_[i]);
  --passDepth_;
  if (passDepth_ > 0) return;
  for (Entry* e : entries_) {
    if (e->listed) FirstOf(e->owner) = nullptr;  // a listed owner is still allocated
    Release(*e);
  }
  entries_.clear();
  firstOfEngine_ = nullptr;
  finished_ = 0;
  endOfFrame_ = ownersGone_ = 0;
}

namespace detail {

bool RoutineRunning(RoutineHandle handle) {
  return handle && Engine::HasCurrent() && Engine::Current().routines().IsRunning(handle);
}

}  // namespace detail

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id);
  return e && !e->stopped && e->handle;
}

std::size_t RoutineRunner::Count() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const Entry* e) { return !e->stopped && e->handle; });
}

void RoutineRunner::Run(Routine::Phase phase) {
  if (phase == Routine::Phase::EndOfFrame && !EndOfFramePassHasWork()) {
    if (passDepth_ == 0) Compact();
    return;
  }
  ++passDepth_;
  // As in the phase walk: the entries a few places ahead, and then their
  // frames and owners, are fetched early.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(entries_[i + kAhead]);
    if (i + kAhead / 2 < n) {
      const Entry& soon = *entries_[i + kAhead / 2];
      if (void* frame = soon.handle.address()) {
        __builtin_prefetch(frame);
        __builtin_prefetch(static_cast<char*>(frame) + 64);
      }
      if (soon.owner) __builtin_prefetch(soon.owner);
    }
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (e.ownerGone) {
      Kill(e);
      continue;
    }
    Resume(e, &phase);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

RoutineRunner::Entry* RoutineRunner::Find(std::uint64_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry* e, std::uint64_t v) { return e->id < v; });
  return it != entries_.end() && (*it)->id == id ? *it : nullptr;
}

RoutineRunner::Entry*& RoutineRunner::FirstOf(const Component* owner) {
  return owner ? const_cast<Component*>(owner)->routines_.first_ : firstOfEngine_;
}

void RoutineRunner::Link(Entry& e) {
  e.listed = true;
  Entry*& first = FirstOf(e.owner);
  if (!first) {
    e.prevOfOwner = &e;
    first = &e;
    return;
  }
  Entry* last = first->prevOfOwner;
  last->nextOfOwner = &e;
  e.prevOfOwner = last;
  first->prevOfOwner = &e;
}

void RoutineRunner::Unlink(Entry& e) {
  if (!e.listed) return;
  e.listed = false;
  Entry*& first = FirstOf(e.owner);
  if (&e == first) {
    if (e.nextOfOwner) e.nextOfOwner->prevOfOwner = e.prevOfOwner;
    first = e.nextOfOwner;
    return;
  }
  e.prevOfOwner->nextOfOwner = e.nextOfOwner;
  (e.nextOfOwner ? e.nextOfOwner : first)->prevOfOwner = e.prevOfOwner;
}

RoutineRunner::Entry& RoutineRunner::Allocate() {
  if (!free_) {
    constexpr std::size_t kBlock = 256;
    blocks_.push_back(std::make_unique<Entry[]>(kBlock));
    for (std::size_t i = kBlock; i-- > 0;) Release(blocks_.back()[i]);
  }
  Entry& e = *free_;
  free_ = e.nextOfOwner;
  e.nextOfOwner = nullptr;
  return e;
}

void RoutineRunner::Release(Entry& e) {
  e.ownerToken.reset();
  e.owner = nullptr;
  e.ownerGone = false;
  e.endOfFrame = false;
  e.listed = false;
  e.name.clear();
  e.handle = {};
  e.running = 0;
  e.stopped = false;
  e.prevOfOwner = nullptr;
  e.nextOfOwner = free_;
  free_ = &e;
}

// Finished entries leave the list; those of destroyed owners were already
// unlinked when the owner was stopped, so a scene's worth costs one pass.
void RoutineRunner::Compact() {
  if (finished_ == 0) return;
  std::erase_if(entries_, [this](Entry* e) {
    if (!e->stopped || e->handle) return false;
    Unlink(*e);
    Release(*e);
    return true;
  });
  finished_ = 0;
}

}  // namespace engine
