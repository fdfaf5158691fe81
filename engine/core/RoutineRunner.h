#pragma once
// Keeps the running routines of one engine and resumes them in the routine
// and end-of-frame passes. Components start and stop routines through their
// own StartRoutine / StopRoutine; this is the engine side of that. Routines
// resume in the order they were started; each owner's are also linked in a
// list that hangs off the owner itself, so stopping an owner's routines costs
// what it has and no table of owners grows with the scene.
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

namespace detail {

// One started routine, in the runner's blocks.
struct RoutineEntry {
  std::uint64_t id = 0;
  Component* owner = nullptr;  // null for engine-wide routines
  std::string name;
  Routine::Handle handle;
  // Set when the owner is unlinked while this routine's code is on the
  // stack: the owner may go before the code returns.
  LifeToken ownerToken;
  int running = 0;  // > 0 while its code is on the stack
  bool stopped = false;
  bool ownerGone = false;  // the owner was destroyed: it ends at the next pass
  bool endOfFrame = false; // its wait may end in the end-of-frame pass
  bool listed = false;     // linked in its owner's list
  // The owner's routines in start order (also the free list); the first's
  // prevOfOwner is the last, so appending needs only the first.
  RoutineEntry* nextOfOwner = nullptr;
  RoutineEntry* prevOfOwner = nullptr;
};

}  // namespace detail

class RoutineRunner {
 public:
  // The head of one owner's routines, kept on the owner (Component). The
  // owner's destroy path stops them (StopAll), which unlinks the list before
  // the owner's memory can go.
  class OwnerList {
   public:
    OwnerList() = default;
    OwnerList(const OwnerList&) = delete;
    OwnerList& operator=(const OwnerList&) = delete;
    ~OwnerList() { Forget(); }
    bool empty() const { return first_ == nullptr; }

   private:
    friend class RoutineRunner;
    // Unlinks every entry without the runner; they read as the owner gone.
    void Forget();
    detail::RoutineEntry* first_ = nullptr;
  };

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
  // The owner has been destroyed: its routines end at the next pass.
  void OwnerDestroyed(const Component& owner);

 private:
  friend class OwnerList;
  using Entry = detail::RoutineEntry;
  void Resume(Entry& e, Routine::Phase* phase);
  void Finish(Entry& e);
  void Kill(Entry& e);
  Entry* Find(std::uint64_t id) const;
  Entry*& FirstOf(const Component* owner);
  Entry& Allocate();
  void Release(Entry& e);
  void Link(Entry& e);
  void Unlink(Entry& e);
  static void Detach(Entry& e);
  void SetEndOfFrame(Entry& e, bool waits);
  void MarkGone(Entry* first);
  bool EndOfFramePassHasWork() const { return endOfFrame_ > 0 || ownersGone_ > 0; }
  void Compact();

  // In start order, so ids ascend: a handle is found by binary search.
  std::vector<Entry*> entries_;
  Entry* firstOfEngine_ = nullptr;  // engine-wide routines
  // Entries live in blocks and are reused: thousands started and stopped in
  // a scene change cost no heap traffic and sit close together.
  std::vector<std::unique_ptr<Entry[]>> blocks_;
  Entry* free_ = nullptr;
  std::uint64_t nextId_ = 1;
  std::size_t finished_ = 0;  // entries whose frame is gone, until compacted
  int passDepth_ = 0;         // > 0 while the entry list is being walked
  // Running entries that the end-of-frame pass may resume, and running
  // entries of destroyed owners: most frames have neither, and that pass
  // then walks nothing.
  std::size_t endOfFrame_ = 0;
  std::size_t ownersGone_ = 0;
};

}  // namespace engine
