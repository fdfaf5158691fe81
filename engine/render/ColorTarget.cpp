/*
 * Finds a getter and setter for the colour of a component or of a game object's first component
 * that offers one. The resolver list is a single static shared by all callers and searched in
 * order of registration.
 */
#include "engine/render/ColorTarget.h"

#include <vector>

#include "engine/core/Component.h"

namespace engine {
namespace {

// Built on first call, so a resolver may be added even during static initialisation.
std::vector<ColorTarget::Resolver>& Resolvers() {
  static std::vector<ColorTarget::Resolver> resolvers;
  return resolvers;
}

std::optional<ColorAccess> ResolveComponent(Component& c) {
  if (!c.IsAlive()) return std::nullopt;
  if (auto* t = dynamic_cast<ColorTarget*>(&c)) {
    // The accessors hold a weak reference: a fade outliving its target does nothing.
    Ref<Component> ref(&c);
    return ColorAccess{[ref, t] { return ref ? t->GetColor() : Color::white(); },
                       [ref, t](Color color) {
                         if (ref) t->SetColor(color);
                       }};
  }
  // An answer lacking its getter or setter is passed over and the next resolver gets its turn.
  for (auto& resolve : Resolvers())
    if (auto access = resolve(c); access && access->get && access->set) return access;
  return std::nullopt;
}

}  // namespace

void ColorTarget::AddResolver(Resolver resolver) { Resolvers().push_back(std::move(resolver)); }
void ColorTarget::ClearResolvers() { Resolvers().clear(); }

std::optional<ColorAccess> ColorTarget::Resolve(Object* target) {
  if (!target || !target->IsAlive()) return std::nullopt;
  if (auto* c = dynamic_cast<Component*>(target)) return ResolveComponent(*c);
  if (auto* go = dynamic_cast<GameObject*>(target))
    for (auto& c : go->components())
      if (auto access = ResolveComponent(*c)) return access;
  return std::nullopt;
}

}  // namespace engine
