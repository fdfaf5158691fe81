#pragma once
// Where the built-in content lives, and how a resource path names a file in
// it. Every layer that reads content (settings, sprites, resources) asks here.
//
//   std::filesystem::path settings = engine::ContentFolder::Path() / "settings.json";
//   auto file = engine::ContentFolder::FileFor("ui/monkey", ".sprite.json");  // empty if refused
//   engine::ContentFolder::Set(tempDir);   // tests; Set({}) searches again
//
// The folder is, first found: Set's, $GAME_CONTENT_DIR, <exe dir>/content,
// <exe dir>/../content, the source tree's content/. Resource paths with "..",
// a leading '/', a backslash or a NUL are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentFolder {
 public:
  static std::filesystem::path Path();
  // An empty folder goes back to searching as described above.
  static void Set(std::filesystem::path folder);

  static bool IsAllowedPath(std::string_view path);
  // The file a resource path names (with `extension` added), when the path
  // is allowed and not empty (else logged); it may not exist.
  static std::optional<std::filesystem::path> FileFor(std::string_view path,
                                                      std::string_view extension);
  // A content file's text without the byte-order mark some editors put in
  // front; empty when it cannot be read.
  static std::optional<std::string> ReadText(const std::filesystem::path& file);
};

}  // namespace engine
