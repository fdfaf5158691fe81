/*
 * Holds one shared slot pairing the shop pointer with a reference to its component; Current tests
 * that reference first, and a later Attach replaces both.
 */
#include "game/frame/store/OutfitShop.h"

namespace game::frame {
namespace {

struct Attached {
  engine::RefBase owner;
  OutfitShop* shop = nullptr;
};
Attached& Slot() {
  static Attached attached;
  return attached;
}

}  // namespace

OutfitShop* OutfitShop::Current() {
  Attached& a = Slot();
  return a.owner.GetObject() ? a.shop : nullptr;
}

void OutfitShop::Attach(const engine::Object* owner, OutfitShop* shop) {
  Slot() = {engine::RefBase(owner), shop};
}

}  // namespace game::frame
