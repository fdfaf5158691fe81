#pragma once
// The engine's log: three levels through spdlog, to stderr and to a ring
// buffer that tests and the in-game console read.
//
//   engine::Log::Info("[RouterManager] Navigate to MainScene");
//   for (auto& e : engine::Log::Recent()) if (e.level == engine::LogLevel::Error) ...
//   engine::Log::Clear();
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;  // UTF-8, exactly as logged
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // The newest entries, oldest first (the ring keeps the last `Capacity`).
  static std::vector<LogEntry> Recent();
  static void Clear();
  // True when some entry at `level` contains `fragment`.
  static bool Contains(std::string_view fragment, LogLevel level);
  static bool Contains(std::string_view fragment);

  // A listener hears every entry as it is written, after the ring has it
  // (the in-game console), on the thread that wrote it. It must not add or
  // remove listeners; entries it writes itself are not passed back.
  using Listener = std::function<void(const LogEntry&)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Quiet stderr (tests that expect many errors); the ring still records.
  static void SetStderrEnabled(bool enabled);

  static constexpr std::size_t Capacity = 4096;
};

}  // namespace engine
