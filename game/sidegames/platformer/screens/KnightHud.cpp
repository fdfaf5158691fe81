/*
 * Builds the level's screen overlay in code: the status bar, the pause, shop and end panels, the
 * coin box and the thunder flash. BuildKnightHud puts UIManager and PauseGame on the canvas and
 * hands them to three builders, which create the widgets and store references to them in those
 * components and in MyManager. Buttons call back into PauseGame, LevelComplete or MyManager
 * through captured pointers. The item texts are set last, once their labels exist.
 */
#include "game/sidegames/platformer/screens/KnightHud.h"

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/GameManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/sidegames/platformer/objects/DestroyParticle.h"
#include "game/sidegames/platformer/screens/CoinBox.h"
#include "game/sidegames/platformer/screens/KnightTexts.h"
#include "game/sidegames/platformer/screens/KnightUi.h"
#include "game/sidegames/platformer/screens/LevelComplete.h"
#include "game/sidegames/platformer/screens/PauseGame.h"
#include "game/sidegames/platformer/screens/UIManager.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::screens {
using state::MyManager;

namespace {

using engine::GameObject;
using engine::Vector2;

// The thunder's flash: it hides itself once its effect has played.
class Flash : public engine::Behaviour<Flash> {
 public:
  // Started on enabling rather than in Start, so the timer runs anew each time the flash is shown.
  void OnEnable() override { StartRoutine(Fade()); }

