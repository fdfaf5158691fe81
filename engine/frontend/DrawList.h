#pragma once
// One frame as a list of drawing commands in screen pixels (origin bottom
// left), built from the scene by SceneDrawer and painted by a back end.
//
//   engine::DrawList list = engine::SceneDrawer::Build({1920, 1080});
//   for (const engine::DrawCommand& c : list.commands) Paint(c);
//   auto* mesh = std::get_if<engine::DrawMesh>(&list.commands.back());
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Where a mesh's picture comes from: run-time pixels, a texture naming a
// picture file, a picture file by content path, or a texture descriptor by
// resource path. Empty: flat colour.
struct PictureRef {
  std::shared_ptr<Texture2D> texture;
  std::string file;
  std::string textureResource;

  bool empty() const { return !texture && file.empty() && textureResource.empty(); }
};

struct DrawVertex {
  Vector2 position;  // screen pixels
  Vector2 uv;        // of the picture, (0, 0) its top left
};

struct DrawMesh {
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;  // triangles
  Color color = Color::white();
  PictureRef picture;
};

struct TextRun {
  std::string text;
  Color color = Color::white();
  bool bold = false;
  bool italic = false;
  bool underline = false;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A line's runs. Copies share one list (a label's outline copies, and its
// frames while the text holds), so drawing a line copies no strings; adding
// to a shared list copies it first.
class TextRuns {
 public:
  TextRuns() = default;
  TextRuns(std::vector<TextRun> runs)  // NOLINT: a list of runs is a TextRuns
      : runs_(std::make_shared<std::vector<TextRun>>(std::move(runs))) {}

  std::vector<TextRun>::const_iterator begin() const { return List().begin(); }
  std::vector<TextRun>::const_iterator end() const { return List().end(); }
  std::size_t size() const { return List().size(); }
  bool empty() const { return List().empty(); }
  const TextRun& operator[](std::size_t i) const { return List()[i]; }
  const TextRun& front() const { return List().front(); }
  const TextRun& back() const { return List().back(); }
  void push_back(TextRun run) { Own().push_back(std::move(run)); }

 private:
  const std::vector<TextRun>& List() const {
    static const std::vector<TextRun> none;
    return runs_ ? *runs_ : none;
  }
  std::vector<TextRun>& Own() {
    if (!runs_)
      runs_ = std::make_shared<std::vector<TextRun>>();
    else if (runs_.use_count() > 1)
      runs_ = std::make_shared<std::vector<TextRun>>(*runs_);
    return *runs_;
  }

  std::shared_ptr<std::vector<TextRun>> runs_;
};

// One line of text, laid out by the painter with real glyph widths: the
// line's alignment point sits on `anchor`, centred on it vertically.
struct DrawText {
  TextRuns runs;
  std::string font;      // a font resource name
  float pixelSize = 14;  // em in screen pixels
  Vector2 anchor;        // screen point
  float align = 0;       // 0: the line starts at anchor, 0.5: centred on it, 1: ends there
  Vector2 right{1, 0};   // unit direction of the baseline on screen
  Vector2 up{0, 1};      // unit direction of the glyphs' up on screen
  // The most screen pixels the line may take along its baseline (its
  // label's width); wider as drawn by the font, it is drawn smaller. 0: any.
  float room = 0;
};

struct DrawClear {
  Rect area;
  Color color;
};

// Limits what follows to an area of the screen; none: the whole screen.
struct DrawClip {
  std::optional<Rect> area;
};

using DrawCommand = std::variant<DrawClear, DrawClip, DrawMesh, DrawText>;

struct DrawList {
  std::vector<DrawCommand> commands;

  template <class T>
  std::vector<const T*> All() const {
    std::vector<const T*> out;
    for (const DrawCommand& c : commands)
      if (auto* t = std::get_if<T>(&c)) out.push_back(t);
    return out;
  }
};

}  // namespace engine
