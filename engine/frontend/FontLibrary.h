#pragma once
// The game's font names drawn with free fonts from Debian: DejaVu Sans
// (fonts-dejavu-core) unless a name, or the family a font resource of that
// name gives (fonts/title.font.json), is mapped to another file, and
// WenQuanYi Micro Hei (fonts-wqy-microhei) for the glyphs the face lacks,
// so Chinese text reads in any font, then Symbola (fonts-symbola) for the
// emoji and symbols of log lines, drawn in one colour. Opened with SDL_ttf,
// per pixel size; a face not asked for in kKeepFrames frames is closed (each
// holds a few hundred KB, and best-fit labels ask for many sizes).
//
//   engine::FontLibrary fonts;   // after TTF_Init
//   for (auto& seg : fonts.Split("Start 开始", "Arial", 24)) Render(seg.font, seg.text);
//   engine::FontLibrary::Map("Baloo", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FontLibrary {
 public:
  struct Segment {
    std::string text;
    TTF_Font* font;
  };

  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Draws the font `name` with `file`, for every library from now on.
  static void Map(std::string name, std::string file);

  // The face for `name` at `pixels`: its mapped file, else (or when that
  // cannot be opened, logged once) DejaVu Sans; null when that fails too.
  TTF_Font* Face(const std::string& name, int pixels);
  TTF_Font* Fallback(int pixels);
  TTF_Font* Symbols(int pixels);
  // Faces open, one per file and pixel size.
  std::size_t faces() const { return open_.size(); }
  // Once per drawn frame: closes the faces not asked for in kKeepFrames
  // frames. A face handed out before may be closed then, so whatever keeps
  // one (a rendered line) must not be kept as long.
  void EndFrame();
  static constexpr long kKeepFrames = 600;
  // `utf8` cut into runs of one font each: the face where it has the glyph,
  // else the fallback, else the symbol face, where that has it. Spaces stay
  // with the run they are in; joiners and variation selectors are left out.
  std::vector<Segment> Split(std::string_view utf8, const std::string& name, int pixels);

  static constexpr const char* kLatinFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kChineseFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr const char* kSymbolFile =
      "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

 private:
  TTF_Font* Open(const std::string& file, int pixels);
  // The face that draws `cp`: the face, the fallback or the symbol face,
  // opened on first need; null when none has it.
  TTF_Font* Drawing(TTF_Font* face, char32_t cp, int pixels);
  std::string Family(const std::string& name);

  struct OpenFace {
    TTF_Font* font = nullptr;  // null: the file could not be opened
    long lastUsed = 0;
  };
  std::map<std::pair<std::string, int>, OpenFace> open_;
  long frame_ = 0;
  std::set<std::string> failed_;
  std::map<std::string, std::string> families_;  // font name -> family
};

}  // namespace engine
