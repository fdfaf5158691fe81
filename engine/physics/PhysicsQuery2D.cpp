/*
 * Answers ray and overlap queries across all physics worlds. The constructor settles the mask and
 * trigger policy and, with auto sync on, brings the worlds up to date with the transforms. A query
 * checks its input, lets Box2D propose fixtures and filters them through Accept. Overlaps finish
 * in Sorted, while Cast and Line share Segment, which merges and orders its own hits. Bad input
 * logs an error and gives an empty list.
 */
#include "engine/physics/PhysicsQuery2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureCallbacks2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {
namespace {

// Long rays lose precision in Box2D's fraction; hits past this are measured again.
constexpr float kLongRay = 1000;
// Cast cuts its distance to this, because an infinite length times a zero direction component
// would give NaN as the ray's end.
constexpr float kMaxRay = 1e6f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float Z(const Collider2D* c) { return c->transform()->position().z; }

}  // namespace

PhysicsQuery2D::PhysicsQuery2D(Physics2D& physics, int layerMask, QueryTriggers triggers)
    : physics_(physics), mask_(layerMask), triggers_(physics.HitsTriggers(triggers)) {
  // Syncing happens only here, so a query object that is kept while transforms move goes on seeing
  // the older positions.
  if (physics_.autoSyncTransforms_)
    for (auto& [handle, w] : physics_.worlds_) w->SyncTransforms();
}

Collider2D* PhysicsQuery2D::Accept(b2Fixture& f) const {
  Collider2D* c = PhysicsWorld2D::ColliderOf(&f);
  // A destroyed collider can still have its fixture in the world until it is freed, so it is
  // filtered out here.
  if (!c->IsAlive()) return nullptr;
  if (f.IsSensor() && !triggers_) return nullptr;
  int layer = c->gameObject()->layer();
  // Layers out of range count as layer 0, which also keeps the shift below within the width of the
  // mask.
  if (layer < 0 || layer >= Physics2D::LayerCount) layer = 0;
  // Moves the layer's bit to the bottom and tests it. With mask 1 << 9, layer 9 gives 1 and
  // passes; layer 8 gives 2, whose lowest bit is 0, and fails.
  return (static_cast<unsigned>(mask_) >> layer) & 1u ? c : nullptr;
}

// Ordering by z and then by id places repeats of one collider side by side, which unique needs.
// Cutting to one entry must come last, so that it keeps the frontmost.
std::vector<Collider2D*> PhysicsQuery2D::Sorted(std::vector<Collider2D*> found, bool all) {
  std::sort(found.begin(), found.end(), [](Collider2D* a, Collider2D* b) {
    float za = Z(a), zb = Z(b);
    return za != zb ? za < zb : a->GetInstanceID() < b->GetInstanceID();
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  if (!all && found.size() > 1) found.resize(1);
  return found;
}

std::vector<Collider2D*> PhysicsQuery2D::Point(Vector2 point, bool all) {
  if (!Finite(point)) {
    Log::Error("[Physics2D] OverlapPoint needs a finite point");
    return {};
  }
  std::vector<Collider2D*> found;
  b2Vec2 p(point.x, point.y);
  b2AABB box;
  // The box only finds candidates around the point; TestPoint then decides on the real shape.
  box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
  for (auto& [handle, w] : physics_.worlds_) {
    QueryCallback2D test([&](b2Fixture* f) {
      if (Collider2D* c = Accept(*f); c && f->TestPoint(p)) found.push_back(c);
      // Returning true keeps the search going. Stopping at the first match could miss a collider
      // further in front.
      return true;
    });
    w->world().QueryAABB(&test, box);
  }
  return Sorted(std::move(found), all);
}

std::vector<Collider2D*> PhysicsQuery2D::Overlapping(const b2Shape& shape, bool all) {
  std::vector<Collider2D*> found;
  // The shapes passed in already hold world coordinates, so they need no transform of their own.
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  shape.ComputeAABB(&box, identity, 0);
  for (auto& [handle, w] : physics_.worlds_) {
    QueryCallback2D test([&](b2Fixture* f) {
      Collider2D* c = Accept(*f);
      if (c && b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
        found.push_back(c);
      return true;
    });
    w->world().QueryAABB(&test, box);
  }
  return Sorted(std::move(found), all);
}

std::vector<Collider2D*> PhysicsQuery2D::Circle(Vector2 center, float radius, bool all) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // along with negative radii.
  if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) {
    Log::Error("[Physics2D] OverlapCircle needs a finite point and a radius of 0 or more");
    return {};
  }
  if (radius == 0) return Point(center, all);
  b2CircleShape circle;
  circle.m_p.Set(center.x, center.y);
  circle.m_radius = radius;
  return Overlapping(circle, all);
}

std::vector<Collider2D*> PhysicsQuery2D::Box(Vector2 center, Vector2 size, float angleDegrees,
                                             bool all) {
  if (!Finite(center) || !(size.x > 0 && size.y > 0) || !Finite(size) ||
      !std::isfinite(angleDegrees)) {
    Log::Error("[Physics2D] OverlapBox needs a finite point and a size above zero");
    return {};
  }
  b2PolygonShape box;
  // SetAsBox takes half sizes and radians: a size of {1, 2} at 90 degrees becomes 0.5 by 1 at
  // about 1.57.
  box.SetAsBox(size.x / 2, size.y / 2, b2Vec2(center.x, center.y), angleDegrees * b2_pi / 180);
  return Overlapping(box, all);
}

std::vector<RaycastHit2D> PhysicsQuery2D::Cast(Vector2 origin, Vector2 direction, float distance,
                                               bool all) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
    Log::Error("[Physics2D] Raycast needs a finite origin and direction");
    return {};
  }
  float length = direction.magnitude();
  if (length == 0) {
    Log::Error("[Physics2D] Raycast needs a direction that is not zero");
    return {};
  }
  if (distance < 0) {
    Log::Error("[Physics2D] Raycast distance must not be negative");
    return {};
  }
  // Dividing by the length makes distance count in world units: direction {0, 2} with distance 10
  // reaches 10 units, not 20.
  return Segment(origin, direction / length, std::min(distance, kMaxRay), all);
}

