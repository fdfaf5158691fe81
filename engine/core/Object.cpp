#include "engine/core/Object.h"

#include "engine/core/CloneContext.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : id_(nextInstanceId++), token_(std::make_shared<Object*>(this)) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { *token_ = nullptr; }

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
