/*
 * Checks each outcome of storing a bundle (mismatch, stored, failed write) against a temporary
 * folder, and what can be read back afterwards.
 */
#include "engine/assets/ContentCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"
#include "engine/util/Sha256.h"

using engine::ContentCache;
using engine::Sha256;
using engine::testing::TempFolder;
using Result = engine::ContentCache::StoreResult;
using ::testing::HasSubstr;

TEST(ContentCache, StoreBundleSaysWhyNothingWasKept) {
  TempFolder dir;
  ContentCache cache(dir / "cache");
  const std::string bytes = "bundle bytes";
  const std::string digest = Sha256::Hex(bytes);
  std::string why;

  // A well-formed digest of other bytes, then a malformed one; both give the same result and leave
  // no file.
  EXPECT_EQ(cache.StoreBundle(Sha256::Hex("other"), bytes, &why), Result::Mismatch);
  EXPECT_EQ(cache.StoreBundle("not-a-digest", bytes, &why), Result::Mismatch);
  EXPECT_FALSE(cache.HasBundle(digest, static_cast<std::int64_t>(bytes.size())));

  EXPECT_EQ(cache.StoreBundle(digest, bytes, &why), Result::Stored);
  EXPECT_TRUE(cache.HasBundle(digest, static_cast<std::int64_t>(bytes.size())));
  EXPECT_EQ(cache.ReadBundle(digest), bytes);

  dir.Write("blocked/bundles", "a file where the bundle folder should be");
  ContentCache blocked(dir / "blocked");
  // The folder cannot be created over a plain file, so opening the temporary file fails and the
  // reason reaches `why`.
  EXPECT_EQ(blocked.StoreBundle(digest, bytes, &why), Result::WriteFailed);
  EXPECT_THAT(why, HasSubstr("cannot write"));
}
