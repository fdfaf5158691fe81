#pragma once
// The static bodies that colliders without a rigidbody stand on, shared by
// neighbourhood: a level of tiles makes a few bodies, so Box2D's walks over
// every body stay short, and each body's fixture list stays short, so one
// tile leaving is cheap. A body goes with its last collider. The bodies sit
// at the origin: shapes are placed in world space.
//
//   int chunk = chunks.Take(pose.origin);
//   fixtures.push_back(chunks.body(chunk)->CreateFixture(&def));
//   chunks.Release(chunk, fixtures);  // fixtures destroyed, the list emptied
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class StaticChunks2D {
 public:
  static constexpr float kCellSize = 32;  // world units a side
  static constexpr int kMaxMembers = 64;  // colliders on one body

  explicit StaticChunks2D(b2World& world) : world_(world) {}
  StaticChunks2D(const StaticChunks2D&) = delete;
  StaticChunks2D& operator=(const StaticChunks2D&) = delete;

  // The chunk a collider whose shapes start at `at` joins.
  int Take(Vector2 at);
  b2Body* body(int chunk) const { return chunks_[chunk].body; }
  // The collider with `fixtures` on `chunk` leaves it.
  void Release(int chunk, std::vector<b2Fixture*>& fixtures);
  int bodyCount() const { return int(chunks_.size() - free_.size()); }

 private:
  struct Chunk {
    b2Body* body = nullptr;
    int members = 0;
    std::int64_t cell = 0;
  };
  static std::int64_t CellOf(Vector2 at);

  b2World& world_;
  std::vector<Chunk> chunks_;
  std::vector<int> free_;                        // slots of chunks gone
  std::unordered_map<std::int64_t, int> open_;  // the chunk a cell fills now
};

}  // namespace engine
