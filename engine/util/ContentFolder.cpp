/*
 * Turns resource paths into file paths, looking in one content folder first and in a generated
 * folder second. The functions share one process-wide state: Set replaces it, and without a set
 * folder the first Path call searches and keeps what it found until the next Set. FileFor checks a
 * path before passing it to Locate, which joins whatever it is given.
 */
#include "engine/util/ContentFolder.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/util/Files.h"

// Messages keep the "[Resources]" tag: the content folder was the resources'
// own until settings and sprites needed it too, and logs are read by that tag.

namespace engine {
namespace fs = std::filesystem;

namespace {

// An empty explicitDir means no folder was set, and explicitGenerated then has no effect. foundDir
// stays unset until a search has run.
struct State {
  fs::path explicitDir;
  fs::path explicitGenerated;
  std::optional<fs::path> foundDir;
};

State& TheState() {
  static State state;
  return state;
}

// The error_code overload makes a file system error read as false instead of throwing.
bool IsDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

fs::path SearchContentDir() {
  if (const char* env = std::getenv("GAME_CONTENT_DIR"); env != nullptr && *env != '\0') {
    if (IsDirectory(env)) return env;
    Log::Error(std::string("[Resources] GAME_CONTENT_DIR is not a folder: ") + env);
  }
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For /opt/game/bin/app this tries /opt/game/bin/content, then /opt/game/content.
    fs::path dir = exe.parent_path();
    if (IsDirectory(dir / "content")) return dir / "content";
    if (IsDirectory(dir.parent_path() / "content")) return dir.parent_path() / "content";
  }
  fs::path source = fs::path(GAME_SOURCE_DIR) / "content";
  if (!IsDirectory(source))
    Log::Error("[Resources] No content folder found; using " + source.string());
  // Returned even when it does not exist, so callers get a path and fail later, on opening the
  // file.
  return source;
}

}  // namespace

fs::path ContentFolder::Path() {
  State& state = TheState();
  if (!state.explicitDir.empty()) return state.explicitDir;
  if (!state.foundDir) state.foundDir = SearchContentDir();
  return *state.foundDir;
}

fs::path ContentFolder::GeneratedPath() {
  State& state = TheState();
  // A set folder hides the build's generated content even when no generated folder was named with
  // it.
  if (!state.explicitDir.empty()) return state.explicitGenerated;
#ifdef GAME_GENERATED_CONTENT_DIR
  return GAME_GENERATED_CONTENT_DIR;
#else
  return {};
#endif
}

fs::path ContentFolder::Locate(const fs::path& relative) {
  fs::path inContent = Path() / relative;
  if (Exists(inContent)) return inContent;
  if (fs::path generated = GeneratedPath(); !generated.empty() && Exists(generated / relative))
    return generated / relative;
  return inContent;
}

void ContentFolder::Set(fs::path folder, fs::path generated) {
  State& state = TheState();
  state.explicitDir = std::move(folder);
  // Tests the member because folder has already been moved from. A generated folder given without
  // a content folder is dropped.
  state.explicitGenerated = state.explicitDir.empty() ? fs::path() : std::move(generated);
  state.foundDir.reset();
}

bool ContentFolder::IsAllowedPath(std::string_view path) {
  if (path.find('\\') != std::string_view::npos) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  if (path.starts_with('/')) return false;
  std::size_t start = 0;
  // Whole segments are compared: "a/../b" is refused at its second segment, while "a..b" passes.
  // An empty path passes too, so FileFor refuses it separately.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> ContentFolder::FileFor(std::string_view path, std::string_view extension) {
  if (!IsAllowedPath(path)) {
    Log::Error("[Resources] Refused path outside the content folder: " + std::string(path));
    return std::nullopt;
  }
  if (path.empty()) {
    Log::Error("[Resources] Empty resource path");
    return std::nullopt;
  }
  // Joined as strings, since the path operator / would make the extension a component of its own.
  return Locate(std::string(path) + std::string(extension));
}

std::optional<std::string> ContentFolder::ReadText(const fs::path& file) {
  std::optional<std::string> text = ReadWholeFile(file);
  if (text) StripUtf8Bom(*text);
  return text;
}

}  // namespace engine
