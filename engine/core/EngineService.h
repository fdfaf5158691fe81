#pragma once
// A per-engine service: created on first use by Engine::Service<T>(), owned by
// the engine and destroyed with it, and called at fixed points of each frame.
//
//   class WebRequests : public engine::EngineService {
//     void OnInput() override { /* poll transfers */ }
//   };
//   auto& net = engine::Engine::Current().Service<WebRequests>();
//
// Within each phase (OnInput, OnFixedStep, ...) services run by rank, lowest
// first, whatever order they were first used in, so a frame does not depend on
// which screen happened to touch a service first:
//
//   10  injected test input  a test's queued actions feed this frame's input
//   20  InputService         touches, mouse and keys of this frame
//   30  WebRequests          finished transfers wake their waiters
//   40  AssetCatalog         loads, some of them finished by web requests above
//   50  AudioSystem          playback advances; sounds started later in the frame advance next
//   frame 60  TweenService         tweens advance on this frame's time 70  Physics2D world steps
//   and contact callbacks (fixed steps) 80  ui::UIRuntime        canvases laid out at the end of
//   the frame
//  100  any other service    (none with per-frame work), in first-use order
//
// A service only some files see may give itself a rank in those files:
//   template <> struct engine::ServiceRank<MyService> { static constexpr int value = 90; };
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

template <class T>
struct ServiceRank {
  static constexpr int value = 100;
};

class InputService;
class WebRequests;
class AssetCatalog;
class AudioSystem;
class TweenService;
class Physics2D;
namespace ui {
class UIRuntime;
}

// clang-format off
template <> struct ServiceRank<InputService>  { static constexpr int value = 20; };
template <> struct ServiceRank<WebRequests>   { static constexpr int value = 30; };
template <> struct ServiceRank<AssetCatalog>  { static constexpr int value = 40; };
template <> struct ServiceRank<AudioSystem>   { static constexpr int value = 50; };
template <> struct ServiceRank<TweenService>  { static constexpr int value = 60; };
template <> struct ServiceRank<Physics2D>     { static constexpr int value = 70; };
template <> struct ServiceRank<ui::UIRuntime> { static constexpr int value = 80; };
// clang-format on

}  // namespace engine
