// A stored stars-and-stages value nested too deep is refused on reading: the
// store keeps what it had and says why.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/testing/StoreFixture.h"

namespace game::frame {
namespace {

using engine::PlayerPrefs;

class StagesParserDepthTest : public testing::StoreFixture {};

TEST_F(StagesParserDepthTest, DeeplyNestedStoredDocumentIsNotRead) {
  Launch();
  ASSERT_TRUE(StagesParser::stagesLoaded);
  const std::size_t worlds = StagesParser::SetsInGame.size();
  std::string deep = "<StarsAndStages><World id=\"1\" req=\"0\">";
  for (int i = 0; i < 75000; ++i) deep += "<Level>";
  for (int i = 0; i < 75000; ++i) deep += "</Level>";
  deep += "</World></StarsAndStages>";
  PlayerPrefs::DeleteKey(PlayerPrefsKeys::FIRST_SAVE_18819);
  PlayerPrefs::SetString(PlayerPrefsKeys::STARS_AND_STAGES, deep);
  StagesParser::Instance()->CallLoad();
  h_.Step(2);
  EXPECT_TRUE(
      h_.LogContains("stars and stages: XML nested deeper than 64", engine::LogLevel::Error));
  EXPECT_TRUE(
      h_.LogContains("stars-and-stages document could not be read", engine::LogLevel::Error));
  EXPECT_EQ(StagesParser::SetsInGame.size(), worlds);
}

}  // namespace
}  // namespace game::frame
