#pragma once
// A restaurant round for tests: the real "Game-dine" scene at 50 frames per
// second with a fresh store, optionally cut down to fewer seats before its
// controller wakes.
//
//   RestaurantRound round({{"gameMode", "CAREER"}}, {{"careerAvailableTime", 60}}, 1);
//   RestaurantRound::SetMoney(500);  EXPECT_TRUE(RestaurantRound::State().gameIsFinished());
//   round.h.Step();  EXPECT_EQ(round.Customers().size(), 1u);
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include <nlohmann/json.hpp>

#include "engine/device/Settings.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/core/EngineFind.h"
#include "game/sidegames/restaurant/counter/CandyController.h"
#include "game/sidegames/restaurant/round/CustomerController.h"
#include "game/sidegames/restaurant/round/MainGameController.h"
#include "game/sidegames/restaurant/RestaurantScenes.h"

namespace game::sidegames::restaurant::testing {

struct RestaurantRound {
  using Texts = std::vector<std::pair<std::string, std::string>>;
  using Ints = std::vector<std::pair<std::string, int>>;

  engine::testing::TempFolder data;
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};

  explicit RestaurantRound(const Texts& texts = {}, const Ints& ints = {}, int seats = 4) {
    engine::Settings::Set("dataDir", data.path().string());
    engine::PlayerPrefs::Open(data.path());
    for (const auto& [k, v] : texts) engine::PlayerPrefs::SetString(k, v);
    for (const auto& [k, v] : ints) engine::PlayerPrefs::SetInt(k, v);
    h.RegisterScene("Game-dine", 0, [seats](engine::Scene&) {
      restaurant::BuildGameDine();
      auto* round = Round();
      round->seatPositions.resize(seats);
      round->availableSeatForCustomers.resize(seats);
    });
    h.RegisterScene("Menu-dine", 1, [](engine::Scene&) {});
    h.RegisterScene("LevelSelection-dine", 2, [](engine::Scene&) {});
    h.Launch();
  }

  static MainGameController* Round() {
    auto* holder = engine::GameObject::Find("GameController");
    return holder ? holder->GetComponent<MainGameController>() : nullptr;
  }
  // The running round's state, as its customers and stations see it.
  static RoundState& State() { return Round()->round(); }
  // The round's money made set to `amount`, through its one door.
  static void SetMoney(int amount) { State().ChangeMoney(amount - State().totalMoneyMade()); }
  static CandyController* Candy() { return engine::FindObjectOfType<CandyController>(true); }
  static std::vector<CustomerController*> Customers() {
    std::vector<CustomerController*> out;
    for (auto* obj : engine::GameObject::FindGameObjectsWithTag("customer"))
      out.push_back(obj->GetComponent<CustomerController>());
    return out;
  }
  static std::string Label(const char* path) {
    auto* obj = engine::GameObject::Find(path);
    auto* label = obj ? obj->GetComponent<engine::TextMesh>() : nullptr;
    return label ? label->text : "<missing>";
  }
};

}  // namespace game::sidegames::restaurant::testing
