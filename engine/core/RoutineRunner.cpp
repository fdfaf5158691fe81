#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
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
  auto entry = std::make_unique<Entry>(
      Entry{nextId_++, Ref<Component>(owner), owner != nullptr, owner, std::move(name), h});
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  ++passDepth_;  // keep the entry list still while the first step runs
  Resume(e, nullptr);
  --passDepth_;
  RoutineHandle handle{e.id};
  if (passDepth_ == 0) Compact();
  return handle;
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
  if (e.stopped || e.handle.done() || e.handle.promise().exception) Finish(e);
}

void RoutineRunner::Finish(Entry& e) {
  if (!e.handle) return;
  if (auto ex = e.handle.promise().exception) {
    std::string owner = e.owned ? (e.owner ? e.owner->GetName() : std::string("(destroyed)"))
                                : std::string("(engine)");
    Log::Error("[Routine] '" + e.name + "' on '" + owner +
               "' stopped by an exception: " + Describe(ex));
  }
  Kill(e);
}

void RoutineRunner::Kill(Entry& e) {
  e.stopped = true;
  if (e.running > 0 || !e.handle) return;  // destroyed when its code returns
  Routine::Handle h = e.handle;
  e.handle = {};
  h.destroy();  // runs the routine's destructors, which may stop or start others
}

void RoutineRunner::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id && !e->stopped) Kill(*e);
}

void RoutineRunner::Stop(const Component* owner, std::string_view name) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.stopped && e.ownerKey == owner && e.name == name) Kill(e);
  }
}

void RoutineRunner::StopAll(const Component* owner) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.stopped && e.owned && e.ownerKey == owner) Kill(e);
  }
}

void RoutineRunner::StopEverything() {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i]->stopped) Kill(*entries_[i]);
  if (passDepth_ == 0) entries_.clear();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  for (auto& e : entries_)
    if (e->id == handle.id) return !e->stopped && e->handle;
  return false;
}

std::size_t RoutineRunner::Count() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const auto& e) { return !e->stopped && e->handle; });
}

void RoutineRunner::Run(Routine::Phase phase) {
  ++passDepth_;
  for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || !e.handle) continue;
    if (e.owned && !e.owner) {  // owner destroyed
      Kill(e);
      continue;
    }
    Resume(e, &phase);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void RoutineRunner::Compact() {
  std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->handle; });
}

}  // namespace engine
