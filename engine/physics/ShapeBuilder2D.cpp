/*
 * Turns circles, boxes, outlines and point chains into Box2D shapes, mapped through toBody_ and
 * appended to shapes_. An outline is cleaned of near-duplicate points, checked for crossings and
 * made counter-clockwise; a convex one then goes to AddConvex whole, and others are cut into
 * triangles that go there one by one. AddConvex expects points that are already mapped, unlike the
 * other Add methods. Input that yields no usable shape is reported by returning false. BoundsOf
 * stands apart and measures a finished shape under a transform.
 */
#include "engine/physics/ShapeBuilder2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Box2D welds vertices closer than this and rejects hulls of less area.
constexpr float kWeld = 0.5f * b2_linearSlop;
constexpr float kMinArea = 4 * b2_epsilon;

// Twice the signed area of triangle o, a, b: positive for a left turn, negative for a right turn,
// zero on a line. (0,0), (1,0), (0,1) gives 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Shoelace sum, positive for counter-clockwise order. A unit square from the origin sums to 0 + 1
// + 1 + 0 = 2, so its area is 1.
float SignedArea(const b2Vec2* p, std::size_t n) {
  float twice = 0;
  for (std::size_t i = 0; i < n; ++i) twice += b2Cross(p[i], p[(i + 1) % n]);
  return 0.5f * twice;
}
float SignedArea(const std::vector<b2Vec2>& p) { return SignedArea(p.data(), p.size()); }

// Scratch lists reused from one collider to the next: building the shapes of
// a level's tiles allocates nothing of its own.
struct Scratch {
  std::vector<b2Vec2> outline, welded, hull;
};
Scratch& ScratchLists() {
  // One set per thread, so threads don't share the lists. AddPolygon still holds `outline` while
  // AddConvex refills the other two, so the three must stay separate.
  thread_local Scratch s;
  return s;
}

// Keeps the first of a group of close points, wherever they stand in the list. `in` must not point
// into `out`, which is cleared first.
void Welded(const b2Vec2* in, std::size_t n, std::vector<b2Vec2>& out) {
  out.clear();
  for (std::size_t i = 0; i < n; ++i) {
    b2Vec2 v = in[i];
    bool unique = std::none_of(out.begin(), out.end(),
                               [&](b2Vec2 u) { return b2DistanceSquared(u, v) < kWeld * kWeld; });
    if (unique) out.push_back(v);
  }
}

