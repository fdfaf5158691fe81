#pragma once
// Base of everything that lives in a scene (game objects and components), and
// the weak reference that reads as null from the moment its target is destroyed.
//
//   engine::Ref<engine::GameObject> door = obj;        // keep it anywhere
//   engine::Destroy(obj);  if (!door) { /* already gone */ }
//   if (auto* d = door.Get()) d->SetActive(true);
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace engine {

class Object;

// A shared cell that points at its object while it lives; Destroy clears it.
using LifeToken = std::shared_ptr<Object*>;

class Object {
 public:
  Object();
  Object(const Object& other);  // a copy gets its own identity
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::uint64_t GetInstanceID() const { return id_; }
  bool IsAlive() const { return alive_; }
  // Made on first use: most objects are never referenced by a Ref, a routine
  // or a listener, and a frame's liveness checks read the flag, not the cell.
  const LifeToken& Token() const;

  virtual std::string GetName() const = 0;

  // Objects and components made with new live in the arena of the scene
  // they are created for (see ObjectArena.h).
  static void* operator new(std::size_t bytes);
  static void operator delete(void* block) noexcept;
  static void* operator new(std::size_t bytes, std::align_val_t align) {
    return ::operator new(bytes, align);
  }
  static void operator delete(void* block, std::align_val_t align) noexcept {
    ::operator delete(block, align);
  }
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}

 protected:
  // Makes every Ref to this object read as null; the object itself lives on
  // until the engine frees it at the end of the frame.
  void MarkDestroyed() {
    alive_ = false;
    if (token_) *token_ = nullptr;
  }

 private:
  friend class Lifecycle;
  friend class EngineInternals;
  // Resolves ids of the destroy queue: the object while it is allocated.
  static Object* Allocated(std::uint64_t id);
  std::uint64_t id_;
  bool alive_ = true;
  mutable LifeToken token_;
};

// Untyped part of Ref: holds the life token weakly and takes part in the
// remapping of references when an object tree is cloned.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* target);
  RefBase(const RefBase& other);
  RefBase(RefBase&& other) noexcept;
  RefBase& operator=(const RefBase& other);
  RefBase& operator=(RefBase&& other) noexcept;
  ~RefBase();

  Object* GetObject() const {
    auto cell = cell_.lock();
    return cell ? *cell : nullptr;
  }
  // Points this reference at another object (used by cloning).
  void Retarget(const Object* target);

 private:
  std::weak_ptr<Object*> cell_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* target) : RefBase(target) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : RefBase(other.Get()) {}

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
};

}  // namespace engine
