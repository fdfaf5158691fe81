#pragma once
// Finds objects, and components of a type, across the loaded scenes. Results
// come in object creation order (an object's components in the order they were
// added); destroyed objects and template storage are never returned.
//
//   using engine::Query;
//   auto named = [](const engine::GameObject& o) { return o.name() == "ConfirmPopUp"; };
//   auto* popup = Query::FirstObject(Query::Inactive::Include, named);
//   for (auto* cam : Query::Components<engine::Camera>(Query::Inactive::Include)) ...
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Query {
 public:
  // Whether objects inactive in the hierarchy are candidates.
  enum class Inactive { Skip, Include };
  using ObjectMatch = std::function<bool(const GameObject&)>;
  template <class T>
  using ComponentMatch = std::function<bool(const T&)>;

  static std::vector<GameObject*> Objects(Inactive inactive, const ObjectMatch& match = {});
  static GameObject* FirstObject(Inactive inactive, const ObjectMatch& match = {});

  template <class T>
  static std::vector<T*> Components(Inactive inactive = Inactive::Skip,
                                    const ComponentMatch<T>& match = {});
  template <class T>
  static T* FirstComponent(Inactive inactive = Inactive::Skip, const ComponentMatch<T>& match = {});

  // Calls `visit` on each candidate object in order until it returns false.
  // Objects created meanwhile wait for the next query; destroyed ones are skipped.
  static void Visit(Inactive inactive, const std::function<bool(GameObject&)>& visit);

 private:
  // Live components of `obj` that are a T and match, in order, until `take` says stop.
  template <class T, class Take>
  static bool VisitComponents(GameObject& obj, const ComponentMatch<T>& match, Take&& take);
};

// ---- templates ----

template <class T, class Take>
bool Query::VisitComponents(GameObject& obj, const ComponentMatch<T>& match, Take&& take) {
  const auto& comps = obj.components();
  for (std::size_t i = 0, n = comps.size(); i < n; ++i) {
    if (!comps[i]->IsAlive()) continue;
    if (auto* t = ComponentCast<T>(comps[i].get()))
      if (!match || match(*t))
        if (!take(t)) return false;
  }
  return true;
}

template <class T>
std::vector<T*> Query::Components(Inactive inactive, const ComponentMatch<T>& match) {
  std::vector<T*> out;
  Visit(inactive, [&](GameObject& obj) {
    return VisitComponents<T>(obj, match, [&](T* t) {
      out.push_back(t);
      return true;
    });
  });
  return out;
}

template <class T>
T* Query::FirstComponent(Inactive inactive, const ComponentMatch<T>& match) {
  T* found = nullptr;
  Visit(inactive, [&](GameObject& obj) {
    return VisitComponents<T>(obj, match, [&](T* t) {
      found = t;
      return false;
    });
  });
  return found;
}

}  // namespace engine
