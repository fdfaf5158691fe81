#include "game/maps/hub/HubScene.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TranslatedLabel.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/maps/MainScene.h"
#include "game/maps/hub/FlatTurn.h"
#include "game/maps/hub/HiddenUnderPanels.h"
#include "game/maps/hub/HubParts.h"
#include "game/maps/hub/PanelWindow.h"
#include "game/maps/rewards/DailyRewards.h"
#include "game/maps/rewards/RacunanjeVremena.h"
#include "game/maps/rewards/TimeManager.h"
#include "game/maps/rewards/TimeReward.h"
#include "game/shop/CoinsLabel.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/carousels/SwipeCarousels.h"
#include "game/shop/carousels/SwipeControl.h"

namespace game::maps {
namespace {

using engine::GameObject;
using hub::Drawn;
using hub::Label;
using hub::Node;
using hub::Tappable;

// A drawn object the hub's taps reach.
GameObject* Button(const std::string& name, GameObject* parent, engine::Vector3 at,
                   const std::string& sprite, engine::Vector2 size, int order) {
  auto* obj = Drawn(name, parent, at, sprite, order);
  Tappable(obj, size);
  return obj;
}

// A panel tile with a caption.
GameObject* Tile(const std::string& name, GameObject* parent, engine::Vector3 at,
                 const std::string& caption, engine::Vector2 size = {1.3f, 1.3f},
                 float captionSize = 0.22f) {
  // The drawing is 1.5 units square: scale it to the size, the caption back.
  auto* tile = Button(name, parent, at, "Hub/tile", {1.5f, 1.5f}, 31);
  const float sx = size.x / 1.5f, sy = size.y / 1.5f;
  tile->transform()->SetLocalScale({sx, sy, 1});
  auto* label = Label("Caption", tile, {0, 0.05f, 0}, caption, captionSize, 33);
  label->transform()->SetLocalScale({1 / sx, 1 / sy, 1});
  return tile;
}

GameObject* BuildMonkey() {
  auto* holder = Node("MonkeyHolder", nullptr, {0, -0.7f, 0});
  auto* model = Drawn("VaziduZivivaz", holder, {}, "Hub/monkey", 6);
  model->AddComponent<engine::Animator>()->AddState("Idle", 1, true);
  model->AddComponent<hub::FlatTurn>();  // the wardrobe's turns keep the drawing whole
  auto* mesh = Node("ZozedorIdediva_LP", model, {0, 0.1f, 0});
  Tappable(mesh, {1.6f, 2.3f});
  auto* spine = Node("Spine", Node("Hip", Node("ROOT", model)));
  for (int i = 0; i < 6; ++i)
    Drawn("Mesh", Node(std::to_string(i), spine, {0, 0.2f, 0}), {}, "", 5);
  // The wardrobe's pieces, hidden until worn or tried on: hats by number on
  // the head, one shirt tinted by the shop.
  auto* head = Node("Head", Node("Neck", Node("Chest", spine)), {0, 1.25f, 0});
  const char* hats[] = {"Hub/hat_cap", "Hub/hat_party", "Hub/hat_crown"};
  for (int i = 0; i < 3; ++i) Drawn("Hat", Node(std::to_string(i), head), {}, hats[i], 8)->SetActive(false);
  Drawn("custom_Majica", model, {0, -0.55f, 0}, "Hub/shirt", 7)->SetActive(false);
  return model;
}

GameObject* BuildChest() {
  auto* chest = Button("Kovceg", nullptr, {3.7f, -1.7f, 0}, "Hub/chest", {1.9f, 1.5f}, 7);
  chest->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState(
      TimeReward::kCollectState, 1, true);
  Drawn("Novcici", chest, {0, 0.75f, 0}, "Hub/coins", 8);
  auto* text = Node("Text", chest, {0, 1.3f, 0});
  Tappable(Label("Collect", text, {}, "03:00:00", 0.32f, 12), {2.0f, 0.55f});
  Drawn("Coin", text, {-0.45f, 0.6f, 0}, "Hub/coin", 12);
  Label("Coin Number", text, {0.25f, 0.6f, 0}, std::to_string(TimeReward::kCoins), 0.3f, 12);
  return chest;
}

void BuildCorners() {
  auto* coins = Drawn("CoinsReward", nullptr, {-4.3f, 4.3f, 0}, "Hub/pill", 10);
  hub::Pulses(coins, {"CoinsRewardOdlazak"});
  // The coins held, after every payment (a reward counts itself up).
  shop::CoinsLabel::Follow(Label("Coins Number", coins, {0.35f, 0.05f, 0}, "", 0.3f, 11));
  Button("ButtonSettings", nullptr, {-7.7f, 4.0f, 0}, "Hub/round_settings", {1.4f, 1.4f}, 10);
  Button("ButtonLeaderboard", nullptr, {-7.7f, 2.3f, 0}, "Hub/round_trophy", {1.4f, 1.4f}, 10);
  auto* flag = Button("Zastava", nullptr, {7.6f, 4.2f, 0}, "", {1.4f, 1.0f}, 10);
  flag->SetTag("Zastava");
  hub::Pictured(flag, "Zastave/0");  // until a language is chosen
  Button("FreeCoins", nullptr, {-7.3f, -3.6f, 0}, "Hub/round_coins", {1.6f, 1.4f}, 10);
  Button("Custumization", nullptr, {-5.4f, -3.6f, 0}, "Hub/round_wardrobe", {1.6f, 1.4f}, 10);
}

void BuildEntries() {
  auto* play = Button("Play", nullptr, {0, 3.1f, 0}, "Hub/sign_play", {4.0f, 1.5f}, 10);
  Label("Title", play, {-0.45f, 0.1f, 0}, "Islands", 0.4f, 11);
  Button("SafeBtn", nullptr, {7.3f, 2.4f, 0}, "Hub/card_safe", {1.7f, 1.7f}, 10);
  Button("EnglishBtn", nullptr, {7.3f, 0.5f, 0}, "Hub/card_english", {1.7f, 1.7f}, 10);
  Button("ButtonFacebook", nullptr, {7.3f, -1.4f, 0}, "Hub/card_files", {1.7f, 1.7f}, 10);
  Button("KNIGHT HOLDER", nullptr, {-3.8f, -1.2f, 0}, "Hub/castle", {2.0f, 2.3f}, 5);
}

// A carousel layout on `holder` over `items`, `spacing` apart, its centred
// item at y = `centre`. With no spacing the items rest where they are put.
template <class Layout>
void Carousel(GameObject* holder, const std::vector<engine::Ref<GameObject>>& items, float centre,
              float spacing, float itemX = 0) {
  auto* layout = holder->AddComponent<Layout>();
  for (const auto& item : items) layout->obj.push_back(item->transform());
  // The centred item stands maxXPos - minXPos below minXPos.
  layout->minXPos = centre + spacing * static_cast<float>(items.size() - 1);
  layout->maxXPos = layout->minXPos + spacing * static_cast<float>(items.size() - 1);
  layout->xPosReal = itemX;
}

// Where a card's parts sit and how large its texts and marks are, in units of the card.
struct CardLook {
  engine::Vector2 size;
  engine::Vector3 name, count, listPrice, badge, price, lock, tick;
  float nameSize, countSize, listPriceSize, priceSize, markScale;
};

// A wardrobe card: a wide line of a list, the name over the prices.
const CardLook kWardrobeCard{.size = {3.5f, 0.9f},
                             .name = {0, 0.21f, 0},
                             .count = {},
                             .listPrice = {-0.95f, -0.16f, 0},
                             .badge = {-0.1f, -0.16f, 0},
                             .price = {0.95f, -0.16f, 0},
                             .lock = {0.85f, -0.14f, 0},
                             .tick = {1.3f, 0.15f, 0},
                             .nameSize = 0.24f,
                             .countSize = 0,
                             .listPriceSize = 0.2f,
                             .priceSize = 0.24f,
                             .markScale = 0.6f};
// A power-up or banana card: tall, the number owned large in the middle.
const CardLook kTallCard{.size = {2.6f, 3.6f},
                         .name = {0, 1.15f, 0},
                         .count = {0, 0.3f, 0},
                         .listPrice = {-0.45f, -0.45f, 0},
                         .badge = {0.65f, -0.45f, 0},
                         .price = {0, -1.05f, 0},
                         .lock = {0, -1.05f, 0},
                         .tick = {0.85f, -1.05f, 0},
                         .nameSize = 0.22f,
                         .countSize = 0.6f,
                         .listPriceSize = 0.22f,
                         .priceSize = 0.3f,
                         .markScale = 1.0f};

// A price with its coin: "<name>/Coins Number" holds the number.
GameObject* PriceField(const std::string& name, GameObject* card, engine::Vector3 at, float size) {
  auto* field = Node(name, card, at);
  // The coin drawing is 0.64 units: about as tall as the text, just left of it.
  const float coin = size * 1.6f;
  Drawn("Coin", field, {-size * 1.9f, 0, 0}, "Hub/coin", 34)->transform()->SetLocalScale({coin, coin, 1});
  Label("Coins Number", field, {size * 0.5f, 0, 0}, "", size, 34);
  return field;
}

// A discount badge: "<name>/Text/Number" and its shadow "<name>/Text/Number/Number Shadow".
void DiscountBadge(const std::string& name, GameObject* card, engine::Vector3 at) {
  auto* badge = Drawn(name, card, at, "Hub/badge", 35);
  auto* number = Label("Number", Node("Text", badge), {}, "", 0.15f, 37);
  auto* shadow = Label("Number Shadow", number, {0.02f, -0.02f, 0}, "", 0.15f, 36);
  shadow->GetComponent<engine::TextMesh>()->color = {0.55f, 0.08f, 0.08f, 1};
}

// An item card of the shop: name, price, crossed-out list price, badge, lock and owned tick.
GameObject* ShopCard(const std::string& name, GameObject* parent, engine::Vector3 at, const CardLook& look) {
  auto* card = Drawn(name, parent, at, "", 31);  // drawn above the panel: it takes the tap
  Tappable(card, look.size);
  // The tile drawing is 1.5 units square.
  Drawn("Face", card, {}, "Hub/tile", 31)
      ->transform()
      ->SetLocalScale({look.size.x / 1.5f, look.size.y / 1.5f, 1});
  Label("ime", Node("Text", card, look.name), {}, "", look.nameSize, 33);
  PriceField("Polje za unos COINA U shopu - Shop", card, look.price, look.priceSize);
  PriceField("Polje za unos COINA U shopu - Shop_NoDiscount", card, look.listPrice, look.listPriceSize)
      ->SetActive(false);
  DiscountBadge("Bedz - Popust", card, look.badge);
  for (auto* mark :
       {Drawn("Zakkljucano", card, look.lock, "Hub/lock", 34), Drawn("Stikla", card, look.tick, "Hub/tick", 35)}) {
    mark->transform()->SetLocalScale({look.markScale, look.markScale, 1});
    mark->SetActive(false);
  }
  return card;
}

// Too few coins for a purchase: the coins held flash red and shake.
void NotEnoughCoinsClip(GameObject* coins) {
  auto* flash = Drawn("Warning", coins, {0.05f, 0, 0}, "Hub/warning", 33);
  flash->GetComponent<engine::SpriteRenderer>()->color = {1, 1, 1, 0};
  auto* animation = coins->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  const engine::Vector3 at = coins->transform()->localPosition();
  auto clip = std::make_shared<engine::AnimationClip>("Not Enough Coins", 0.6);
  std::vector<engine::Keyframe> shake;
  for (int i = 0; i <= 6; ++i)
    shake.push_back({0.1f * static_cast<float>(i), at + engine::Vector3{i % 2 ? 0.12f : (i == 0 || i == 6 ? 0 : -0.12f), 0, 0}});
  clip->SetLocalPosition(shake).SetAlpha({{0, 0}, {0.1f, 0.9f}, {0.45f, 0.9f}, {0.6f, 0}}, "Warning");
  animation->AddClip(clip);
}

// The free-coins card: a video to watch, and the coins it pays beside a coin.
void BuildWatchVideoCard(GameObject* tab, engine::Vector3 at) {
  auto* card = ShopCard("ShopFCWatchVideo", tab, at, kTallCard);
  card->transform()->Find("Text/ime")->gameObject()->SetName("Watch Video");
  frame::TranslatedLabel::Follow(card->transform()->Find("Text/Watch Video")->gameObject(),
                                 &frame::LanguageManager::WatchVideo);
  card->transform()->Find("Bedz - Popust")->gameObject()->SetActive(false);
  hub::Pulses(card, {"BoughtPowerUp"});  // the reward paid
  // Between the caption and the reward, clear of both.
  Drawn("Televizor", card, {0, 0.15f, 0}, "IslandMap/tv", 33)->transform()->SetLocalScale({1.2f, 1.2f, 1});
}

// The shop below the screen; "MeniDolazak" brings it up.
shop::ShopManagerFull* BuildShop() {
  auto* root = Drawn("Shop", nullptr, {0, -12, 0}, "Hub/panel", 30);
  hub::Slides(root, "MeniDolazak", "MeniOdlazak", {0, -12, 0}, {0, 0, 0});
  Tappable(root, {9, 6});  // holds taps meant for the panel
  Button("ButtonBackShop", root, {3.9f, 2.3f, 0}, "Hub/small_back", {1.0f, 1.0f}, 31);
  // Tabs wide enough for their captions, between the panel's edge and the back button.
  float x = -3.5f;
  const std::pair<const char*, const char*> shopTabs[] = {{"ButtonFreeCoins", "Coins"},
                                                          {"ButtonShop", "Bananas"},
                                                          {"ButtonCustomize", "Wardrobe"},
                                                          {"ButtonPowerUps", "Power-ups"}};
  for (auto [tab, caption] : shopTabs) {
    Tile(tab, root, {x, 2.3f, 0}, caption, {1.75f, 0.9f}, 0.19f);
    x += 1.9f;
  }
  constexpr float kBananaY = -0.55f;
  BuildWatchVideoCard(Node("Free Coins Tabovi", Node("1 Free Coins", root)), {0, kBananaY, 0});
  auto* banana = ShopCard("Shop Banana", Node("2 Shop - BANANA", root), {0, kBananaY, 0}, kTallCard);
  banana->transform()->Find("Text/ime")->gameObject()->SetName("Banana");
  banana->transform()->Find("Bedz - Popust")->gameObject()->SetName("Popust");
  auto* bananaCount = Node("Banana Number",
                           Node("Zid Footer Shop", Node("Zid Header i Footer",
                                                        Node("Zid Shop", root->transform()->Find("2 Shop - BANANA")->gameObject()))),
                           {0, kBananaY + kTallCard.count.y, 0});  // the bananas owned, on the card
  Label("Number", bananaCount, {}, std::to_string(frame::StagesParser::currentBananas), kTallCard.countSize, 33);
  auto* customize = Node("3 Customize", root);
  auto* tabs = Node("Customize Tabovi", customize);
  // The wardrobe's lists: a column of wide cards at the left, one line apart;
  // the centred card at kCentre, room for two lines above and below it.
  constexpr float kListX = -2.55f, kLine = 0.95f, kCentre = -0.55f;
  const char* kinds[] = {"Hats", "Shirts", "BackPacks"};
  const char* subTabs[] = {"1Hats", "2Shirts", "3BackPack"};
  std::vector<engine::Ref<GameObject>> cards[3];
  for (int k = 0; k < 3; ++k) {
    auto* sub = Node(subTabs[k], tabs);
    for (int i = 1; i <= 3; ++i)
      cards[k].push_back(ShopCard(std::string(kinds[k]) + " " + std::to_string(i), sub,
                                  {kListX, kCentre - kLine * (i - 1), 0}, kWardrobeCard));
    sub->SetActive(false);
  }
  Tile("ClearAll", Node("Costumization BG", customize), {3.05f, -0.9f, 0}, "Clear", {1.1f, 1.0f});
  Node("ClearAll_Selected", customize->transform()->Find("Costumization BG/ClearAll")->gameObject())
      ->SetActive(false);
  auto* footer = Node("ZidFooterShop", customize);
  x = 0;
  const std::pair<const char*, const char*> subTabButtons[] = {
      {"1HatsShopTab", "Hats"}, {"2TShirtsShopTab", "Shirts"}, {"3BackPackShopTab", "Bags"}};
  for (auto [sub, caption] : subTabButtons) {
    auto* button = Tile(sub, footer, {x, 0.8f, 0}, caption, {1.3f, 0.7f});
    auto* mark = Drawn("Znak Uzvika telo", button, {0.5f, 0.4f, 0}, "Hub/mark", 36);
    mark->transform()->SetLocalScale({1.5f / 1.3f * 0.8f, 1.5f / 0.7f * 0.8f * 0.46f, 1});
    mark->SetActive(false);
    x += 1.4f;
  }
  // Wide enough for "Unequip" with room inside its border.
  auto* buy = Tile("Buy Button", customize, {1.55f, -0.9f, 0}, "Buy", {1.6f, 1.0f});
  buy->transform()->Find("Caption")->gameObject()->SetName("ButtonBuy");
  Tile("Preview Button", customize, {-0.05f, -0.9f, 0}, "Try on", {1.3f, 1.0f});
  auto* powerUps = Node("4 Power-Ups", root);
  auto* powerRow = Node("Power-Ups Tabovi", powerUps);
  // The power-ups in one row across the panel.
  constexpr float kRow = -0.55f;
  const std::pair<const char*, const char*> powers[] = {{"Shop POWERUP Double Coins", "Double Coins Number"},
                                                        {"Shop POWERUP Magnet", "Magnet Number"},
                                                        {"Shop POWERUP Shield", "Shield Number"}};
  std::vector<engine::Ref<GameObject>> powerCards;
  const char* icons[] = {"Double Coins Icon", "Magnet Icon", "Shield Icon"};
  const char* iconPictures[] = {"IslandMap/double_coins", "IslandMap/magnet", "IslandMap/shield"};
  float px = -2.8f;
  const int counts[] = {frame::StagesParser::powerup_doublecoins, frame::StagesParser::powerup_magnets,
                        frame::StagesParser::powerup_shields};
  for (int p = 0; p < 3; ++p) {
    auto* card = ShopCard(powers[p].first, powerRow, {px, kRow, 0}, kTallCard);
    card->transform()->Find("Bedz - Popust")->gameObject()->SetName("Popust");
    // The power-up's icon, which the day-6 box shows for its gift.
    auto* badge = Node("Plavi Bedz", card);
    Drawn(icons[p], badge, {}, iconPictures[p], 34);
    badge->SetActive(false);
    Label("Number", Node(powers[p].second, card, kTallCard.count), {}, std::to_string(counts[p]),
          kTallCard.countSize, 33);
    powerCards.push_back(card);
    px += 2.8f;
  }
  // The coins the player has, behind a coin like every price.
  NotEnoughCoinsClip(PriceField("Coins", Node("Shop Interface", root), {3.3f, -2.7f, 0}, 0.3f));
  for (const char* tab : {"1 Free Coins", "2 Shop - BANANA", "3 Customize", "4 Power-Ups"})
    root->transform()->Find(tab)->gameObject()->SetActive(false);  // PozoviTab shows one
  Drawn("RefZaShop_AndjeoskaKrila", nullptr, {0, -20, 0}, "Hub/wings", 0);
  Drawn("RefZaShop_SlepiMisKrila", nullptr, {0, -20, 0}, "Hub/batwings", 0);
  Drawn("RefZaSedenje_AndjeoskaKrila", nullptr, {0, -20, 0}, "Hub/wings", 0);
  Drawn("RefZaSedenje_SlepiMisKrila", nullptr, {0, -20, 0}, "Hub/batwings", 0);

  // The carousels: the wardrobe's columns at the left; the power-ups keep their
  // row, as all three fit the panel.
  auto* shop = root->AddComponent<shop::ShopManagerFull>();
  shop->HatsObjects = cards[0];
  shop->ShirtsObjects = cards[1];
  shop->BackPacksObjects = cards[2];
  shop->PowerUpsObjects = powerCards;
  shop->TShirtColors = {{0.12f, 0.53f, 0.9f, 1}, {0.26f, 0.63f, 0.28f, 1}, {0.98f, 0.75f, 0.18f, 1}};
  Carousel<shop::ObjCustomizationHats>(tabs->transform()->Find("1Hats")->gameObject(), cards[0], kCentre, kLine,
                                       kListX);
  Carousel<shop::ObjCustomizationShirts>(tabs->transform()->Find("2Shirts")->gameObject(), cards[1], kCentre,
                                         kLine, kListX);
  Carousel<shop::ObjCustomizationBackPacks>(tabs->transform()->Find("3BackPack")->gameObject(), cards[2],
                                            kCentre, kLine, kListX);
  Carousel<shop::ObjPowerUps>(powerUps, powerCards, kRow, 0);
  return shop;
}

// A settings tab: a wide tile with its label at "Text/Text" and a hidden marker.
GameObject* SettingsTab(const std::string& name, GameObject* parent, engine::Vector3 at,
                        const std::string& caption) {
  // A drawing of its own: a square tile stretched this far bends its corners.
  auto* tab = Button(name, parent, at, "Hub/tab_wide", {3.3f, 0.7f}, 31);
  Label("Text", Node("Text", tab, {0, 0.03f, 0}), {}, caption, 0.24f, 33);
  auto* marker = Drawn("Shop Tab Element Selected", tab, {1.28f, 0, 0}, "Hub/tab_off", 32);
  marker->transform()->SetLocalScale({0.5f, 0.5f, 1});
  marker->SetActive(false);
  return tab;
}

// A panel list on the carousel `Layout`: one column, `spacing` apart, its
// item 1 (the start position n - 2) at y = `centre`; only the band from `low`
// to `high` is drawn. The items start where the carousel rests them.
template <class Layout>
void PanelList(GameObject* holder, const std::vector<engine::Ref<GameObject>>& items, float centre,
               float spacing, float low, float high) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::Transform* t = items[i]->transform();
    engine::Vector3 p = t->localPosition();
    p.y = centre - spacing * (static_cast<float>(i) - 1);
    t->SetLocalPosition(p);
  }
  Carousel<Layout>(holder, items, centre, spacing);
  auto* window = holder->AddComponent<hub::PanelWindow>();
  window->items = items;
  window->low = low;
  window->high = high;
}

