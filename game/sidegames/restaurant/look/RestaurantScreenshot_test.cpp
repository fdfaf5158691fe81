// The restaurant drawn offscreen by the window front end: the round with
// every seat taken and one customer just paid; the end panel of a won career
// round; the pause panel in Chinese; the menu, career map, shop and coin packs.
// With RESTAURANT_SCREENSHOTS set to a folder the frames are saved there
// (docs/restaurant/round.png, end-panel.png, pause-zh.png, menu.png, ...).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/InputDriver.h"
#include "game/frame/text/LanguageManager.h"
#include "game/sidegames/restaurant/testing/RestaurantRound.h"
#include "game/sidegames/restaurant/testing/RestaurantScreens.h"

namespace game::sidegames::restaurant {
namespace {

using testing::RestaurantRound;

void Save(engine::SdlFrontEnd& frontEnd, const char* name) {
  frontEnd.Present();
  if (const char* folder = std::getenv("RESTAURANT_SCREENSHOTS"))
    EXPECT_TRUE(frontEnd.SaveScreenshot(std::string(folder) + "/" + name));
}

TEST(RestaurantPicture, AFullRoundAndTheEndPanel) {
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  engine::Screen::SetResolution(1280, 720);
  RestaurantRound r({{"gameMode", "CAREER"}},
                    {{"careerGoalBallance", 300}, {"careerAvailableTime", 90}, {"availableProducts", 3},
                     {"careerProduct_0", 2}, {"careerProduct_1", 3}, {"careerProduct_2", 4}, {"shopItem-1", 1},
                     {"shopItem-2", 1}, {"shopItem-3", 1}, {"canUseCandy", 1}});
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  r.h.RunFor(12);
  auto customers = RestaurantRound::Customers();
  ASSERT_EQ(customers.size(), 4u);
  customers[1]->receiveOrder(customers[1]->productIngredientsIDs);
  // A stack on the plate and a patty on the grill.
  engine::testing::InputDriver input(r.h, engine::testing::InputDriver::Pointer::Mouse);
  auto screen = [](const char* name) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(engine::GameObject::Find(name)->transform()->position());
    return engine::Vector2{s.x, s.y};
  };
  for (const char* bin : {"BunBottom", "Cheese", "Lettuce"}) input.Drag(screen(bin), screen("ServerPlate"), 3);
  input.Drag(screen("RawPatty"), screen("Grill"), 3);
  Save(frontEnd, "round.png");
  RestaurantRound::SetMoney(300);
  r.h.Step(2);
  ASSERT_TRUE(RestaurantRound::State().gameIsFinished());
  Save(frontEnd, "end-panel.png");
}

TEST(RestaurantPicture, ThePausePanelInChinese) {
  frame::LanguageManager::chosenLanguage = "_ch";
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  RestaurantRound r;
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  engine::testing::InputDriver input(r.h, engine::testing::InputDriver::Pointer::Mouse);
  r.h.RunFor(3);
  input.PressKey(engine::KeyCode::P);
  EXPECT_EQ(RestaurantRound::Label("PausePlane/Btn-Resume/Caption"), "继续");
  Save(frontEnd, "pause-zh.png");
}

TEST(RestaurantPicture, TheMenuTheCareerMapAndTheShop) {
  frame::LanguageManager::chosenLanguage = "_en";
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  engine::Screen::SetResolution(1280, 720);
  testing::RestaurantScreens s({{"PlayerMoney", 450}, {"userLevelAdvance", 10}, {"shopItem-1", 1}});
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  s.Open("Menu-dine");
  Save(frontEnd, "menu.png");
  s.Open("LevelSelection-dine");
  s.h.RunFor(0.5);
  Save(frontEnd, "career-map.png");
  s.Open("Shop-dine");
  Save(frontEnd, "shop.png");
  s.Open("BuyCoinPack-dine");
  Save(frontEnd, "coin-packs.png");
}

}  // namespace
}  // namespace game::sidegames::restaurant
