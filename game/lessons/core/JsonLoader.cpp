/*
 * Copies JSON text in a single pass without the commas that a strict parser would refuse.
 */
#include "game/lessons/core/JsonLoader.h"

#include <cctype>

namespace MathGame::Core {

std::string JsonLoader::StripTrailingCommas(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  bool inString = false;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (inString) {
      out += c;
      // The escaped character is copied along with its backslash, so `\"` does not end the string.
      if (c == '\\' && i + 1 < raw.size())
        out += raw[++i];
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == ',') {
      std::size_t next = i + 1;
      while (next < raw.size() && std::isspace(static_cast<unsigned char>(raw[next]))) ++next;
      // Skips the comma alone; `i` has not moved, so the white space after it is still copied.
      if (next < raw.size() && (raw[next] == '}' || raw[next] == ']')) continue;
    }
    out += c;
  }
  return out;
}

}  // namespace MathGame::Core
