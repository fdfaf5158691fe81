/*
 * Builds triangle meshes from two pieces: quads for straight-edged parts and fans for round ones.
 * Filled works out its part in a unit square and then places it on the rect, so one set of angles
 * serves any size. Its radial fills use Sector for the outline of the swept part, and Sector uses
 * Boundary to find where the two edges of the sweep meet the square. Nothing is kept between
 * calls.
 */
#include "engine/frontend/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

// Where a ray from `c` (inside or on the unit square) at `deg` leaves the square.
Vector2 Boundary(Vector2 c, float deg) {
  Vector2 d{std::cos(deg * Mathf::Deg2Rad), std::sin(deg * Mathf::Deg2Rad)};
  // Each axis gives the distance to the side ahead, and the nearest side counts. The 1e-6 limits
  // matter when `c` lies on a side: from (0, 0) at 90 degrees the cosine may round to a tiny
  // negative number, which would give distance 0 and collapse the point onto `c`.
  float t = std::numeric_limits<float>::infinity();
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  Vector2 p = c + d * t;
  return {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
}

// A sweep of `sweep` degrees from `start` round `c`, in the unit square.
std::vector<Vector2> Sector(Vector2 c, float start, float sweep, float dir) {
  std::vector<std::pair<float, Vector2>> corners;
  for (Vector2 k : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
    Vector2 d = k - c;
    // A corner that is the centre itself has no direction to measure.
    if (d.magnitude() < 1e-6f) continue;
    float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // Multiplying by dir makes the angle grow along the sweep either way: clockwise from 90, a
    // corner at 45 gives 45. fmod keeps the sign, so negative results move up by 360.
    float rel = std::fmod(dir * (a - start), 360.0f);
    if (rel < 0) rel += 360;
    // Corners at either end of the sweep are left out, as Boundary already adds those points.
    if (rel > 1e-3f && rel < sweep - 1e-3f) corners.emplace_back(rel, k);
  }
  std::sort(corners.begin(), corners.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vector2> points{c, Boundary(c, start)};
  // Without the corners the outline would cut straight across them. Half a turn from the centre,
  // starting at -90, passes (1, 0) and (1, 1).
  for (auto& [rel, k] : corners) points.push_back(k);
  points.push_back(Boundary(c, start + dir * sweep));
  return points;
}

}  // namespace

void LocalMesh::AddQuad(Rect p, Rect uv) {
  // Empty strips add nothing, so a nine-slice without borders comes out as its middle quad alone.
  if (p.width == 0 || p.height == 0) return;
  int base = static_cast<int>(positions.size());
  positions.insert(
      positions.end(),
      {{p.xMin(), p.yMin()}, {p.xMax(), p.yMin()}, {p.xMax(), p.yMax()}, {p.xMin(), p.yMax()}});
  uvs.insert(uvs.end(), {{uv.xMin(), uv.yMin()},
                         {uv.xMax(), uv.yMin()},
                         {uv.xMax(), uv.yMax()},
                         {uv.xMin(), uv.yMax()}});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void LocalMesh::AddFan(const std::vector<Vector2>& points, Rect frame) {
  if (points.size() < 3) return;
  int base = static_cast<int>(positions.size());
  for (Vector2 p : points) {
    positions.push_back(p);
    uvs.push_back({frame.width != 0 ? (p.x - frame.x) / frame.width : 0,
                   frame.height != 0 ? (p.y - frame.y) / frame.height : 0});
  }
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
    indices.insert(indices.end(), {base, base + i, base + i + 1});
}

float LocalMesh::Area() const {
  float area = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector2 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
    // The absolute value keeps triangles of opposite winding from cancelling out; overlapping ones
    // count twice.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

LocalMesh ImageGeometry::Simple(Rect r, Rect uv) {
  LocalMesh m;
  m.AddQuad(r, uv);
  return m;
}

LocalMesh ImageGeometry::Sliced(Rect r, Border b, Border uvb) {
  auto fit = [](float& lo, float& hi, float room) {
    if (lo + hi > room && lo + hi > 0) {
      // Borders of 30 and 10 in a width of 20 are scaled by 20 / 40 to 15 and 5, leaving no
      // middle. The uv borders are not scaled, so the corner pictures are squeezed, not cut.
      float k = std::max(room, 0.0f) / (lo + hi);
      lo *= k;
      hi *= k;
    }
  };
  fit(b[0], b[2], std::abs(r.width));
  fit(b[1], b[3], std::abs(r.height));
  const float xs[4] = {r.xMin(), r.xMin() + b[0], r.xMax() - b[2], r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b[1], r.yMax() - b[3], r.yMax()};
  const float us[4] = {0, uvb[0], 1 - uvb[2], 1};
  const float vs[4] = {0, uvb[1], 1 - uvb[3], 1};
  LocalMesh m;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      m.AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
  return m;
}

LocalMesh ImageGeometry::Tiled(Rect r, Vector2 tile) {
  // The negated test also catches NaN, and a tile of size 0 would never advance the loops below.
  if (!(tile.x > 0 && tile.y > 0) || r.width <= 0 || r.height <= 0) return Simple(r);
  double nx = std::ceil(r.width / tile.x), ny = std::ceil(r.height / tile.y);
  if (nx * ny > kMaxTiles) return Simple(r);
  LocalMesh m;
  // The small margin keeps rounding in the running sum from adding a sliver of a tile at the end.
  for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += tile.y) {
    float h = std::min(tile.y, r.yMax() - y);
    for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tile.x) {
      float w = std::min(tile.x, r.xMax() - x);
      // A width of 25 with tiles of 10 gives columns of 10, 10 and 5, the last with u up to 0.5.
      m.AddQuad({x, y, w, h}, {0, 0, w / tile.x, h / tile.y});
    }
  }
  return m;
}

LocalMesh ImageGeometry::Filled(Rect r, Method method, int origin, float amount, bool clockwise) {
  amount = Mathf::Clamp01(amount);
  LocalMesh m;
  if (amount <= 0) return m;
  if (amount >= 1) return Simple(r);
  Rect unit{0, 0, 1, 1};
  std::vector<Vector2> points;
  switch (method) {
    case Method::Horizontal:
      unit = origin == 1 ? Rect{1 - amount, 0, amount, 1} : Rect{0, 0, amount, 1};
      break;
    case Method::Vertical:
      unit = origin == 1 ? Rect{0, 1 - amount, 1, amount} : Rect{0, 0, 1, amount};
      break;
    case Method::Radial90: {
      // Corners bottom left, top left, top right, bottom right; each sweeps its quarter.
      static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float kLow[4] = {0, -90, 180, 90};
      // Wraps any origin into 0..3, negative ones too: -1 becomes 3.
      int o = ((origin % 4) + 4) % 4;
      // kLow is the lower angle of the quarter inside the square; a clockwise sweep starts at the
      // upper end and runs back to it.
      float start = clockwise ? kLow[o] + 90 : kLow[o];
      points = Sector(kCorner[o], start, 90 * amount, clockwise ? -1.0f : 1.0f);
      break;
    }
    case Method::Radial180: {
      // Edges bottom, left, top, right; each sweeps the half above it.
      static constexpr Vector2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float kLow[4] = {0, -90, 180, 90};
      int o = ((origin % 4) + 4) % 4;
      float start = clockwise ? kLow[o] + 180 : kLow[o];
      points = Sector(kCentre[o], start, 180 * amount, clockwise ? -1.0f : 1.0f);
      break;
    }
    case Method::Radial360: {
      // Starts pointing at the bottom, right, top or left edge.
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      int o = ((origin % 4) + 4) % 4;
      points = Sector({0.5f, 0.5f}, kStart[o], 360 * amount, clockwise ? -1.0f : 1.0f);
      break;
    }
  }
  auto place = [&](Vector2 u) { return Vector2{r.x + u.x * r.width, r.y + u.y * r.height}; };
  // Only the straight fills leave points empty. Passing unit as uv too crops the picture instead
  // of squeezing it.
  if (points.empty()) {
    m.AddQuad({place(unit.position()).x, place(unit.position()).y, unit.width * r.width,
               unit.height * r.height},
              unit);
    return m;
  }
  for (Vector2& p : points) p = place(p);
  // Past half a turn the sector is no longer convex, but a fan from its own centre still covers it
  // without overlap.
  m.AddFan(points, r);
  return m;
}

LocalMesh ImageGeometry::RoundedRect(Rect r, float radius) {
  // Half the shorter side is the most that fits: a 40 by 20 box asked for radius 50 gets 10.
  radius = std::clamp(radius, 0.0f, std::min(std::abs(r.width), std::abs(r.height)) / 2);
  constexpr int kSteps = 6;  // per corner
  std::vector<Vector2> points{r.center()};
  const Vector2 centres[4] = {{r.xMax() - radius, r.yMin() + radius},
                              {r.xMax() - radius, r.yMax() - radius},
                              {r.xMin() + radius, r.yMax() - radius},
                              {r.xMin() + radius, r.yMin() + radius}};
  // Runs counter-clockwise from the bottom right corner, seven points to each quarter turn; the
  // gaps between corners become the straight sides.
  for (int k = 0; k < 4; ++k)
    for (int s = 0; s <= kSteps; ++s) {
      float a = (-90 + 90 * k + 90.0f * s / kSteps) * Mathf::Deg2Rad;
      points.push_back(centres[k] + Vector2{std::cos(a), std::sin(a)} * radius);
    }
  // The first rim point is repeated to close the fan; without it the triangle between the last and
  // first points would be missing.
  points.push_back(points[1]);
  LocalMesh m;
  m.AddFan(points, r);
  return m;
}

}  // namespace engine
