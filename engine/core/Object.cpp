#include "engine/core/Object.h"

#include <unordered_map>

#include "engine/core/CloneContext.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;

// Every allocated object by id. Never freed: objects with static storage may
// outlive any other static.
std::unordered_map<std::uint64_t, Object*>& Allocations() {
  static auto* all = new std::unordered_map<std::uint64_t, Object*>();
  return *all;
}
}  // namespace

Object::Object() : id_(nextInstanceId++), token_(std::make_shared<Object*>(this)) {
  Allocations().emplace(id_, this);
}
Object::Object(const Object&) : Object() {}
Object::~Object() {
  *token_ = nullptr;
  Allocations().erase(id_);
}

Object* Object::Allocated(std::uint64_t id) {
  auto it = Allocations().find(id);
  return it == Allocations().end() ? nullptr : it->second;
}

RefBase::RefBase(const Object* target) {
  if (target && target->IsAlive()) cell_ = target->Token();
}

RefBase::RefBase(const RefBase& other) : cell_(other.cell_) { CloneContext::Track(this); }
RefBase::RefBase(RefBase&& other) noexcept : cell_(std::move(other.cell_)) {
  CloneContext::Track(this);
}
RefBase& RefBase::operator=(const RefBase& other) {
  cell_ = other.cell_;
  CloneContext::Track(this);
  return *this;
}
RefBase& RefBase::operator=(RefBase&& other) noexcept {
  cell_ = std::move(other.cell_);
  CloneContext::Track(this);
  return *this;
}
RefBase::~RefBase() { CloneContext::Untrack(this); }

void RefBase::Retarget(const Object* target) {
  if (target && target->IsAlive())
    cell_ = target->Token();
  else
    cell_.reset();
}

}  // namespace engine
