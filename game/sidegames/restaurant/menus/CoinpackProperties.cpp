/*
 * Writes a coin pack's amount and price on its two labels when it starts, so the fields have to be
 * set before then. With itemValue 250 the name reads "250 Coins"; a missing label is skipped.
 */
#include "game/sidegames/restaurant/menus/CoinpackProperties.h"

#include "engine/core/Strings.h"
#include "engine/render/TextMesh.h"

namespace game::sidegames::restaurant {
namespace {

void Show(const engine::Ref<engine::GameObject>& holder, const std::string& text) {
  if (auto* label = holder ? holder->GetComponent<engine::TextMesh>() : nullptr) label->text = text;
}

}  // namespace

void CoinpackProperties::Start() {
  Show(nameGo, std::to_string(itemValue) + " Coins");
  Show(priceGo, "Buy for $" + engine::Strings::FormatNumber(itemPrice));
}

}  // namespace game::sidegames::restaurant
