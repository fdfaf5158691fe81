/*
 * Changes the coin total held in StagesParser::currentMoney, saves it in one batch with the
 * caller's own writes, then tells the listeners; Spend and Store both go through Add.
 */
#include "game/shop/ShopMoney.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/Saturating.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"

namespace game::shop {

using frame::StagesParser;

int ShopMoney::Add(int n, const Alongside& alongside) {
  StagesParser::currentMoney = engine::SaturatingAdd(StagesParser::currentMoney, n);
  {
    // One commit; a failed save is logged by the store and kept for the next.
    engine::KeyValueStore::Batch oneCommit(engine::PlayerPrefs::Store());
    engine::PlayerPrefs::SetInt(frame::PlayerPrefsKeys::TOTAL_MONEY, StagesParser::currentMoney);
    if (alongside) alongside();
    engine::PlayerPrefs::Save();
  }
  // Raised after the batch's scope has closed, so listeners run outside it.
  Changed.Invoke(StagesParser::currentMoney);
  return StagesParser::currentMoney;
}

bool ShopMoney::Spend(int price, const Alongside& alongside) {
  // A negative price would become a gain once negated; past this test, -price cannot overflow.
  if (price < 0 || StagesParser::currentMoney < price) return false;
  Add(-price, alongside);
  return true;
}

void ShopMoney::Store() { Add(0); }

}  // namespace game::shop