 private:
  engine::Routine Fade() {
    co_await engine::WaitForSeconds{0.6};
    gameObject()->SetActive(false);
  }
};

using knight_ui::Box;
using knight_ui::Button;
using knight_ui::Label;
using knight_ui::Panel;
using knight_ui::Picture;

// Anchor at the centre of the parent; the offsets passed with it are counted from there.
constexpr Vector2 kMiddle{0.5f, 0.5f};
constexpr double kBurstTime = 0.8;  // seconds the coins burst before the panel
constexpr Vector2 kSmall{200, 64};

// White on the sky: a dark rim keeps a label readable where a cloud passes.
engine::ui::Text* Rimmed(engine::ui::Text* label) {
  auto* rim = label->gameObject()->AddComponent<engine::ui::Outline>();
  rim->SetEffectColor({0.1f, 0.15f, 0.3f, 1});
  rim->SetEffectDistance({2, 2});
  return label;
}

void BuildBar(GameObject* canvas, MyManager& my, UIManager& ui, PauseGame& pause) {
  // Hearts start 70 apart, at x 20, 90 and 160; being 64 wide, they leave a gap of 6. Their index
  // in lifeHeart runs from left to right.
  for (int i = 0; i < 3; ++i)
    ui.lifeHeart[i] =
        Picture("Heart", canvas, {0, 1}, {20 + 70.0f * i, -20}, {64, 64}, "Objects/heart")
            ->gameObject();
  ui.scoreText = Rimmed(Label("Score", canvas, {0, 1}, {10, -90}, ""));
  ui.bestScore = Rimmed(Label("HighScore", canvas, {0, 1}, {10, -150}, "", 28));
  ui.levelText = Rimmed(Label("Level", canvas, {0.5f, 1}, {0, -90}, ""));
  const char* pictures[3] = {"gem_blue", "star", "coin"};
  // Runs parallel to pictures: entry i of both belongs to the same row, so they must be reordered
  // together. Holding addresses lets the loop fill UIManager's own references.
  engine::Ref<engine::ui::Text>* labels[3] = {&ui.gemText, &ui.shurikenText, &ui.coinText};
  for (int i = 0; i < 3; ++i) {
    // The joined string is a temporary that lives until this call ends, so the pointer from
    // c_str() is good only during the call. Rows step down by 70: y is -20, -90, then -160.
    Picture("Icon", canvas, {1, 1}, {-200, -20 - 70.0f * i}, {56, 56},
            (std::string("Objects/") + pictures[i]).c_str());
    *labels[i] = Rimmed(Label("Count", canvas, {1, 1}, {-20, -20 - 70.0f * i}, "", 32));
    engine::ui::RectOf((*labels[i])->gameObject())->SetSizeDelta({160, 56});
  }
  // The button callbacks outlive this function and keep these plain pointers, so the manager and
  // PauseGame must live as long as the buttons.
  MyManager* m = &my;
  PauseGame* p = &pause;
  Button(
      "ButtonPause", canvas, {1, 0}, {-20, 20}, KnightText("Pause", "暂停"),
      [p] {
        // The kit's pause holds the game (time scale 0); the panel is the menu on top.
        auto& gm = engine::platformer::GameManager::Instance();
        // Skipped when the game is already held, so another tap just shows the panel.
        if (!gm.Paused()) gm.Pause();
        // pausesplas is read at the tap, not now, which is why the bar can be built before the
        // pause panel exists.
        p->SetTrue(p->pausesplas.Get());
      },
      kSmall);
  // The three buttons stand 80 apart, at y 20, 100 and 180; with a height of 64 that leaves 16
  // between them.
  Button(
      "ButtonThunder", canvas, {1, 0}, {-20, 100}, KnightText("Thunder", "雷电"),
      [m] { m->Thunder(); }, kSmall);
  Button(
      "ButtonAttack", canvas, {1, 0}, {-20, 180}, KnightText("Attack", "攻击"),
      [m] { m->Attack(); }, kSmall);
}

void BuildPausePanels(GameObject* canvas, PauseGame& pause) {
  PauseGame* p = &pause;
  GameObject* paused = Panel("PausePanel", canvas, KnightText("Paused", "已暂停"));
  // The number tells PauseGame::Pause which button was tapped: 0 resume, 1 replay, 2 menu, 3 shop.
  // GameOver further down has its own numbering, so the two must not be mixed.
  Button("Resume", paused, kMiddle, {0, 120}, KnightText("Resume", "继续"), [p] { p->Pause(0); });
  Button("Replay", paused, kMiddle, {0, 20}, KnightText("Replay", "重玩"), [p] { p->Pause(1); });
  Button("Menu", paused, kMiddle, {0, -80}, KnightText("Menu", "菜单"), [p] { p->Pause(2); });
  Button("Shop", paused, kMiddle, {0, -180}, KnightText("Shop", "商店"), [p] { p->Pause(3); });
  pause.pausesplas = paused;

  GameObject* shop = Panel("ShopPanel", canvas, KnightText("Shop", "商店"));
  pause.coinText = Label("Coins", shop, kMiddle, {0, 180}, "");
  // The amounts are label text only. BuyItem receives just an index, 0 for stars and 1 for gems,
  // so the wording has to be kept in step with what it charges and gives.
  Button("BuyStars", shop, kMiddle, {0, 60},
         KnightText("150 stars: 300 coins", "150 飞镖：300 金币"), [p] { p->BuyItem(0); });
  Button("BuyGems", shop, kMiddle, {0, -40}, KnightText("30 gems: 500 coins", "30 宝石：500 金币"),
         [p] { p->BuyItem(1); });
  // These labels start empty and get their text from PauseGame, which holds the references.
  pause.gemText = Label("Gems", shop, kMiddle, {-200, -140}, "");
  pause.shurikenText = Label("Stars", shop, kMiddle, {200, -140}, "");
  Button("Close", shop, kMiddle, {0, -240}, KnightText("Close", "关闭"),
         [p] { p->SetFalse(p->shopPanel.Get()); });
  pause.shopPanel = shop;

  GameObject* bonus = Panel("BonusCoinPanel", canvas, KnightText("Not enough coins", "金币不足"));
  pause.bonusCoinText = Label("Coins", bonus, kMiddle, {0, 120}, "");
  Button("FreeCoins", bonus, kMiddle, {0, 0}, KnightText("Get 50 coins", "免费领取 50 金币"),
         [p] { p->ShowAdsForCoin(); });
  Button("Close", bonus, kMiddle, {0, -120}, KnightText("Close", "关闭"),
         [p] { p->SetFalse(p->bonusCoinPanel.Get()); });
  pause.bonusCoinPanel = bonus;
}

// The coins bursting from the opened box; when the burst is over, the
// level-complete panel comes ("coinpar(Clone)", DestroyParticle).
GameObject* CoinBurst() {
  auto* burst = GameObject::Create("coinpar");
  auto* look = burst->AddComponent<engine::SpriteRenderer>();
  look->sprite = engine::Sprite::Load("Platformer/Objects/coin");
  look->sortingOrder = 50;
  burst->transform()->SetLocalScale({1.6f, 1.6f, 1});
  auto* particles = burst->AddComponent<engine::ParticleSystem>();
  particles->duration = kBurstTime;
  // Must not loop: the level-complete panel waits for the end of the burst, which a looping effect
  // would never reach.
  particles->loop = false;
  burst->AddComponent<objects::DestroyParticle>()->par = particles;
  // Kept hidden as a template; CoinBox::Burst clones it and shows the copy.
  burst->SetActive(false);
  return burst;
}

void BuildEndPanels(GameObject* canvas, MyManager& my, PauseGame& pause) {
  PauseGame* p = &pause;
  GameObject* over = Panel("GameOverPanel", canvas, KnightText("Game Over", "游戏结束"));
  my.gameOverImage = Picture("Picture", over, kMiddle, {0, 150}, {120, 120}, "Objects/heart");
  // Same order as gameOverContent below: index 0 is the plain ending with the heart, index 1 the
  // checkpoint with the flag.
  my.gamoOverSpriteType = {engine::Sprite::Load("Platformer/Objects/heart"),
                           engine::Sprite::Load("Platformer/Objects/flag")};
  my.gameOverContent[0] =
      Label("Plain", over, kMiddle, {0, 60}, KnightText("Try again!", "再试一次！"), 30)
          ->gameObject();
  // Shares its position with the plain message, so the two would overlap if both were shown.
  my.gameOverContent[1] = Label("Checkpoint", over, kMiddle, {0, 60},
                                KnightText("Go on from the flag!", "从旗子处继续！"), 30)
                              ->gameObject();
  // Choices for PauseGame::GameOver: 4 continue, 1 replay, 2 menu, 0 shop. Replay and menu match
  // the numbers of Pause, but shop does not.
  Button("Continue", over, kMiddle, {0, -40}, KnightText("Continue", "继续游戏"),
         [p] { p->GameOver(4); });
  Button("Replay", over, kMiddle, {-200, -150}, KnightText("Replay", "重玩"),
         [p] { p->GameOver(1); });
  Button("Menu", over, kMiddle, {200, -150}, KnightText("Menu", "菜单"), [p] { p->GameOver(2); });
  Button("Shop", over, kMiddle, {0, -250}, KnightText("Shop", "商店"), [p] { p->GameOver(0); });
  my.gameoverSplash = over;

  my.gameTip = Label("GameTip", canvas, kMiddle, {0, 200},
                     KnightText("Save the princess first!", "先救出公主！"), 34)
                   ->gameObject();
  my.gameTip->SetActive(false);
  // Has the same place and size as the closed box below, so the swap in CoinBox::HideLater happens
  // on the spot. Both start hidden and are reached through the manager.
  auto* opened = Picture("OpenedBox", canvas, kMiddle, {0, -60}, {200, 200}, "Objects/coin");
  opened->gameObject()->SetActive(false);
  my.fakeCoinBox = opened->gameObject();
  auto* box = Picture("CoinBox", canvas, kMiddle, {0, -60}, {200, 200}, "Tiles/box");
  // The anim reference is left unset here; CoinBox::Open checks for it and goes on without an
  // animator.
  auto* tap = box->gameObject()->AddComponent<CoinBox>();
  tap->coinBox = box;
  tap->onpenedBox = engine::Sprite::Load("Platformer/Objects/coin");
  tap->coinParticle = CoinBurst();
  box->gameObject()->SetActive(false);
  my.realCoinBox = box->gameObject();

  // Over the opened box: its buttons take the taps.
  GameObject* done = Panel("LevelCompletePanel", canvas, KnightText("Level Complete!", "过关！"));
  // Levelcomplete has a third numbering of its own: 0 replay, 1 menu, 2 next level.
  auto* buttons = done->AddComponent<LevelComplete>();
  Button("Replay", done, kMiddle, {0, 80}, KnightText("Replay", "重玩"),
         [buttons] { buttons->Levelcomplete(0); });
  Button("Menu", done, kMiddle, {0, -20}, KnightText("Menu", "菜单"),
         [buttons] { buttons->Levelcomplete(1); });
  Button("Next", done, kMiddle, {0, -120}, KnightText("Next level", "下一关"),
         [buttons] { buttons->Levelcomplete(2); });
  my.levelComplete = done;

  // Far larger than a usual canvas, so the half-transparent light covers the screen whatever its
  // shape.
  GameObject* flash = Box("Thunder", canvas, kMiddle, {0, 0}, {4000, 4000});
  auto* light = flash->AddComponent<engine::ui::Image>();
  light->SetColor({1, 1, 0.8f, 0.5f});
  // Lets taps through to the buttons underneath while the flash is up.
  light->SetRaycastTarget(false);
  flash->AddComponent<Flash>();
  flash->SetActive(false);
  // Whoever shows the flash through this reference need not hide it: Flash does so after 0.6 s.
  my.thunder = flash;
}

}  // namespace

void BuildKnightHud(GameObject* canvas, MyManager& my) {
  // Both components must exist before the builders run, as these write widget references into
  // them.
  auto* ui = canvas->AddComponent<UIManager>();
  auto* pause = canvas->AddComponent<PauseGame>();
  BuildBar(canvas, my, *ui, *pause);
  BuildPausePanels(canvas, *pause);
  BuildEndPanels(canvas, my, *pause);
  // Has to follow the builders, since the coin, gem and star labels it concerns are created there.
  pause->SetItemText();
}

}  // namespace game::sidegames::platformer::screens
