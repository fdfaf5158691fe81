#pragma once
// Records what passes the run's door to its coins and points, so a test can
// see that a pickup, reward or kill went through it once.
//
//   CounterProbe probe;  TouchTheBag();
//   EXPECT_EQ(probe.coins, std::vector<int>{250});
#include <cstddef>
#include <vector>

#include "game/runner/run/Manage.h"

namespace game::runner::run::testing {

struct CounterProbe {
  std::vector<int> coins, points;

  CounterProbe()
      : coinsId_(Manage::CoinsAdded.Add([this](int n) { coins.push_back(n); })),
        pointsId_(Manage::PointsAdded.Add([this](int n) { points.push_back(n); })) {}
  ~CounterProbe() {
    Manage::CoinsAdded.Remove(coinsId_);
    Manage::PointsAdded.Remove(pointsId_);
  }
  CounterProbe(const CounterProbe&) = delete;
  CounterProbe& operator=(const CounterProbe&) = delete;

 private:
  std::size_t coinsId_, pointsId_;
};

}  // namespace game::runner::run::testing
