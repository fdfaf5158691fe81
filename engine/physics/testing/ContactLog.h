#pragma once
// A test component that writes each contact callback it gets as
// "Object.Event(Other)" into a shared list; stays are left out unless asked.
//
//   std::vector<std::string> log;
//   coin->AddComponent<engine::testing::ContactLog>(&log)->onEvent = [](auto& e, auto& other)
//   {...}; EXPECT_EQ(log, (std::vector<std::string>{"Coin.TriggerEnter(Player)"}));
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine::testing {

class ContactLog : public Behaviour<ContactLog>, public ContactReceiver2D {
 public:
  explicit ContactLog(std::vector<std::string>* out = nullptr, bool stays = false)
      : out_(out), stays_(stays) {}

  // Runs after the event is written down.
  std::function<void(const std::string& event, Collider2D& other)> onEvent;
  Collision2D lastCollision;
  int stayCount = 0;

  void OnCollisionEnter2D(const Collision2D& c) override { Collision("CollisionEnter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Collision("CollisionStay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Collision("CollisionExit", c); }
  void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other); }

 private:
  void Collision(const std::string& event, const Collision2D& c) {
    lastCollision = c;
    Note(event, *c.collider);
  }
  void Note(const std::string& event, Collider2D& other) {
    bool stay = event.ends_with("Stay");
    if (stay) ++stayCount;
    if (out_ && (!stay || stays_))
      out_->push_back(GetName() + "." + event + "(" + other.GetName() + ")");
    if (onEvent) onEvent(event, other);
  }

  std::vector<std::string>* out_;
  bool stays_;
};

}  // namespace engine::testing
