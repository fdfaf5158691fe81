/*
 * Builds menu pieces in code: tappable sprites, hidden picture holders, captions and the whole
 * card shop. CardShop puts one tree together under a ShopManager: a frame with the coin total, tab
 * headers in two looks, a row of coin packs, a row of free-coin cards and a back button. The rows
 * go through Row and SubCard, which fix the order of children and the clips. The ShopManager
 * component comes last, and a shop that already exists is returned instead of a second one.
 */
#include "game/runner/menus/MenuParts.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/shop/ShopManager.h"

namespace game::runner::menus {

// The collider takes the sprite's own size and a depth of 0.2; without a sprite it keeps its
// default size.
engine::GameObject* Button(const std::string& name, engine::GameObject* parent,
                           engine::Vector3 position, const std::string& sprite, int order) {
  auto* obj = Drawn(name, parent, position, sprite, order);
  auto* volume = obj->AddComponent<engine::BoxCollider>();
  if (auto* renderer = obj->GetComponent<engine::SpriteRenderer>(); renderer && renderer->sprite) {
    const engine::Vector3 size = renderer->sprite->bounds().size;
    volume->size = {size.x, size.y, 0.2f};
  }
  return obj;
}

// Keeps a picture for others to read, such as a switch's off look: it lies far off at (500, 500)
// with its renderer disabled, so nothing is drawn.
engine::GameObject* SpriteHolder(const std::string& name, const std::string& sprite) {
  auto* obj = Drawn(name, nullptr, {500, 500, 0}, sprite, 0);
  obj->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  return obj;
}

void Backdrop() { Drawn("Sky", nullptr, {0, 0, 1}, "WorldMaps/sky", -20); }

namespace {

using engine::GameObject;

// Rows space their sub-cards 2 x this apart: three overflow a 4:3 view, four a 16:9 one.
constexpr float kSubCardHalfWidth = 2;

// A node the pointer pick meets, `size` wide and tall.
GameObject* Tappable(const std::string& name, GameObject* parent, engine::Vector3 at,
                     engine::Vector2 size) {
  GameObject* obj = Node(name, parent, at);
  obj->AddComponent<engine::BoxCollider>()->size = {size.x, size.y, 0.2f};
  return obj;
}

// A tab header in one look: two stacked texts, a shadow and the face.
void Header(const char* name, GameObject* holder, float x, const char* text, const char* up,
            const char* down, bool on) {
  GameObject* tab = Tappable(name, holder, {x, 4.2f, -0.05f}, {4.4f, 1});
  Drawn("Tab", tab, {0, 0, 0.01f}, "RunnerMenus/strip", 62)->transform()->SetLocalScale({0.46f, 0.6f, 1});
  // The shadow lies 0.03 right and below at order 63, under the face at 64. An active tab has text
  // of size 0.5, the other one 0.42 and a greyed face.
  Caption(down, tab, {0.03f, -0.03f, 0}, text, on ? 0.5f : 0.42f, 63);
  GameObject* face = Caption(up, tab, {0, 0, -0.01f}, text, on ? 0.5f : 0.42f, 64);
  if (!on)
    if (auto* t = face->GetComponent<engine::TextMesh>()) t->color = {0.75f, 0.75f, 0.8f, 1};
}

void Ink(GameObject* label) {
  if (auto* t = label->GetComponent<engine::TextMesh>()) t->color = {0.3f, 0.18f, 0.1f, 1};
}

// A sub-card: its face (the first child, with the click clip) holds the texts.
GameObject* SubCard(const std::string& name, GameObject* row, int i, const char* title,
                    const char* price) {
  // Card i is centred at 4 * i and is 3.8 wide, so cards at 0, 4, 8 and 12 leave gaps of 0.2 and a
  // release can't meet two at once.
  GameObject* card =
      Tappable(name, row, {2 * kSubCardHalfWidth * i, -0.4f, -0.1f}, {2 * kSubCardHalfWidth - 0.2f, 5.2f});
  // Must stay the first child, because ShopRow fetches the face with GetChild(0).
  GameObject* face = Node("HolderCard", card);
  Slides(face, "ShopCardClick", nullptr, {0, -0.15f, 0}, {0, 0, 0});
  Drawn("ShopCardShine", face, {0, 0, 0.01f}, "RunnerMenus/card", 60)
      ->transform()->SetLocalScale({0.72f, 0.72f, 1});
  Label("ShopTextOnCard", face, {0, 2.05f, -0.01f}, title, 0.34f, 61);
  Drawn("Coins", face, {0, 0.5f, -0.01f}, "Hub/coins", 61)->transform()->SetLocalScale({1.5f, 1.5f, 1});
  GameObject* button = Node("ShopPriceButton", face, {0, -1.75f, -0.01f});
  Ink(Label("ShopTextCoins1", button, {0.02f, -0.02f, 0}, price, 0.4f, 61));
  Ink(Label("ShopTextCoins2", button, {0, 0, -0.01f}, price, 0.4f, 62));
  return card;
}

// The outer card switches the row on and off, while the inner node carries the clip that slides it
// in from x = 12.
GameObject* Row(const char* cardName, const char* rowName, GameObject* holder) {
  GameObject* card = Node(cardName, holder);
  GameObject* row = Node(rowName, card);
  Slides(row, "DolazakShop_A", nullptr, {12, 0, 0}, {0, 0, 0});
  row->GetComponent<engine::Animation>()->playAutomatically = false;  // the shop plays it
  card->SetActive(false);
  return row;
}

void ShopRow(GameObject* holder) {
  GameObject* row = Row("HolderShopCard", "HolderShopCardAnimation", holder);
  const char* packs[][2] = {{"Card1_Buy100", "100"}, {"Card2_Buy550", "550"},
                            {"Card3_Buy1200", "1200"}, {"Card4_Buy3000", "3000"}};
  for (int i = 0; i < 4; ++i) {
    GameObject* card = SubCard(packs[i][0], row, i, "Coins", packs[i][1]);
    // Hung under the face and not the card, so the buy text moves with the click clip.
    GameObject* buy = Node("ShopBuyCoins", card->transform()->GetChild(0)->gameObject(), {0, -0.9f, -0.01f});
    Ink(Label("ShopTextCoins1", buy, {0.02f, -0.02f, 0}, "Buy", 0.34f, 61));
    Ink(Label("ShopTextCoins2", buy, {0, 0, -0.01f}, "Buy", 0.34f, 62));
  }
}

void FreeCoinsRow(GameObject* holder) {
  GameObject* row = Row("HolderFreeCoinsCard", "HolderFreeCoinsCardAnimation", holder);
  SubCard("Card1_FC_Like", row, 0, "Like us", "+50");
  SubCard("Card2_FC_Follow", row, 1, "Follow us", "+50");
  // The video card alone has a second panel, kept inactive, with a text for when no video can be
  // had. It is added after the face, so the face remains child 0.
  GameObject* video = SubCard("Card3_FC_WatchVideo", row, 2, "Watch a video", "+25");
  GameObject* none = Node("HolderCard_NotAvailable", video);
  Drawn("Card", none, {0, 0, 0.01f}, "RunnerMenus/card", 60)->transform()->SetLocalScale({0.72f, 0.72f, 1});
  Ink(Label("ShopTextOnCard", none, {0, 0, -0.01f}, "No video now", 0.36f, 61));
  none->SetActive(false);
}

}  // namespace

engine::GameObject* Caption(const std::string& name, engine::GameObject* parent,
                            engine::Vector3 position, const std::string& phrase, float size,
                            int order) {
  GameObject* label = Label(name, parent, position, phrase, size, order);
  frame::TranslatedLabel::Follow(label, phrase);
  return label;
}

engine::GameObject* CardShop() {
  // The shop outlives its scene: a later menu finds the one it left.
  if (shop::ShopManager* kept = shop::ShopManager::Instance()) return kept->gameObject();
  auto* obj = GameObject::Create("ShopManager");
  GameObject* panel = Node("_HolderShop", obj);
  GameObject* frame = Node("HolderFrame", panel);
  // Over the whole view, so the menu behind takes no eye (the pick meets no sprite).
  Drawn("ShopBackground", frame, {0, 0, 0.2f}, "RunnerMenus/shop_backdrop", 58)
      ->transform()->SetLocalScale({1.1f, 1.1f, 1});
  Drawn("ShopBackground_Dif", frame, {0, 0, 0.3f}, "", 57);
  Drawn("ShopRamLevoHolder", frame, {-8.6f, 0, 0}, "RunnerMenus/edge", 59);
  GameObject* right = Drawn("ShopRamDesnoHolder", frame, {8.6f, 0, 0}, "RunnerMenus/edge", 59);
  // These nested names form the path HolderFrame/ShopRamDesnoHolder/ShopRamDesno/FinishCoins by
  // which the coin text is looked up, so renaming a node breaks the lookup.
  GameObject* coins = Node("FinishCoins", Node("ShopRamDesno", right), {-1.4f, -4.2f, -0.05f});
  Drawn("Coin", coins, {-0.9f, 0, 0}, "Hub/coins", 62);
  Label("TextFreeCoinsUp1", coins, {0.3f, 0, 0}, "0", 0.4f, 62);
  GameObject* headers = Node("HolderHeader", panel);
  // The two looks of a tab share one place, -2.4 for the shop and 2.4 for free coins. The builder
  // leaves all four active, so the look to show has to be picked afterwards.
  Header("ShopHeaderOn", headers, -2.4f, "SHOP", "TextShopUp", "TextShopDown", true);
  Header("ShopHeaderOff1", headers, -2.4f, "SHOP", "TextShopUp", "TextShopDown", false);
  Header("ShopHeaderOn1", headers, 2.4f, "FREE COINS", "TextFreeCoinsUp", "TextFreeCoinsDown", true);
  Header("ShopHeaderOff", headers, 2.4f, "FREE COINS", "TextFreeCoinsUp", "TextFreeCoinsDown", false);
  ShopRow(panel);
  FreeCoinsRow(panel);
  GameObject* back = Tappable("HolderBack", panel, {-7.2f, 3.9f, -0.1f}, {1.4f, 1.4f});
  GameObject* icon = Drawn("BackIcon", back, {0, 0, 0}, "RunnerMenus/back", 63);
  icon->transform()->SetLocalScale({0.8f, 0.8f, 1});
  Slides(icon, "BackButtonClick", nullptr, {0, -0.1f, 0}, {0, 0, 0});
  // Added once the panel, cards and headers exist, so the component has the full tree from its
  // first moment.
  obj->AddComponent<shop::ShopManager>();
  return obj;
}

}  // namespace game::runner::menus