// The language list: flags a little larger than the hub's corner flag, item 1
// (the start) at kFlagCentre and English just above it.
constexpr float kFlagScale = 1.1f, kFlagSpacing = 1.2f, kFlagCentre = 0.25f;

void BuildSettings(MainScene& hub) {
  auto* root = Drawn("Settings i Language Scena", nullptr, {0, 12, 0}, "Hub/panel", 30);
  hub::Slides(root, "SettingsDolazak", "SettingsOdlazak", {0, 12, 0}, {0, 0, 0});
  Tappable(root, {9, 6});
  Button("BackButtonSettings", root, {3.9f, 2.3f, 0}, "Hub/small_back", {1.0f, 1.0f}, 31);
  auto* tabs = Node("Settings Tabs", root);
  hub::Slides(tabs, "TabSettingsDolazak", "TabSettingsOdlazak", {0, 0, 0}, {0, 0, 0});
  Label("TextSettings", tabs, {0, 2.3f, 0}, "Settings", 0.4f, 33);
  const char* names[] = {"1 Language", "2 Music", "3 Sound", "4 Reset Progres", "5 Reset Tutorials",
                         "6 Log Out"};
  const char* captions[] = {"Language", "Music", "Sound", "Reset Progress", "Reset Tutorials", "Log Out"};
  for (int i = 0; i < 6; ++i) hub.SettingsObjects.push_back(SettingsTab(names[i], tabs, {}, captions[i]));
  // All six rest inside the panel; a swipe brings the ends past its edges.
  PanelList<shop::ObjSettingsTabs>(tabs, hub.SettingsObjects, 0.8f, 0.8f, -2.7f, 1.7f);
  auto* languages = Node("Language Tabs", root);
  hub::Slides(languages, "TabSettingsDolazak", "TabSettingsOdlazak", {0, 0, 0}, {0, 0, 0});
  Label("TextLanguage", languages, {0, 2.3f, 0}, "Language", 0.4f, 33);
  // One flag a line: four show at a time, a swipe brings the others.
  for (int i = 1; i <= 15; ++i) {
    auto* tab = Button(std::to_string(i), languages, {}, "", {1.4f, 1.0f}, 31);
    tab->transform()->SetLocalScale({kFlagScale, kFlagScale, 1});
    hub::Pictured(tab, "Zastave/" + std::to_string(i));
    // The chosen flag's tick beside it, clear of the title above the list.
    Drawn("Shop Tab Element Selected", tab, {0.95f, 0, 0}, "Hub/tick", 32)->SetActive(false);
    hub.LanguagesObjects.push_back(tab);
  }
  PanelList<shop::ObjLanguages>(languages, hub.LanguagesObjects, kFlagCentre, kFlagSpacing, -2.3f, 1.6f);
  languages->SetActive(false);
}

