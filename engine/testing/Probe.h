#pragma once
// A component that writes every lifecycle call it gets into a shared list,
// as "ObjectName.Callback", so tests can compare the order with a table.
//
//   std::vector<std::string> calls;
//   obj->AddComponent<engine::testing::Probe>(&calls);
//   EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::testing {

class Probe : public Behaviour<Probe> {
 public:
  explicit Probe(std::vector<std::string>* calls = nullptr, bool frameCalls = false)
      : calls_(calls), frameCalls_(frameCalls) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (frameCalls_) Note("FixedUpdate");
  }
  void Update() override {
    if (frameCalls_) Note("Update");
  }
  void LateUpdate() override {
    if (frameCalls_) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  void Note(const std::string& what) {
    if (calls_) calls_->push_back(GetName() + "." + what);
  }

 private:
  std::vector<std::string>* calls_;
  bool frameCalls_;
};

}  // namespace engine::testing
