#include "engine/core/ObjectArena.h"

#include <new>

namespace engine {
namespace {

constexpr std::size_t kAlign = 16;
constexpr std::size_t kChunkBytes = 64 * 1024;
// Larger blocks are rare (a component holding a big buffer inline) and would
// waste a chunk's tail; they come from the heap.
constexpr std::size_t kLargestBlock = 4 * 1024;

constexpr std::size_t RoundUp(std::size_t bytes) { return (bytes + kAlign - 1) & ~(kAlign - 1); }

}  // namespace

struct ObjectArena::Chunk {
  ObjectArena* arena;
  Chunk* prev = nullptr;
  Chunk* next = nullptr;
  std::size_t live = 0;  // blocks handed out and not freed
  std::size_t used;      // bytes cut from the start, this header included
};

// In front of every block. `size` is its size while it is handed out; while
// it waits in a free list the same word links it to the next one.
struct ObjectArena::Header {
  Chunk* chunk;  // null: the block came from the heap
  union {
    std::size_t size;
    Header* next;
  };
  void* Payload() { return reinterpret_cast<unsigned char*>(this) + sizeof(Header); }
  static Header* Of(void* block) {
    return reinterpret_cast<Header*>(static_cast<unsigned char*>(block) - sizeof(Header));
  }
};


void* ObjectArena::Allocate(ObjectArena* arena, std::size_t bytes) {
  static_assert(sizeof(Header) == kAlign);
  const std::size_t size = RoundUp(bytes == 0 ? 1 : bytes);
  if (arena && !arena->closed_ && size <= kLargestBlock) return arena->Take(size);
  auto* h = static_cast<Header*>(::operator new(sizeof(Header) + size));
  h->chunk = nullptr;
  h->size = size;
  return h->Payload();
}

void ObjectArena::Free(void* block) {
  if (!block) return;
  Header* h = Header::Of(block);
  if (!h->chunk) {
    ::operator delete(h);
    return;
  }
  Chunk& chunk = *h->chunk;
  chunk.arena->Give(chunk, h);
}

void* ObjectArena::Take(std::size_t size) {
  const std::size_t cls = size / kAlign;
  if (cls < freeBlocks_.size() && freeBlocks_[cls]) {
    Header* h = freeBlocks_[cls];
    freeBlocks_[cls] = h->next;
    h->size = size;
    ++h->chunk->live;
    return h->Payload();
  }
  const std::size_t need = sizeof(Header) + size;
  if (!current_ || current_->used + need > kChunkBytes) {
    auto* chunk = static_cast<Chunk*>(::operator new(kChunkBytes));
    new (chunk) Chunk{this};
    chunk->used = RoundUp(sizeof(Chunk));
    chunk->next = current_;
    if (current_) current_->prev = chunk;
    current_ = chunk;
    ++chunks_;
  }
  auto* h = reinterpret_cast<Header*>(reinterpret_cast<unsigned char*>(current_) + current_->used);
  current_->used += need;
  ++current_->live;
  h->chunk = current_;
  h->size = size;
  return h->Payload();
}

void ObjectArena::Give(Chunk& chunk, Header* h) {
  --chunk.live;
  if (closed_) {
    if (chunk.live == 0) Release(chunk);  // may delete this arena
    return;
  }
  const std::size_t cls = h->size / kAlign;
  if (cls >= freeBlocks_.size()) freeBlocks_.resize(cls + 1, nullptr);
  h->next = freeBlocks_[cls];
  freeBlocks_[cls] = h;
}

void ObjectArena::Release(Chunk& chunk) {
  if (chunk.prev) chunk.prev->next = chunk.next;
  if (chunk.next) chunk.next->prev = chunk.prev;
  if (current_ == &chunk) current_ = chunk.next;
  ::operator delete(&chunk);
  if (--chunks_ == 0 && closed_) delete this;
}

void ObjectArena::Close() {
  closed_ = true;
  freeBlocks_ = {};  // the blocks stay in their chunks, counted as free
  if (chunks_ == 0) {
    delete this;
    return;
  }
  for (Chunk* c = current_; c;) {
    Chunk* next = c->next;
    if (c->live == 0) Release(*c);  // the last one deletes this arena, and is last
    c = next;
  }
}

}  // namespace engine
