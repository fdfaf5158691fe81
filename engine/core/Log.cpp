/*
 * Sends each entry to a spdlog logger with two sinks, an in-memory ring and coloured stderr, then
 * to the registered listeners on the same thread. The logger and the listener list are
 * function-local statics, built at first use, so logging works from other static initialisers.
 * Ring and listeners have separate mutexes, and readers get a copy of the ring, so a listener may
 * call Recent or Contains.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Keeps level and payload apart so readers need not parse formatted lines.
class RingSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Locks mutex_ itself, unlike sink_it_, which base_sink calls with the lock already held.
  std::vector<LogEntry> Snapshot() {
    std::lock_guard<std::mutex> lock(mutex_);
    return {entries_.begin(), entries_.end()};
  }
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    LogLevel level = msg.level >= spdlog::level::err    ? LogLevel::Error
                     : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                        : LogLevel::Info;
    // The payload is a view into the message, so it is copied. Past Capacity the oldest goes: the
    // 4097th entry pushes out the first.
    entries_.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    if (entries_.size() > Log::Capacity) entries_.pop_front();
  }
  void flush_() override {}

 private:
  std::deque<LogEntry> entries_;
};

struct Logger {
  std::shared_ptr<RingSink> ring = std::make_shared<RingSink>();
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> err =
      std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  // Declared after both sinks, since members are built in this order and the logger copies the two
  // pointers.
  spdlog::logger logger{"game", {ring, err}};
  Logger() {
    err->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    logger.set_level(spdlog::level::info);
  }
};

Logger& TheLogger() {
  static Logger instance;
  return instance;
}

struct Listeners {
  std::mutex mutex;  // servers of the tests log from their own threads
  std::vector<std::pair<int, Log::Listener>> list;
  int nextId = 1;
};

Listeners& TheListeners() {
  static Listeners instance;
  return instance;
}

// One flag per thread: a listener that logs would otherwise lock the same mutex twice. Its entry
// still reaches the ring and stderr, and entries from other threads wait their turn instead of
// being skipped.
thread_local bool telling = false;

void Tell(LogLevel level, std::string_view text) {
  if (telling) return;
  Listeners& listeners = TheListeners();
  // Held while telling, so a listener being removed is never told after.
  std::lock_guard<std::mutex> lock(listeners.mutex);
  if (listeners.list.empty()) return;
  telling = true;
  LogEntry entry{level, std::string(text)};
  for (const auto& [id, listener] : listeners.list) listener(entry);
  telling = false;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  auto lvl = level == LogLevel::Error     ? spdlog::level::err
             : level == LogLevel::Warning ? spdlog::level::warn
                                          : spdlog::level::info;
  // Passed as an argument, never as a format string: texts may hold braces.
  TheLogger().logger.log(lvl, "{}", text);
  Tell(level, text);
}

int Log::AddListener(Listener listener) {
  Listeners& listeners = TheListeners();
  std::lock_guard<std::mutex> lock(listeners.mutex);
  // Ids count up from 1 and are not reused, so a late RemoveListener can't take out a newer
  // listener.
  int id = listeners.nextId++;
  listeners.list.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  Listeners& listeners = TheListeners();
  std::lock_guard<std::mutex> lock(listeners.mutex);
  auto& list = listeners.list;
  std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

std::vector<LogEntry> Log::Recent() { return TheLogger().ring->Snapshot(); }
void Log::Clear() { TheLogger().ring->Reset(); }

bool Log::Contains(std::string_view fragment, LogLevel level) {
  // Searches what the ring still holds, so an entry pushed out or cleared is not found.
  for (const auto& e : Recent())
    if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool Log::Contains(std::string_view fragment) {
  for (const auto& e : Recent())
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::SetStderrEnabled(bool enabled) {
  // Changes just the stderr sink; the logger's own info threshold still applies when this is set
  // to trace.
  TheLogger().err->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

}  // namespace engine
