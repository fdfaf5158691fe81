#pragma once
// Whole-file reads and the UTF-8 byte-order mark some editors put in front of text.
//
//   std::optional<std::string> text = engine::ReadWholeFile(dir / "settings.json");
//   if (!text) { /* missing or unreadable */ }
//   engine::StripUtf8Bom(*text);
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes as they are; empty optional when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Removes a leading UTF-8 byte-order mark, if there is one.
void StripUtf8Bom(std::string& text);

}  // namespace engine
