#pragma once
// A fresh folder under the system temp folder, removed with its contents
// when the object goes.
//
//   engine::testing::TempFolder dir;
//   engine::KeyValueStore store(dir.path());
//   WriteFile(dir / "settings.json", "{}");
#include <filesystem>
#include <string_view>

namespace engine::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  // Writes `text` to `relative` under the folder, creating parent folders.
  std::filesystem::path Write(std::string_view relative, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
