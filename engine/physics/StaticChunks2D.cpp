/*
 * Shares static bodies between colliders by grid cell. Take counts a collider into its cell's open
 * chunk or starts a new one; Release counts it out and destroys the body with the last member.
 * Emptied slots are reused, so other chunks keep their indices.
 */
#include "engine/physics/StaticChunks2D.h"

#include <cmath>

#include <box2d/box2d.h>

namespace engine {

std::int64_t StaticChunks2D::CellOf(Vector2 at) {
  // Far-off or broken positions share the border cells; they still collide.
  auto axis = [](float v) {
    float c = std::floor(v / kCellSize);
    if (!(c > -1e9f)) c = -1e9f;  // NaN too
    if (c > 1e9f) c = 1e9f;
    return std::int64_t(c);
  };
  // An axis has at most 2e9 + 1 values, fewer than the factor, so no two cells share a key.
  return axis(at.x) * 4'000'000'001LL + axis(at.y);
}

int StaticChunks2D::Take(Vector2 at) {
  const std::int64_t cell = CellOf(at);
  auto [it, added] = open_.try_emplace(cell, -1);
  int& open = it->second;
  if (open >= 0 && chunks_[open].members < kMaxMembers) {
    ++chunks_[open].members;
    return open;
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  if (free_.empty()) {
    chunks_.emplace_back();
    open = int(chunks_.size() - 1);
  } else {
    open = free_.back();
    free_.pop_back();
  }
  chunks_[open] = {world_.CreateBody(&def), 1, cell};
  return open;
}

void StaticChunks2D::Release(int chunk, std::vector<b2Fixture*>& fixtures) {
  Chunk& c = chunks_[chunk];
  if (--c.members > 0) {
    for (b2Fixture* f : fixtures) c.body->DestroyFixture(f);
  } else {
    world_.DestroyBody(c.body);  // its fixtures with it
    c.body = nullptr;
    free_.push_back(chunk);
    // The cell may have moved on to a newer chunk, whose entry must stay.
    if (auto it = open_.find(c.cell); it != open_.end() && it->second == chunk) open_.erase(it);
  }
  fixtures.clear();
}

}  // namespace engine
