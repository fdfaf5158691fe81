#pragma once
// Keeps the running routines of one engine and resumes them in the routine
// and end-of-frame passes. Components start and stop routines through their
// own StartRoutine / StopRoutine; this is the engine side of that. Routines
// resume in the order they were started; each owner's are also linked in a
// list of their own, so stopping an owner's routines costs what it has.
//
//   auto h = runner.Start(MyRoutine(), ownerComponent, "MyRoutine");
//   runner.Run(engine::Routine::Phase::Routines);
//   runner.Stop(h);
//
// The handle of a started routine can be awaited: the awaiting routine goes
// on once that one has ended or been stopped (WhenAll.h waits for several):
//
//   engine::RoutineHandle fade = StartRoutine(FadeOut());  co_await fade;
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PointerMap.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;

  // Waits until the routine has ended or been stopped; an empty handle is over at once.
  auto AwaitFrom(RoutinePromise& promise) const;
};

namespace detail {
bool RoutineRunning(RoutineHandle handle);  // in the current engine
}  // namespace detail

// The wait on a started routine, for awaiters and wrappers such as WithTimeout.
struct RoutineEndSource {
  RoutineHandle handle;
  bool Ready() const { return !detail::RoutineRunning(handle); }
  void Take() const {}
};

inline auto RoutineHandle::AwaitFrom(RoutinePromise& promise) const {
  return ReadyAwaiter<RoutineEndSource>{promise, {*this}};
}

class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // `owner` may be null for engine-wide routines, which live as long as the engine.
  RoutineHandle Start(Routine routine, Component* owner, std::string name);
  void Stop(RoutineHandle handle);
  void Stop(const Component* owner, std::string_view name);
  void StopAll(const Component* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  void Run(Routine::Phase phase);

 private:
  struct Entry {
    std::uint64_t id = 0;
    LifeToken ownerToken;                 // the owner's life cell: reads null once it is destroyed
    const Component* ownerKey = nullptr;  // identity; null for engine-wide routines
    std::string name;
    Routine::Handle handle;
    int running = 0;  // > 0 while its code is on the stack
    bool stopped = false;
    // The owner's routines in start order (also the free list); the first's
    // prevOfOwner is the last, so appending needs only the first.
    Entry* nextOfOwner = nullptr;
    Entry* prevOfOwner = nullptr;
    bool OwnerGone() const { return ownerToken && *ownerToken == nullptr; }
  };
  void Resume(Entry& e, Routine::Phase* phase);
  void Finish(Entry& e);
  void Kill(Entry& e);
  Entry* Find(std::uint64_t id) const;
  Entry* FirstOf(const Component* owner) const;
  void SetFirst(const Component* owner, Entry* first);
  Entry& Allocate();
  void Release(Entry& e);
  void Link(Entry& e);
  void Unlink(Entry& e);
  void Compact();
  void Relink();

  // In start order, so ids ascend: a handle is found by binary search.
  std::vector<Entry*> entries_;
  PointerMap<Entry*> firstOf_;      // by owner
  Entry* firstOfEngine_ = nullptr;  // engine-wide routines
  // Entries live in blocks and are reused: thousands started and stopped in
  // a scene change cost no heap traffic and sit close together.
  std::vector<std::unique_ptr<Entry[]>> blocks_;
  Entry* free_ = nullptr;
  std::uint64_t nextId_ = 1;
  std::size_t finished_ = 0;  // entries whose frame is gone, until compacted
  int passDepth_ = 0;         // > 0 while the entry list is being walked
};

}  // namespace engine
