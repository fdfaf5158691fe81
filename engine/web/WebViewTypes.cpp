/*
 * Splits a raw link into scheme, path and decoded arguments, and names screen orientations for
 * text output.
 */
#include "engine/web/WebViewTypes.h"

#include "engine/util/PercentEncoding.h"

namespace engine {

WebViewMessage WebViewMessage::Parse(const std::string& raw) {
  WebViewMessage m;
  m.rawMessage = raw;
  auto colon = raw.find(':');
  if (colon == std::string::npos) {
    m.scheme = raw;
    return m;
  }
  m.scheme = raw.substr(0, colon);
  std::string rest = raw.substr(colon + 1);
  if (rest.rfind("//", 0) == 0) rest.erase(0, 2);
  auto q = rest.find('?');
  m.path = rest.substr(0, q);
  if (q == std::string::npos) return m;
  std::string query = rest.substr(q + 1);
  std::size_t start = 0;
  // The <= lets a query ending in '&' take one last turn with an empty pair, which is skipped.
  while (start <= query.size()) {
    auto end = query.find('&', start);
    std::string pair =
        query.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!pair.empty()) {
      auto eq = pair.find('=');
      std::string key = pair.substr(0, eq);
      std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
      // Decoding comes after the split, so "a=1%262" gives "a" the value "1&2" rather than two
      // pairs. A repeated key keeps its last value.
      m.args[PercentEncoding::Decode(key)] = PercentEncoding::Decode(value);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return m;
}

const char* ToString(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Portrait:
      return "Portrait";
    case ScreenOrientation::PortraitUpsideDown:
      return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft:
      return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight:
      return "LandscapeRight";
  }
  return "Unknown";
}

}  // namespace engine
