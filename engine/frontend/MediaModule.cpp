#include "engine/frontend/MediaModule.h"

#include <dlfcn.h>

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string LastDlError() {
  const char* e = dlerror();
  return e ? e : "unknown error";
}

// Null when the module cannot be opened; `why` collects each folder's reason.
void* Load(const std::string& file, std::string& why) {
  for (const fs::path& folder : MediaModule::Folders()) {
    const fs::path path = folder / file;
    std::error_code ec;
    if (!fs::exists(path, ec)) continue;
    // Every symbol now: a module that misses one fails here, not mid-game.
    if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    why += "; " + LastDlError();
  }
  return nullptr;
}

const void* OpenOnce(const std::string& file, const std::string& entry) {
  std::string why;
  void* handle = Load(file, why);
  if (!handle) {
    std::string where;
    for (const fs::path& folder : MediaModule::Folders())
      where += (where.empty() ? "" : ", ") + folder.string();
    Log::Error("[MediaModule] " + file + " cannot be loaded (looked in " + where + why +
               "); the headless model stays");
    return nullptr;
  }
  // The module stays loaded for good: its views may outlive any one owner.
  using EntryFn = const void* (*)();
  auto fn = reinterpret_cast<EntryFn>(dlsym(handle, entry.c_str()));
  if (!fn) {
    Log::Error("[MediaModule] " + file + " has no " + entry + "; the headless model stays");
    return nullptr;
  }
  Log::Info("[MediaModule] loaded " + file);
  return fn();
}

}  // namespace

std::vector<fs::path> MediaModule::Folders() {
  std::vector<fs::path> folders;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) folders.push_back(exe.parent_path());
#ifdef GAME_MODULE_DIR
  if (folders.empty() || folders.front() != fs::path(GAME_MODULE_DIR))
    folders.push_back(GAME_MODULE_DIR);
#endif
  return folders;
}

const void* MediaModule::OpenEntry(const std::string& file, const std::string& entry) {
  // One try per module and entry: a missing module is reported once, not per view.
  static std::map<std::string, const void*> opened;
  const std::string key = file + '\n' + entry;
  auto it = opened.find(key);
  if (it == opened.end()) it = opened.emplace(key, OpenOnce(file, entry)).first;
  return it->second;
}

}  // namespace engine
