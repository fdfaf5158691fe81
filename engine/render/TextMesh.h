#pragma once
// A text label in the world. It is its own renderer: sorting, material and
// bounds() come with it, so no MeshRenderer goes beside it.
//
//   auto* label = obj->AddComponent<engine::TextMesh>();
//   label->text = "Level 3";  label->anchor = engine::TextAnchor::MiddleCenter;
//   float width = label->bounds().size.x;
//
// Size in world units, from the shared text-measure model (TextMetrics):
//   width  = TextMetrics::Measure(text, f, richText).x * characterSize * 0.1 * lossyScale.x
//   height = TextMetrics::Measure(text, f, richText).y * lineSpacing * characterSize * 0.1 *
//            lossyScale.y
// with f = fontSize, or kDefaultFontSize when fontSize is 0. Empty text has
// no size. The anchor names the point of the box that sits at the object's
// position; offsetZ moves the box along z.
#include <string>

#include "engine/render/ColorTarget.h"
#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class TextAlignment { Left, Center, Right };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class TextMesh : public Behaviour<TextMesh, Renderer>, public ColorTarget {
 public:
  static constexpr int kDefaultFontSize = 13;
  static constexpr float kUnitsPerPoint = 0.1f;

  Bounds bounds() const override;
  Vector2 localSize() const;  // the box before the transform's scale
  // The box in local space, placed by the anchor (offsetZ aside).
  Rect localRect() const;
  // The font size in local units: the line height is 1.2 em times lineSpacing.
  float em() const;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  std::string text;
  std::string font;  // font name
  float characterSize = 1;
  int fontSize = 0;
  FontStyle fontStyle = FontStyle::Normal;
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;  // of lines within the box
  float lineSpacing = 1;
  float offsetZ = 0;
  bool richText = true;
};

}  // namespace engine
