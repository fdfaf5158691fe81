#pragma once
// Box2D's query and ray-cast callbacks as lambdas, for the world's own scans
// and for the queries game code makes.
//
//   engine::QueryCallback2D count([&](b2Fixture*) { return ++n < 10; });
//   world.QueryAABB(&count, box);
//   engine::RayCallback2D all([](b2Fixture*, const b2Vec2&, const b2Vec2&, float) { return 1.f; });
#include <utility>

#include <box2d/box2d.h>

namespace engine {

// `fn(fixture)` returns false to stop the query.
template <class Fn>
class QueryCallback2D : public b2QueryCallback {
 public:
  explicit QueryCallback2D(Fn fn) : fn_(std::move(fn)) {}
  bool ReportFixture(b2Fixture* f) override { return fn_(f); }

 private:
  Fn fn_;
};

// `fn(fixture, point, normal, fraction)` returns what Box2D's ray cast wants:
// -1 to skip the fixture, 0 to stop, a fraction to clip the ray, 1 to go on.
template <class Fn>
class RayCallback2D : public b2RayCastCallback {
 public:
  explicit RayCallback2D(Fn fn) : fn_(std::move(fn)) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    return fn_(f, p, n, fraction);
  }

 private:
  Fn fn_;
};

}  // namespace engine
