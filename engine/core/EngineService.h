#pragma once
// A per-engine service: created on first use by Engine::Service<T>(), owned by
// the engine and destroyed with it, and called at fixed points of each frame.
//
//   class WebRequests : public engine::EngineService {
//     void OnInput() override { /* poll transfers */ }
//   };
//   auto& net = engine::Engine::Current().Service<WebRequests>();
namespace engine {

class Scene;

class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void OnInput() {}                     // first thing in a frame
  virtual void OnFixedStep(double /*step*/) {}  // once per fixed step, after FixedUpdate
  virtual void OnAfterFixedSteps() {}           // after all fixed steps of the frame
  virtual void OnEndOfFrame() {}                // after end-of-frame routines, before destroys
  virtual void OnSceneLoaded(Scene& /*scene*/) {}
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
