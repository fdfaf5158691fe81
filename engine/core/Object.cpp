#include "engine/core/Object.h"

#include "engine/core/CloneContext.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectArena.h"
#include "engine/core/internal/IdTable.h"
#include "engine/core/internal/SceneLoader.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;

// Every allocated object by id. Never freed: objects with static storage may
// outlive any other static.
IdTable& Allocations() {
  static auto* all = new IdTable();
  return *all;
}
}  // namespace

Object::Object() : id_(nextInstanceId++) {
  Allocations().Add(id_, this);
}
Object::Object(const Object&) : Object() {}
Object::~Object() {
  if (token_) *token_ = nullptr;
  Allocations().Remove(id_);
}

void* Object::operator new(std::size_t bytes) {
  // Under a sanitizer every object is its own heap block, so a use after
  // free or an overrun is caught at the object, not lost inside a chunk.
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool pooled = false;
#elif defined(__has_feature)
  constexpr bool pooled = !__has_feature(address_sanitizer);
#else
  constexpr bool pooled = true;
#endif
  ObjectArena* arena = nullptr;
  if (pooled && Engine::HasCurrent()) arena = &SceneLoader::CreationTarget().arena();
  return ObjectArena::Allocate(arena, bytes);
}

void Object::operator delete(void* block) noexcept { ObjectArena::Free(block); }

const LifeToken& Object::Token() const {
  if (!token_) token_ = std::make_shared<Object*>(alive_ ? const_cast<Object*>(this) : nullptr);
  return token_;
}

Object* Object::Allocated(std::uint64_t id) {
  return Allocations().Find(id);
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
