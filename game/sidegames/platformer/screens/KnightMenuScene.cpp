// The menu scene "KnightMenu": a castle under the sky, the counts at the top,
// the main panel, the level grid, the shop, coin-pack and free-coins panels
// and the loading screen, all direct children of the menu's canvas.
#include "game/sidegames/platformer/screens/KnightMenuScene.h"

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/ui/DialogStyle.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/sidegames/platformer/screens/KnightTexts.h"
#include "game/sidegames/platformer/screens/KnightUi.h"
#include "game/sidegames/platformer/screens/LevelButton.h"
#include "game/sidegames/platformer/screens/MainMenu.h"
#include "game/sidegames/platformer/state/Audio.h"
#include "game/sidegames/platformer/state/KnightState.h"

namespace game::sidegames::platformer::screens {
using state::Audio;

namespace {

using engine::GameObject;
using engine::Vector2;
using knight_ui::Box;
using knight_ui::Button;
using knight_ui::Label;
using knight_ui::Panel;
using knight_ui::Picture;
using knight_ui::Stretch;

constexpr Vector2 kMiddle{0.5f, 0.5f};
// MainMenu opens level indexes 0 to 23 when it wakes, which matches these 24 buttons; change the
// two together.
constexpr int kLevels = 24;
// 24 levels make three rows. Eight buttons 180 apart and 150 wide span 7 * 180 + 150 = 1410,
// inside the grid's 1500.
constexpr int kColumns = 8;

// The pictures here give up raycasts, so they never take a press meant for a button.
void BuildBackdrop(GameObject* canvas) {
  GameObject* sky = engine::ui::CreateUIObject("Background", canvas);
  Stretch(sky);
  auto* image = sky->AddComponent<engine::ui::Image>();
  image->SetColor({0.55f, 0.8f, 0.95f, 1});
  image->SetRaycastTarget(false);
  GameObject* grass = Box("Grass", canvas, {0.5f, 0}, {0, 0}, {0, 90});
  // Box anchors at a single point; spreading the anchors from x 0 to 1 makes the strip as wide as
  // the canvas, since its width delta is 0. The 90 stays as its height, and the pivot keeps it on
  // the bottom edge.
  auto* g = engine::ui::RectOf(grass);
  g->SetAnchorMin({0, 0});
  g->SetAnchorMax({1, 0});
  auto* green = grass->AddComponent<engine::ui::Image>();
  green->SetColor({0.44f, 0.75f, 0.29f, 1});
  green->SetRaycastTarget(false);
  Picture("Castle", canvas, {0.5f, 0}, {0, 0}, {720, 480}, "Menu/castle")->SetRaycastTarget(false);
}

// The two arrays run in step: entry i of one is the picture beside the count in entry i of the
// other. The labels start empty and get their numbers from MainMenu::SetItemText.
void BuildCounts(GameObject* canvas, MainMenu& menu) {
  const char* pictures[3] = {"Objects/coin", "Objects/gem_blue", "Objects/star"};
  // Pointers to the menu's own fields, so the loop below stores each new label straight into the
  // menu.
  engine::Ref<engine::ui::Text>* labels[3] = {&menu.coinText, &menu.gemText, &menu.shurikenText};
  for (int i = 0; i < 3; ++i) {
    Picture("Icon", canvas, {1, 1}, {-440 + 160.0f * i, -24}, {56, 56}, pictures[i])
        ->SetRaycastTarget(false);
    *labels[i] = Label("Count", canvas, {1, 1}, {-330 + 160.0f * i, -24}, "", 32);
    // Narrower than Label's usual 420, which would reach across the neighbouring icons. With the
    // pivot at the right, the coin count spans x -430 to -330, just after its icon's edge at -440.
    engine::ui::RectOf((*labels[i])->gameObject())->SetSizeDelta({100, 56});
  }
}

// The handlers keep the menu pointer and read its panel fields only when clicked. That is why they
// may name the level grid, shop and bonus panel, which are built after this function has run.
void BuildMain(GameObject* canvas, MainMenu& menu) {
  MainMenu* m = &menu;
  GameObject* main = Box("MainPanel", canvas, kMiddle, {0, 80}, {600, 760});
  auto* title =
      Label("Title", main, {0.5f, 1}, {0, 0}, KnightText("Knight Rescue", "骑士救公主"), 64);
  engine::ui::RectOf(title->gameObject())->SetSizeDelta({800, 90});
  Button("Play", main, {0.5f, 1}, {0, -110}, KnightText("Play", "开始"), [m] {
    m->SetFalse(m->mainMenu.Get());
    m->SetTrue(m->levelSelector.Get());
  });
  // Unlike Play, this leaves the main panel active, so closing the shop has nothing to bring back.
  Button("Shop", main, {0.5f, 1}, {0, -210}, KnightText("Shop", "商店"),
         [m] { m->SetTrue(m->shopPanel.Get()); });
  Button("FreeCoins", main, {0.5f, 1}, {0, -310}, KnightText("Free coins", "免费金币"),
         [m] { m->SetTrue(m->bonusCoinPanel.Get()); });
  Button("MusicOn", main, {0.5f, 1}, {-95, -410}, KnightText("Music on", "音乐开"),
         [] {
           if (Audio* a = Audio::Instance()) a->SetAudio(1);
         },
         {170, 80});
  Button("MusicOff", main, {0.5f, 1}, {95, -410}, KnightText("Music off", "音乐关"),
         [] {
           if (Audio* a = Audio::Instance()) a->SetAudio(0);
         },
         {170, 80});
  // The button is hidden when there is no address to open; this is decided once, while the menu is
  // built.
  Button("MoreGames", main, {0.5f, 1}, {0, -510}, KnightText("More games", "更多游戏"), [m] {
    m->MoreGames();
  })->SetActive(!state::KnightState::Current().moreGamesUrl().empty());
  menu.mainMenu = main;
}

// Makes the buttons Level1 to Level24 and fills the two lists that MainMenu::UnlockLevel walks to
// set pictures, presses and level indexes.
void BuildGrid(GameObject* canvas, MainMenu& menu) {
  MainMenu* m = &menu;
  GameObject* grid = Box("LevelSelector", canvas, kMiddle, {0, 40}, {1500, 720});
  Label("Title", grid, {0.5f, 1}, {0, 0}, KnightText("Choose a level", "选择关卡"), 48);
  auto open = engine::Sprite::Load("Platformer/Menu/level_open");
  menu.lockedSprite = engine::Sprite::Load("Platformer/Menu/level_locked");
  for (int j = 0; j < kLevels; ++j) {
    // Column is j % 8 and row is j / 8: j = 0 sits at (-630, -110), j = 8 starts the second row at
    // (-630, -290), and j = 23 ends the third at (630, -470).
    Vector2 at{-630 + 180.0f * (j % kColumns), -110 - 180.0f * (j / kColumns)};
    std::string name = "Level" + std::to_string(j + 1);
    GameObject* b = Box(name.c_str(), grid, {0.5f, 1}, at, {150, 150});
    auto* image = b->AddComponent<engine::ui::Image>();
    b->AddComponent<LevelButton>();
    // The click passes no index. SelectLevel reads the button that LevelButton recorded on the
    // press before it, so both components must sit on the same object.
    b->AddComponent<engine::ui::Button>()->onClick.AddListener([m] { m->SelectLevel(); });
    // The number lies over the button and must not catch the press in its place.
    Label("Number", b, kMiddle, {0, -6}, std::to_string(j + 1), 48)->SetRaycastTarget(false);
    // Both lists grow together, so position j in each belongs to level index j; skipping one push
    // would shift the pictures of the later levels.
    menu.buttonImage.emplace_back(image);
    menu.buttonSprite.push_back(open);
  }
  Button("Back", grid, {0.5f, 0}, {0, 0}, KnightText("Back", "返回"), [m] {
    m->SetFalse(m->levelSelector.Get());
    m->SetTrue(m->mainMenu.Get());
  });
  grid->SetActive(false);
  menu.levelSelector = grid;
}

// The panel names matter: MainMenu::Show finds "ShopPanel", "BuyCoinsPanel" and "BonusCoin" by
// name under the canvas, so a rename here must be made there too.
void BuildShops(GameObject* canvas, MainMenu& menu) {
  MainMenu* m = &menu;
  GameObject* shop = Panel("ShopPanel", canvas, KnightText("Shop", "商店"));
  // The prices and amounts in these words are only text; the ones charged are in
  // MainMenu::BuyItem, so change both together.
  Button("BuyStars", shop, kMiddle, {0, 130},
         KnightText("10 stars: 300 coins", "10 飞镖：300 金币"), [m] { m->BuyItem(0); }, {520, 80});
  Button("BuyGem", shop, kMiddle, {0, 30}, KnightText("1 gem: 500 coins", "1 宝石：500 金币"),
         [m] { m->BuyItem(1); }, {520, 80});
  // Index 2 buys nothing: it swaps the shop for the coin-pack panel, and index 3 below swaps them
  // back.
  Button("CoinPacks", shop, kMiddle, {0, -70}, KnightText("Coin packs", "金币包"),
         [m] { m->BuyItem(2); }, {520, 80});
  Button("Close", shop, kMiddle, {0, -200}, KnightText("Close", "关闭"),
         [m] { m->SetFalse(m->shopPanel.Get()); });
  menu.shopPanel = shop;

  GameObject* packs = Panel("BuyCoinsPanel", canvas, KnightText("Coin packs", "金币包"));
  menu.coinTextIAP = Label("Coins", packs, kMiddle, {0, 180}, "");
  Button("Pack1000", packs, kMiddle, {-200, 70}, "+1000", [m] { m->Add1000coin(); }, {300, 80});
  Button("Pack2000", packs, kMiddle, {200, 70}, "+2000", [m] { m->Add2000coin(); }, {300, 80});
  Button("Pack3000", packs, kMiddle, {-200, -40}, "+3000", [m] { m->Add3000coin(); }, {300, 80});
  Button("Pack5000", packs, kMiddle, {200, -40}, "+5000", [m] { m->Add5000coin(); }, {300, 80});
  Button("BackToShop", packs, kMiddle, {0, -160}, KnightText("Back to the shop", "返回商店"),
         [m] { m->BuyItem(3); }, {440, 80});
  menu.BuyCoinsPanel = packs;

  // Reached in two ways: from the main panel's free-coins button, and from MainMenu::Buy when the
  // wallet refuses a purchase.
  GameObject* bonus = Panel("BonusCoin", canvas, KnightText("Not enough coins", "金币不足"));
  menu.bonusCoinText = Label("Coins", bonus, kMiddle, {0, 120}, "");
  Button("FreeCoins", bonus, kMiddle, {0, 0}, KnightText("Get 50 coins", "免费领取 50 金币"),
         [m] { m->ShowAdsForCoin(50); }, {440, 80});
  Button("Close", bonus, kMiddle, {0, -120}, KnightText("Close", "关闭"),
         [m] { m->SetFalse(m->bonusCoinPanel.Get()); });
  menu.bonusCoinPanel = bonus;
}

// Stays hidden until MainMenu::Loading shows it and moves the slider and the percentage through
// the fields set here.
void BuildLoading(GameObject* canvas, MainMenu& menu) {
  GameObject* screen = engine::ui::CreateUIObject("LoadingScreen", canvas);
  Stretch(screen);
  screen->AddComponent<engine::ui::Image>()->SetColor({0.1f, 0.12f, 0.2f, 1});
  Label("Title", screen, kMiddle, {0, 120}, KnightText("Loading...", "加载中……"), 48);
  GameObject* bar = Box("Slider", screen, kMiddle, {0, 0}, {900, 48});
  bar->AddComponent<engine::ui::Image>()->SetColor({0.3f, 0.32f, 0.4f, 1});
  GameObject* fill = engine::ui::CreateUIObject("Fill", bar);
  Stretch(fill);
  fill->AddComponent<engine::ui::Image>()->SetColor({0.97f, 0.79f, 0.28f, 1});
  auto* slider = bar->AddComponent<engine::ui::Slider>();
  // The slider drives this rectangle, so the visible bar follows the value.
  slider->SetFillRect(engine::ui::RectOf(fill));
  // The bar only reports progress; the player must not be able to drag it.
  slider->SetInteractable(false);
  slider->SetValue(0);
  menu.slider = slider;
  menu.progressText = Label("Progress", screen, kMiddle, {0, -80}, "0%", 40);
  screen->SetActive(false);
  menu.loadDingScreen = screen;
}

}  // namespace

// The MainMenu component is added before the builders run, because they store their labels and
// panels in its fields and their buttons keep its pointer. It lives on the canvas above those
// buttons. Panels are made straight under the canvas, where the menu looks for them by name.
void BuildKnightMenu() {
  frame::CreateSceneCamera("Main Camera");
  GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  state::Audio::Build({"Menu"});
  GameObject* canvas = engine::ui::CreateCanvas("Menu");
  frame::DialogStyle::ScaleFromFullHd(canvas);
  auto* menu = canvas->AddComponent<MainMenu>();
  canvas->AddComponent<Menu>();
  BuildBackdrop(canvas);
  BuildCounts(canvas, *menu);
  BuildMain(canvas, *menu);
  BuildGrid(canvas, *menu);
  Button("ButtonBack", canvas, {0, 1}, {24, -24}, KnightText("Home", "主页"),
         [menu] { menu->Back(); }, {200, 72});
  BuildShops(canvas, *menu);
  BuildLoading(canvas, *menu);
}

}  // namespace game::sidegames::platformer::screens
