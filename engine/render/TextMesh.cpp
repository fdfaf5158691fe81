/*
 * Works out a label's box in stages: localSize scales the text measure to local units, localRect
 * shifts it by the anchor, and bounds adds offsetZ and the transform. Nothing is cached, so a
 * changed field counts from the next call.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/TextMetrics.h"

namespace engine {

float TextMesh::em() const {
  float f = static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize);
  return f * characterSize * kUnitsPerPoint;
}

Vector2 TextMesh::localSize() const {
  if (text.empty()) return Vector2::zero();
  float f = static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize);
  Vector2 m = TextMetrics::Measure(text, f, richText);
  float k = characterSize * kUnitsPerPoint;
  return {m.x * k, m.y * lineSpacing * k};
}

Rect TextMesh::localRect() const {
  Vector2 s = localSize();
  // Relies on the order of TextAnchor, three to a row from the top: MiddleRight is 5, giving
  // column 2 and row 1.
  int column = static_cast<int>(anchor) % 3;  // left, centre, right
  int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
  float left = column == 0 ? 0 : (column == 1 ? -s.x / 2 : -s.x);
  float bottom = row == 0 ? -s.y : (row == 1 ? -s.y / 2 : 0);
  return {left, bottom, s.x, s.y};
}

Bounds TextMesh::bounds() const {
  Rect r = localRect();
  Vector3 lo{r.x, r.y, offsetZ};
  return WorldBounds(*transform(), Bounds::FromMinMax(lo, lo + Vector3(r.size())));
}

}  // namespace engine
