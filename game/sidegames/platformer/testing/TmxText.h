#pragma once
// Small TMX texts written the way the tile-map editor writes them, for tests.
//
//   std::string map = TmxText(3, 12, {Grid(3, 12, {{1, "1,0,3,"}})}, {R"(<object gid="7" x="64" y="32"/>)"});
#include <map>
#include <string>
#include <vector>

namespace game::sidegames::platformer::testing {

// A CSV layer's text: `rows` rows of `width` zeros, with the given rows
// (1-based from the top) replaced; rows end with a comma except the last.
inline std::string Grid(int width, int rows, const std::map<int, std::string>& lines) {
  std::string out;
  for (int k = 1; k <= rows; ++k) {
    std::string line;
    if (auto it = lines.find(k); it != lines.end()) {
      line = it->second;
    } else {
      for (int j = 0; j < width; ++j) line += j + 1 < width ? "0," : "0";
      if (k < rows) line += ",";
    }
    out += line + "\n";
  }
  return out;
}

inline std::string TmxText(int width, int height, const std::vector<std::string>& layers,
                           const std::vector<std::string>& objects = {}, int tile = 32) {
  std::string w = std::to_string(width), h = std::to_string(height), t = std::to_string(tile);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" "
                    "orientation=\"orthogonal\" width=\"" + w + "\" height=\"" + h +
                    "\" tilewidth=\"" + t + "\" tileheight=\"" + t + "\">\n";
  int id = 0;
  for (const std::string& grid : layers)
    out += " <layer id=\"" + std::to_string(++id) + "\" name=\"L\" width=\"" + w +
           "\" height=\"" + h + "\">\n  <data encoding=\"csv\">\n" + grid + "</data>\n </layer>\n";
  if (!objects.empty()) {
    out += " <objectgroup id=\"9\" name=\"Objects\">\n";
    for (const std::string& o : objects) out += "  " + o + "\n";
    out += " </objectgroup>\n";
  }
  return out + "</map>\n";
}

}  // namespace game::sidegames::platformer::testing
