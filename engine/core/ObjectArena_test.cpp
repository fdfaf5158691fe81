// Objects live in their scene's arena: freed blocks are reused while the
// scene lives, and an object that outlives its scene keeps its memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectArena.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

TEST(ObjectArena, ReusesFreedBlocksAndKeepsSurvivorsAfterClose) {
  ObjectArena* arena = ObjectArena::Create();
  std::vector<void*> blocks;
  for (int i = 0; i < 3000; ++i) blocks.push_back(ObjectArena::Allocate(arena, 100));
  ASSERT_GT(arena->chunkCount(), 2u);

  // A freed block comes back for the next one of its size, not for another size.
  void* freed = blocks[10];
  ObjectArena::Free(freed);
  void* other = ObjectArena::Allocate(arena, 200);
  EXPECT_NE(other, freed);
  EXPECT_EQ(ObjectArena::Allocate(arena, 97), freed);
  ObjectArena::Free(other);

  // Blocks are 16-byte aligned and do not overlap.
  for (std::size_t i = 0; i + 1 < 50; ++i) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % 16, 0u);
    std::memset(blocks[i], int(i), 100);
  }
  for (std::size_t i = 0; i + 1 < 50; ++i)
    EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[99], static_cast<unsigned char>(i));

  // Closed with one block still out: only that block's chunk stays, and it
  // (with the arena) goes when the block is freed.
  void* survivor = blocks.back();
  blocks.pop_back();
  for (void* b : blocks) ObjectArena::Free(b);
  std::memset(survivor, 7, 100);
  arena->Close();
  EXPECT_EQ(arena->chunkCount(), 1u);
  EXPECT_EQ(static_cast<unsigned char*>(survivor)[50], 7);
  ObjectArena::Free(survivor);

  // Large blocks and blocks without an arena come from the heap.
  void* big = ObjectArena::Allocate(nullptr, 1 << 20);
  std::memset(big, 0, 1 << 20);
  ObjectArena::Free(big);
}

namespace {

struct Payload : Behaviour<Payload> {
  std::string text = std::string(200, 'x');
};

void BuildMany(Scene&) {
  for (int i = 0; i < 2000; ++i)
    GameObject::Create("Filler" + std::to_string(i))->AddComponent<Payload>();
}

}  // namespace

TEST(ObjectArena, ObjectsOutliveTheirSceneWhenKept) {
  Harness h;
  GameObject* kept = nullptr;
  SceneManager::Register("First", 0, [&](Scene& s) {
    BuildMany(s);
    kept = GameObject::Create("Kept");
    kept->AddComponent<Payload>()->text = "still here";
    DontDestroyOnLoad(kept);
  });
  SceneManager::Register("Second", 1, BuildMany);
  h.Launch();
  for (int i = 0; i < 3; ++i) {  // each load reuses the memory the last one freed
    SceneManager::LoadScene(1);
    h.Step(2);
  }
  ASSERT_EQ(SceneManager::GetSceneByName("First"), nullptr);
  ASSERT_TRUE(kept->IsAlive());
  EXPECT_EQ(kept->name(), "Kept");
  EXPECT_EQ(kept->GetComponent<Payload>()->text, "still here");
  EXPECT_EQ(GameObject::Find("Kept"), kept);
}
