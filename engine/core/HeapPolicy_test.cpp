#include "engine/core/HeapPolicy.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

long ResidentPages() {
  FILE* statm = std::fopen("/proc/self/statm", "r");
  long size = 0, resident = 0;
  if (statm && std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
  if (statm) std::fclose(statm);
  return resident;
}

// Many small blocks freed but for the last: the heap cannot shrink from its
// top, yet the pages between go back when asked.
TEST(HeapPolicy, FreePagesInsideTheHeapGoBack) {
#ifdef HEAP_POLICY_SANITIZED
  GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
#endif
  ASSERT_TRUE(engine::HeapPolicy::Apply());
  constexpr std::size_t kBlocks = 1024, kBytes = 32 * 1024;  // 32 MiB, below the mapping threshold
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < kBlocks; ++i) blocks.push_back(Allocate(kBytes));
  for (std::size_t i = 0; i + 1 < kBlocks; ++i) std::free(blocks[i]);
  const long before = ResidentPages();
  engine::HeapPolicy::GiveBack();
  const long pages = long(kBlocks * kBytes / sysconf(_SC_PAGESIZE));
  EXPECT_LT(ResidentPages(), before - pages / 2) << "the freed pages stayed with the process";
  std::free(blocks.back());
}

}  // namespace
