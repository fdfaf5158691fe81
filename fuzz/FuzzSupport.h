#pragma once
// What the fuzz targets share: a quiet log, and a scratch folder that lives
// for the whole process (inputs that are files are written there).
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//     std::string_view text = fuzz::Text(data, size);  fuzz::Quiet();
//     std::filesystem::path file = fuzz::WriteScratch("settings.json", text);
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Errors are the expected outcome for most inputs; printing each one would
// cost more than the parse. The ring buffer is cleared so it never grows.
inline void Quiet() {
  static const bool once = (engine::Log::SetStderrEnabled(false), true);
  (void)once;
  engine::Log::Clear();
}

// Removed when the process ends normally.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("game-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline const std::filesystem::path& Scratch() {
  static const ScratchFolder folder;
  return folder.path();
}

inline std::filesystem::path WriteScratch(const std::string& relative, std::string_view bytes) {
  std::filesystem::path file = Scratch() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
  return file;
}

}  // namespace fuzz