void BuildLeaderboard(MainScene& hub) {
  auto* root = Drawn("Leaderboard Scena", nullptr, {0, 12, 0}, "Hub/panel", 30);
  hub::Slides(root, "MeniDolazak", "MeniOdlazak", {0, 12, 0}, {0, 0, 0});
  Tappable(root, {9, 6});
  Button("BackButtonLeaderboard", root, {3.9f, 2.3f, 0}, "Hub/small_back", {1.0f, 1.0f}, 31);
  Label("TextLeaderboard", root, {0, 2.3f, 0}, "Leaderboard", 0.4f, 33);
  auto* rows = Node("Rows", root);
  for (int i = 0; i < 10; ++i) {
    auto* row = Node("Row " + std::to_string(i), rows);
    Node("Friend", row);
    // Right of the pill's own coin: the log-in, then the coins it brings.
    auto* invite = Button("FB Invite", row, {}, "Hub/pill_wide", {4.0f, 0.8f}, 31);
    Label("Invite", invite, {-0.35f, 0, 0}, "", 0.28f, 32);
    Label("Coin Number", invite, {1.15f, 0, 0}, "", 0.28f, 32);
    Node("Coin Shop", invite);
    invite->SetActive(false);
    hub.FriendsObjects.push_back(row);
  }
  PanelList<shop::ObjLeaderboard>(rows, hub.FriendsObjects, 1.1f, 0.5f, -2.8f, 2.0f);
  // No friends are ever listed before a log-in: the board says so.
  Label("Empty Note", root, {0, -0.6f, 0}, "Log in and your friends show up here", 0.3f, 32);
}

