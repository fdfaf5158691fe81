#include "engine/core/HeapPolicy.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_POLICY_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HEAP_POLICY_SANITIZED 1
#endif

void* volatile sink = nullptr;  // keeps the blocks from being optimised away

void* Allocate(std::size_t bytes) {
  void* p = std::malloc(bytes);
  std::memset(p, 1, bytes);
  sink = p;
  return p;
}

std::size_t MappedBytes() { return mallinfo2().hblkhd; }

// A block as large as a full-screen picture freed would, by the allocator's
// own rule, let every smaller picture come from the main heap, where freed
// holes stay resident. Under the policy a block past the threshold is still
// mapped on its own and unmapped when freed.
TEST(HeapPolicy, LargeBlocksStayMappedAfterALargerOneWasFreed) {
#ifdef HEAP_POLICY_SANITIZED
  GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
#endif
  ASSERT_TRUE(engine::HeapPolicy::Apply());
  std::free(Allocate(1920 * 1080 * 4));

  const std::size_t before = MappedBytes();
  const std::size_t picture = 4 * engine::HeapPolicy::kMappedFromBytes;
  void* p = Allocate(picture);
  EXPECT_GE(MappedBytes(), before + picture) << "the block came from the main heap";
  std::free(p);
  EXPECT_EQ(MappedBytes(), before) << "the freed block stayed with the process";

  void* small = Allocate(engine::HeapPolicy::kMappedFromBytes / 4);
  EXPECT_EQ(MappedBytes(), before) << "small blocks come from the heap";
  std::free(small);
}

}  // namespace
