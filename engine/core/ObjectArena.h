#pragma once
// Where a scene's objects and components live: blocks handed out one after
// another from large chunks, so a scene built in one go sits together in
// memory (an object next to its transform and components, in creation order)
// and a frame walks it without missing the cache. A block freed while the
// scene lives is kept for the next block of its size. Once the scene has gone
// (Close), each chunk goes back to the heap as soon as its last block is
// freed, and the arena itself with its last chunk: an object that moved to
// another scene keeps only its own chunk.
//
//   void* p = ObjectArena::Allocate(&scene.arena(), sizeof(Foo));
//   ObjectArena::Free(p);  // any block, whichever arena (or none) made it
//   arena->Close();                     // its scene is gone
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ObjectArena {
 public:
  // Owned by the caller until it calls Close.
  static ObjectArena* Create() { return new ObjectArena(); }
  ObjectArena(const ObjectArena&) = delete;
  ObjectArena& operator=(const ObjectArena&) = delete;

  // A block of at least `bytes`, 16-byte aligned; from the heap when `arena`
  // is null or the block is too large for a chunk.
  static void* Allocate(ObjectArena* arena, std::size_t bytes);
  static void Free(void* block);
  void Close();

  // Chunks held, for tests.
  std::size_t chunkCount() const { return chunks_; }

 private:
  struct Chunk;
  struct Header;
  ObjectArena() = default;
  ~ObjectArena() = default;
  void* Take(std::size_t size);
  void Give(Chunk& chunk, Header* block);
  void Release(Chunk& chunk);

  Chunk* current_ = nullptr;  // blocks are cut from its end
  std::size_t chunks_ = 0;
  bool closed_ = false;
  // Freed blocks by size class (16-byte steps), linked through their first word.
  std::vector<Header*> freeBlocks_;
};

}  // namespace engine
