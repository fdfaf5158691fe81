#pragma once
// While an object tree is being cloned, every Ref copied into the clone is
// noted here; once the whole clone exists, refs that point into the original
// tree are pointed at the matching clone objects.
//
//   CloneContext ctx;                       // active for its scope
//   ... copy components ...; ctx.Map(original, clone);
//   ctx.Remap();
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Object;
class RefBase;

class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  void Map(const Object* original, const Object* clone) { map_[original] = clone; }
  void Remap();

  static void Track(RefBase* ref);
  static void Untrack(RefBase* ref);

 private:
  CloneContext* previous_;
  std::unordered_set<RefBase*> refs_;
  std::unordered_map<const Object*, const Object*> map_;
};

}  // namespace engine