std::vector<RaycastHit2D> PhysicsQuery2D::Line(Vector2 start, Vector2 end, bool all) {
  if (!Finite(start) || !Finite(end)) {
    Log::Error("[Physics2D] Linecast needs finite points");
    return {};
  }
  Vector2 d = end - start;
  float length = d.magnitude();
  // Equal end points give a zero direction instead of a division by zero. Segment then casts no
  // ray and can only report colliders around the start.
  return Segment(start, length > 0 ? d / length : Vector2{}, length, all);
}

std::vector<RaycastHit2D> PhysicsQuery2D::Segment(Vector2 origin, Vector2 unit, float length,
                                                  bool all) {
  std::vector<RaycastHit2D> hits;
  auto keep = [&](RaycastHit2D hit) {  // the nearest hit per collider
    for (auto& h : hits)
      if (h.collider == hit.collider) {
        if (hit.distance < h.distance) h = hit;
        return;
      }
    hits.push_back(hit);
  };
  // Box2D's ray test reports no hit for a solid shape that contains the start, so those are added
  // here at distance 0, with the normal facing back along the ray.
  if (physics_.queriesStartInColliders_)
    for (Collider2D* c : Point(origin, true)) keep({c, origin, -unit, 0, 0});

  b2Vec2 p1(origin.x, origin.y);
  b2Vec2 p2 = p1 + length * b2Vec2(unit.x, unit.y);
  if (length > 0) {
    for (auto& [handle, w] : physics_.worlds_) {
      RayCallback2D cast(
          [&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) -> float {
            Collider2D* c = Accept(*f);
            // A result of -1 tells Box2D to skip this fixture and carry on; 0 would end the whole
            // cast.
            if (!c) return -1;
            RaycastHit2D hit{c, {p.x, p.y}, {n.x, n.y}, fraction * length, fraction};
            // Casts again at just this fixture, with a ray ending 1 past the rough hit. For a hit
            // near 5.5 the ray is about 6.5 long, so the fraction is near 0.85 instead of a few
            // millionths. The stored fraction is then worked out again over the full length. If
            // the second cast misses, the rough values stay.
            if (length > kLongRay) {
              b2RayCastInput in{p1, p1 + (hit.distance + 1) * b2Vec2(unit.x, unit.y), 1};
              b2RayCastOutput out;
              if (f->RayCast(&out, in, 0)) {
                hit.distance = out.fraction * (hit.distance + 1);
                hit.point = origin + unit * hit.distance;
                hit.fraction = hit.distance / length;
              }
            }
            keep(hit);
            return 1;  // every hit, so ties resolve the same way each time
          });
      w->world().RayCast(&cast, p1, p2);
    }
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  // The ray is never shortened at a hit, so the nearest is known only after sorting, and the cut
  // has to follow it.
  if (!all && hits.size() > 1) hits.resize(1);
  return hits;
}

}  // namespace engine
