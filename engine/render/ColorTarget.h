#pragma once
// The colour hook that fades and clip alpha curves drive: anything with a
// colour (sprite renderers, text meshes, UI images) implements ColorTarget,
// or a resolver registered here maps a component type to a getter/setter.
//
//   class Image : public engine::Behaviour<Image>, public engine::ColorTarget { ... };
//   if (auto access = engine::ColorTarget::Resolve(obj)) access->SetAlpha(0.5f);
//   engine::ColorTarget::AddResolver([](engine::Component& c) -> std::optional<ColorAccess> {...});
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Object;

// A getter and setter pair for one colour; both are set when it is usable.
struct ColorAccess {
  std::function<Color()> get;
  std::function<void(Color)> set;

  void SetAlpha(float a) const {
    Color c = get();
    c.a = a;
    set(c);
  }
};

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;

  using Resolver = std::function<std::optional<ColorAccess>(Component&)>;
  // For components that cannot derive from ColorTarget; tried after the interface.
  static void AddResolver(Resolver resolver);
  static void ClearResolvers();

  // The colour of `target`: a component itself, or the first component of a
  // game object that has one. Empty when there is none or the target is gone.
  static std::optional<ColorAccess> Resolve(Object* target);
};

}  // namespace engine
