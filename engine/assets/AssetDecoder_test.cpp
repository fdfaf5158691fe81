// Pictures from the catalogue: a good one arrives as pixels; a damaged one
// fails its load with one logged error naming its key, never a crash.
#include "engine/assets/AssetDecoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "tests/support/TestImages.h"

using namespace engine;
using engine::testing::TestImages;
using ::testing::HasSubstr;

namespace {

// Writes its own pictures and a catalogue listing them, so each load runs the whole way from key
// to decoded pixels.
class CataloguePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Set("dataDir", data_.path().string());
    std::string png = TestImages::Png(3, 2, TestImages::Checker(3, 2));
    content_.Write("good.png", png);
    // A sound signature and header, then data cut off mid-chunk.
    content_.Write("cut.png", png.substr(0, png.size() / 2));
    // substr returns the whole string when it is shorter than the count, so 300 must stay below
    // the encoded size for the picture to be cut at all.
    content_.Write("cut.jpg", TestImages::Jpeg(8, 8, TestImages::Checker(8, 8)).substr(0, 300));
    // Has no picture signature, so it is refused as an unknown format and not as a failed decode.
    content_.Write("words.png", "not a picture at all");
    content_.Write("catalog.json", R"({"format": 1, "id": "Pictures", "entries": [
      {"key": "Pictures/good.png", "type": "texture", "file": "good.png"},
      {"key": "Pictures/cut.png", "type": "texture", "file": "cut.png"},
      {"key": "Pictures/cut.jpg", "type": "texture", "file": "cut.jpg"},
      {"key": "Pictures/words.png", "type": "texture", "file": "words.png"}]})");
    AssetCatalog::Current()->SetCatalogFile(content_ / "catalog.json");
  }
  void TearDown() override { Settings::Reset(); }

  AsyncOperationHandle<TextureAsset> Load(const std::string& key) {
    auto h = AssetCatalog::Current()->LoadAssetAsync<TextureAsset>(key);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(h_.RunUntil([&] { return h.IsDone(); }, 2.0));
    return h;
  }

  engine::testing::TempFolder data_, content_;
  engine::testing::Harness h_;
};

TEST_F(CataloguePictureTest, GoodPictureArrivesAsPixels) {
  auto good = Load("Pictures/good.png");
  ASSERT_EQ(good.Status(), AsyncOperationStatus::Succeeded) << good.Error();
  EXPECT_EQ(good.Result()->texture.width, 3);
  // PNG is lossless, so the pixels must match the source exactly.
  EXPECT_EQ(good.Result()->texture.rgba, TestImages::Checker(3, 2));
}

TEST_F(CataloguePictureTest, DamagedPictureFailsWithOneErrorNamingIt) {
  struct Case {
    std::string key, reason;
  };
  for (const auto& c : std::vector<Case>{{"Pictures/cut.png", "PNG decode failed"},
                                         {"Pictures/cut.jpg", "JPEG decode failed"},
                                         {"Pictures/words.png", "not a PNG or JPEG image"}}) {
    SCOPED_TRACE(c.key);
    // Clears earlier entries so that the count below covers this load alone.
    Log::Clear();
    auto h = Load(c.key);
    EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
    EXPECT_FALSE(h.Result());
    EXPECT_THAT(h.Error(), HasSubstr(c.reason));
    auto logged = Log::Recent();
    // Other levels may log freely; a failure reported twice would leave two entries here.
    std::erase_if(logged, [](const LogEntry& e) { return e.level != LogLevel::Error; });
    // Fatal, since the lines below index the first entry.
    ASSERT_EQ(logged.size(), 1u);
    // The decoder's reason does not contain the key, so the quoted key has to be added by the
    // catalogue when it logs.
    EXPECT_THAT(logged[0].text, HasSubstr("\"" + c.key + "\""));
    EXPECT_THAT(logged[0].text, HasSubstr(c.reason));
  }
}

}  // namespace
