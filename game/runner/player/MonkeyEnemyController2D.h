#pragma once
// A second controller class with the player's fields and behaviour, its own
// registration and respawn switch, and a camera intro that reports its pan to
// the log. Nothing in the game looks it up.
//
//   auto* copy = obj->AddComponent<MonkeyEnemyController2D>();
//   MonkeyEnemyController2D::Instance();   // not MonkeyController2D::Instance()
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::player {

class MonkeyEnemyController2D
    : public engine::Behaviour<MonkeyEnemyController2D, MonkeyController2D> {
 public:
  static MonkeyEnemyController2D* Instance();
  inline static bool canRespawnThings = true;

 protected:
  void Register() override { instance = this; }
  void SetRespawnThings(bool on) override { canRespawnThings = on; }
  bool RespawnThings() const override { return canRespawnThings; }
  void IntroLog(const std::string& line) override;

 private:
  inline static engine::Ref<MonkeyEnemyController2D> instance;
};

}  // namespace game::runner::player
