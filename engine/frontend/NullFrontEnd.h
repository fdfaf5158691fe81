#pragma once
// The headless front end: no events, nothing drawn. Tests and CI run on it.
//
//   engine::NullFrontEnd headless;
//   headless.Open();  headless.PumpEvents();   // always true
//   headless.Present();                        // nothing to do
#include "engine/core/Log.h"
#include "engine/frontend/FrontEnd.h"

namespace engine {

class NullFrontEnd final : public FrontEnd {
 public:
  bool Open() override { return true; }
  bool PumpEvents() override { return true; }
  void Present() override {}
  bool SaveScreenshot(const std::string& path) override {
    Log::Error("[NullFrontEnd] Nothing is drawn headless; no screenshot " + path);
    return false;
  }
};

}  // namespace engine
