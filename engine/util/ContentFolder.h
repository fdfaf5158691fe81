#pragma once
// Where the built-in content lives, and how a resource path names a file in
// it. Every layer that reads content (settings, sprites, resources) asks here.
//
//   std::filesystem::path settings = engine::ContentFolder::Path() / "settings.json";
//   auto file = engine::ContentFolder::FileFor("ui/monkey", ".sprite.json");  // empty if refused
//   std::filesystem::path clip = engine::ContentFolder::Locate("sounds/Coin.wav");
//   engine::ContentFolder::Set(tempDir);   // tests; Set({}) searches again
//
// The folder is, first found: Set's, $GAME_CONTENT_DIR, <exe dir>/content,
// <exe dir>/../content, the source tree's content/. Resource paths with "..",
// a leading '/', a backslash or a NUL are refused.
//
// What the build makes (voices, videos, synthesised sounds) lies in a second
// folder laid out the same way, the build tree's generated/content, and is
// looked for there when the content folder lacks it. An installed game has
// both merged into its one content folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentFolder {
 public:
  static std::filesystem::path Path();
  // The build's generated content; empty when Set named none.
  static std::filesystem::path GeneratedPath();
  // The file at `relative` (already checked) in the content folder, else in
  // the generated folder when it is there; else the content folder's path,
  // which may not exist.
  static std::filesystem::path Locate(const std::filesystem::path& relative);
  // An empty folder goes back to searching as described above. A folder set
  // here has no generated content unless `generated` names it.
  static void Set(std::filesystem::path folder, std::filesystem::path generated = {});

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