void BuildDaily() {
  auto* root = Drawn("DailyReward", nullptr, {0, 12, 0}, "Hub/panel", 40);
  hub::Slides(root, "DailyDolazak", "DailyOdlazak", {0, 12, 0}, {0, 0, 0});
  Tappable(root, {9, 6});
  // The light behind today's tile; its clip "DailyReward<n>" brings it there.
  auto* light = Drawn("SpotLight", root, {-2.9f, 0.6f, 0}, "Hub/today", 40);
  for (int day = 1; day <= 6; ++day) {
    const std::string name = day <= 5 ? "Day " + std::to_string(day) : "Day 6 - Magic Box";
    const engine::Vector3 at{-2.9f + 1.15f * (day - 1), 0.6f, 0};
    auto* tile = Button(name, root, at, "Hub/tile", {1.0f, 1.0f}, 41);
    tile->transform()->SetLocalScale({0.7f, 0.7f, 1});
    auto* tab = Node("Tab", tile);
    tab->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState(
        "CollectDailyRewardTab", 1, true);
    for (const char* name : {"DailyRewardParticlesIdle", "CollectCoinsDailyRewardParticles"})
      Node(name, tab)->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
    if (day == 6) {
      tab->GetComponent<engine::Animator>()->AddState("CollectDailyRewardMagicBox", 1, true);
      // The gift inside the opened box's tile: its picture, how many below it.
      auto* reward = Drawn("Magic Box Reward", Node("Magic Box Reward HOLDER", tab), {0, 0.2f, 0}, "", 43);
      reward->transform()->SetLocalScale({0.7f, 0.7f, 1});
      Label("Kolicina", reward, {0, -0.95f, 0}, "", 0.36f, 44);
    }
    Label("Day", Node("Text", Node("DailyRewordDayAnimationHolder", tile), {0, 0.95f, 0}),
          {}, "Day " + std::to_string(day), 0.3f, 42);
    Label("Amount", tile, {0, 0, 0},
          day <= 5 ? std::to_string(DailyRewards::DailyRewardAmount[day - 1]) : "?", 0.4f, 42);
    hub::Slides(light, ("DailyReward" + std::to_string(day)).c_str(), "", at, at);
  }
  auto* collect = Button("ButtonCollect", root, {0, -1.6f, 0}, "Hub/pill", {2.8f, 0.8f}, 41);
  Label("Text", collect, {0.3f, 0.05f, 0}, "Collect", 0.3f, 42);
}

}  // namespace

