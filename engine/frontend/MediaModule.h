#pragma once
// Opens a loadable module by file name and finds its entry table: beside
// the running program first (the installed game), then in the build tree
// (tests and the game run from the build). A module that is missing or
// broken is logged once as an error and stays null; the caller keeps its
// headless model.
//
//   auto* api = engine::MediaModule::Open<WebKitModuleApi>("libgame_webkit.so",
//                                                          "game_webkit_module");
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class MediaModule {
 public:
  template <class Api>
  static const Api* Open(const std::string& file, const std::string& entry) {
    return static_cast<const Api*>(OpenEntry(file, entry));
  }

  // Where a module is looked for, in order.
  static std::vector<std::filesystem::path> Folders();

 private:
  static const void* OpenEntry(const std::string& file, const std::string& entry);
};

}  // namespace engine