// Monotone chain; drops collinear points. Counter-clockwise. Sorts `p`.
void Hull(std::vector<b2Vec2>& p, std::vector<b2Vec2>& h) {
  std::sort(p.begin(), p.end(),
            [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) {
    h = p;
    return;
  }
  h.resize(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The way back builds the upper chain; t stops it from popping points of the finished lower
  // chain.
  for (std::size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The upper chain ends on the starting point again, so that repeat is cut off.
  h.resize(k - 1);
}

// Straight corners pass. A star that winds round twice also turns left at each corner, so
// crossings must be ruled out before this is asked.
bool IsConvex(const std::vector<b2Vec2>& p) {  // counter-clockwise input
  for (std::size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
  return true;
}

// Needs a counter-clockwise triangle. Points on its border don't count as inside.
bool StrictlyInside(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

// True when two edges that don't share a corner cross.
bool CrossesItself(const std::vector<b2Vec2>& p) {
  std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    b2Vec2 a1 = p[i], a2 = p[(i + 1) % n];
    for (std::size_t j = i + 2; j < n; ++j) {
      // The last edge ends at p[0], where edge 0 begins, so these two are neighbours.
      if (i == 0 && j == n - 1) continue;
      b2Vec2 b1 = p[j], b2 = p[(j + 1) % n];
      // Edges cross when the ends of each lie on opposite sides of the other. Mere touching makes
      // a product zero and doesn't count.
      if (Cross(b1, b2, a1) * Cross(b1, b2, a2) < 0 && Cross(a1, a2, b1) * Cross(a1, a2, b2) < 0)
        return true;
    }
  }
  return false;
}

}  // namespace

bool ShapeBuilder2D::AddCircle(Vector2 center, float radius) {
  // The result stays a circle under uneven scaling, sized by the largest scale.
  float r = radius * toBody_.MaxScale();
  if (!(r > 0) || !std::isfinite(r)) return false;
  auto circle = std::make_unique<b2CircleShape>();
  Vector2 c = toBody_.Apply(center);
  circle->m_p.Set(c.x, c.y);
  circle->m_radius = r;
  shapes_.push_back(std::move(circle));
  return true;
}

bool ShapeBuilder2D::AddBox(Vector2 center, Vector2 size) {
  const Vector2 h{std::abs(size.x) / 2, std::abs(size.y) / 2};
  const Vector2 c = toBody_.Apply(center);
  Vector2 ax = toBody_.ApplyLinear({h.x, 0});
  Vector2 ay = toBody_.ApplyLinear({0, h.y});
  // The mapped half axes span a quarter of the box, hence the 4. The sign is negative when the map
  // mirrors.
  const float area = 4 * (ax.x * ay.y - ax.y * ay.x);
  // One infinite or NaN term makes the whole sum non-finite, so a single test covers them.
  if (!std::isfinite(c.x + c.y + ax.x + ax.y + ay.x + ay.y)) return false;
  if (2 * ax.magnitude() < kWeld || 2 * ay.magnitude() < kWeld || std::abs(area) < kMinArea) {
    const Vector2 corners[4] = {
        center - h, {center.x + h.x, center.y - h.y}, center + h, {center.x - h.x, center.y + h.y}};
    return AddPolygon(corners, 4);  // what is left of a sliver, as any outline
  }
  if (area < 0) ay = ay * -1.0f;  // a mirrored map: keep the corners counter-clockwise
  // Filling the polygon in directly skips the hull search in Set, so the corners must already be
  // counter-clockwise and the normals must point outwards.
  auto box = std::make_unique<b2PolygonShape>();
  const Vector2 corners[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
  box->m_count = 4;
  for (int i = 0; i < 4; ++i) box->m_vertices[i].Set(corners[i].x, corners[i].y);
  for (int i = 0; i < 4; ++i) {
    // Crossing with 1 turns the edge a quarter clockwise: a bottom edge along (1, 0) gets (0, -1),
    // which faces out.
    b2Vec2 normal = b2Cross(box->m_vertices[(i + 1) % 4] - box->m_vertices[i], 1.0f);
    normal.Normalize();
    box->m_normals[i] = normal;
  }
  box->m_centroid.Set(c.x, c.y);
  shapes_.push_back(std::move(box));
  return true;
}

bool ShapeBuilder2D::AddConvex(const b2Vec2* points, std::size_t count) {
  Scratch& s = ScratchLists();
  Welded(points, count, s.welded);
  Hull(s.welded, s.hull);
  const std::vector<b2Vec2>& hull = s.hull;
  if (hull.size() < 3 || SignedArea(hull) < kMinArea) return false;
  // Wider hulls become a fan of pieces sharing the first vertex.
  for (std::size_t start = 1; start + 1 < hull.size(); start += b2_maxPolygonVertices - 2) {
    // With a limit of 8, a hull of 10 gives vertices 0 to 7, then 0, 7, 8, 9. Neighbouring pieces
    // share an edge, so no gap opens.
    std::size_t end = std::min(hull.size(), start + b2_maxPolygonVertices - 1);
    b2Vec2 piece[b2_maxPolygonVertices] = {hull[0]};
    std::size_t n = 1;
    for (std::size_t i = start; i < end; ++i) piece[n++] = hull[i];
    if (n < 3 || SignedArea(piece, n) < kMinArea) continue;
    auto poly = std::make_unique<b2PolygonShape>();
    poly->Set(piece, static_cast<int32>(n));
    shapes_.push_back(std::move(poly));
  }
  return true;
}

bool ShapeBuilder2D::AddPolygon(const std::vector<Vector2>& points) {
  return AddPolygon(points.data(), points.size());
}

bool ShapeBuilder2D::AddPolygon(const Vector2* points, std::size_t count) {
  std::vector<b2Vec2>& p = ScratchLists().outline;
  p.clear();
  for (std::size_t i = 0; i < count; ++i) {
    Vector2 w = toBody_.Apply(points[i]);
    if (!std::isfinite(w.x) || !std::isfinite(w.y)) return false;
    b2Vec2 b(w.x, w.y);
    if (p.empty() || b2DistanceSquared(p.back(), b) >= kWeld * kWeld) p.push_back(b);
  }
  while (p.size() > 1 && b2DistanceSquared(p.front(), p.back()) < kWeld * kWeld) p.pop_back();
  if (p.size() < 3 || CrossesItself(p)) return false;
  float area = SignedArea(p);
  if (std::abs(area) < kMinArea) return false;
  // The convexity test and the ear search below both rely on counter-clockwise order.
  if (area < 0) std::reverse(p.begin(), p.end());
  if (IsConvex(p)) return AddConvex(p.data(), p.size());

  // Ear clipping: fine for the small outlines games draw.
  std::size_t before = shapes_.size();
  std::vector<b2Vec2> ring = p;
  // A pass removes one vertex or gives up, so the loop ends. For (-2,0), (2,0), (1,1), (0,0.5),
  // (-1,1) with an identity map, the dent at (0,0.5) blocks the first two corners. (1,1) is
  // clipped, then (2,0), and the remaining triangle makes three pieces.
  while (ring.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < ring.size() && !clipped; ++i) {
      std::size_t prev = (i + ring.size() - 1) % ring.size(), next = (i + 1) % ring.size();
      b2Vec2 a = ring[prev], b = ring[i], c = ring[next];
      float turn = Cross(a, b, c);
      if (std::abs(turn) < kMinArea) {  // a straight or zero-width vertex adds nothing
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        continue;
      }
      // A right turn is a dent, and its triangle would lie outside the outline.
      if (turn < 0) continue;
      bool empty = true;
      for (std::size_t j = 0; j < ring.size() && empty; ++j)
        if (j != prev && j != i && j != next && StrictlyInside(ring[j], a, b, c)) empty = false;
      if (!empty) continue;
      const b2Vec2 ear[3] = {a, b, c};
      AddConvex(ear, 3);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) {  // self-intersecting outline
      // Ears already added are removed, so a failed call leaves shapes_ as it was.
      shapes_.resize(before);
      return false;
    }
  }
  AddConvex(ring.data(), ring.size());
  return shapes_.size() > before;
}

bool ShapeBuilder2D::AddEdges(const std::vector<Vector2>& points) {
  bool any = false;
  // The chain stays open: no edge joins the last point to the first. Writing i + 1 < size also
  // keeps an empty list from wrapping below zero.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vector2 a = toBody_.Apply(points[i]), b = toBody_.Apply(points[i + 1]);
    // A bad segment is skipped without failing the rest.
    if (!std::isfinite(a.x + a.y + b.x + b.y) || Vector2::Distance(a, b) < kWeld) continue;
    auto edge = std::make_unique<b2EdgeShape>();
    edge->SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
    shapes_.push_back(std::move(edge));
    any = true;
  }
  return any;
}

// Polygons and edges are measured by their vertices alone, without the skin radius that
// ComputeAABB adds.
b2AABB ShapeBuilder2D::BoundsOf(const b2Shape& shape, const b2Transform& xf) {
  auto around = [](const b2Vec2* v, int n, const b2Transform& t) {
    b2AABB box;
    box.lowerBound = box.upperBound = b2Mul(t, v[0]);
    for (int i = 1; i < n; ++i) {
      b2Vec2 p = b2Mul(t, v[i]);
      box.lowerBound = b2Min(box.lowerBound, p);
      box.upperBound = b2Max(box.upperBound, p);
    }
    return box;
  };
  switch (shape.GetType()) {
    case b2Shape::e_circle: {
      auto& c = static_cast<const b2CircleShape&>(shape);
      b2Vec2 p = b2Mul(xf, c.m_p), r(c.m_radius, c.m_radius);
      b2AABB box;
      box.lowerBound = p - r;
      box.upperBound = p + r;
      return box;
    }
    case b2Shape::e_polygon: {
      auto& poly = static_cast<const b2PolygonShape&>(shape);
      return around(poly.m_vertices, poly.m_count, xf);
    }
    case b2Shape::e_edge: {
      auto& e = static_cast<const b2EdgeShape&>(shape);
      b2Vec2 v[2] = {e.m_vertex1, e.m_vertex2};
      return around(v, 2, xf);
    }
    default: {
      b2AABB box;
      shape.ComputeAABB(&box, xf, 0);
      return box;
    }
  }
}

}  // namespace engine