void BuildHubScene(engine::Scene&) {
  auto* cameraObject = frame::CreateSceneCamera("Main Camera");
  cameraObject->GetComponent<engine::Camera>()->SetBackgroundColor({0.53f, 0.81f, 0.98f, 1});
  Drawn("Cloud", nullptr, {-4.4f, 1.4f, 0}, "Hub/cloud", 0);
  Drawn("Cloud", nullptr, {3.4f, 4.4f, 0}, "Hub/cloud", 0);
  Drawn("Island", nullptr, {0, -2.3f, 0}, "Hub/island", 1);
  BuildMonkey();
  GameObject* chestObject = BuildChest();
  BuildCorners();
  BuildEntries();
  auto* door = Node("Loading Animation Vrata", nullptr);
  door->AddComponent<engine::Animator>()
      ->AddState("Idle", 1, true)
      .AddState("Loading Close Door", 1.1f)
      .AddState("Loading Open Door", 1.0f);
  Node("Busy", Node("Loading Buffer HOLDER", nullptr))->SetActive(false);

  auto* rewards = Node("Rewards", nullptr);
  rewards->AddComponent<RacunanjeVremena>();  // before the chest: a resume recomputes first
  auto* chest = rewards->AddComponent<TimeReward>();
  rewards->AddComponent<DailyRewards>();
  Node("TimeManager", nullptr)->AddComponent<TimeManager>();  // a second one leaves again

  BuildShop();
  auto* hub = cameraObject->AddComponent<MainScene>();
  BuildSettings(*hub);
  BuildLeaderboard(*hub);
  BuildDaily();
  // The monkey, while the wardrobe shows it at the screen's edge, stands
  // where the files card is: the card gives way.
  auto* underMonkey = Node("Under The Monkey", nullptr)->AddComponent<hub::HiddenUnderPanels>();
  underMonkey->part = GameObject::Find("ButtonFacebook");
  underMonkey->panels.push_back(GameObject::Find("MonkeyHolder/VaziduZivivaz"));
  // The countdown reaches past the panels' right edge: it hides under them.
  auto* underPanels = chestObject->AddComponent<hub::HiddenUnderPanels>();
  underPanels->part = chestObject->transform()->Find("Text")->gameObject();
  for (const char* panel : {"Shop", "Settings i Language Scena", "Leaderboard Scena", "DailyReward"})
    underPanels->panels.push_back(GameObject::Find(panel));
  // The ready chest collects when it or its collect label is tapped.
  hub->onTargetTapped.Add(chest, [chest = engine::Ref<TimeReward>(chest)](const std::string& name) {
    if ((name == "Collect" || name == "Kovceg") && chest) chest->PokupiNagradu();
  });
}

}  // namespace game::maps
