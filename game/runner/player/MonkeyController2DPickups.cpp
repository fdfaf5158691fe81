// The controller's pickups: power-ups, bananas, hearts, gems, the fog and
// coin bags, each recognised by the name of the object entered; and the
// outfit the monkey wears.
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Completion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/frame/ui/AnimationExtensions.h"
#include "game/runner/collectables/RunCounters.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/player/ControllerRoutines.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/Manage.h"

namespace game::runner::player {

using engine::GameObject;
using frame::PlaySounds;
using frame::StagesParser;
using run::Manage;

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The level builder's pools call the double-coins pickup by its newer name.
bool IsDoubleCoins(const std::string& name) {
  return name == "BananaCoinX2_collect" || name == "DoubleCoins_collect";
}

}  // namespace

// ---- outfit ----

GameObject* MonkeyController2D::OutfitItem(const std::string& node, int item) const {
  if (!majmun || item == -1) return nullptr;
  engine::Transform* holder = majmun->transform()->Find(node + std::to_string(item));
  if (!holder || holder->childCount() == 0) return nullptr;
  return holder->GetChild(0)->gameObject();
}

void MonkeyController2D::WearOutfit() {
  if (!majmun) return;
  engine::Transform* model = majmun->transform();
  if (!StagesParser::imaKosu) ShowChild("VaziduZivivaz/Kosa", false);
  if (!StagesParser::imaUsi) ShowChild("VaziduZivivaz/Usi", false);
  if (GameObject* head = OutfitItem("ROOT/Hip/Spine/Chest/Neck/Head/", StagesParser::glava))
    head->SetActive(true);
  if (StagesParser::majica != -1)
    if (engine::Transform* shirt = model->Find("custom_Majica")) {
      shirt->gameObject()->SetActive(true);
      if (auto* r = shirt->gameObject()->GetComponent<engine::Renderer>()) {
        std::string picture = "Majice/Bg" + std::to_string(StagesParser::majica);
        // A shirt without a picture stays untextured but coloured.
        if (engine::Texture2D::Load(picture)) r->material().mainTexture = picture;
        r->material().color = StagesParser::bojaMajice;
      }
    }
  if (GameObject* back = OutfitItem("ROOT/Hip/Spine/", StagesParser::ledja)) back->SetActive(true);
}

std::vector<engine::Renderer*> MonkeyController2D::OutfitRenderers() const {
  std::vector<engine::Renderer*> parts;
  if (!majmun) return parts;
  auto add = [&](GameObject* obj) {
    if (obj)
      if (auto* r = obj->GetComponent<engine::Renderer>()) parts.push_back(r);
  };
  auto part = [&](const char* name) -> GameObject* {
    engine::Transform* t = majmun->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
  };
  // A flat model draws its body on the model object itself.
  GameObject* body = part("ZozedorIdediva_LP");
  add(body ? body : majmun.Get());
  if (StagesParser::imaUsi) add(part("Usi"));
  if (StagesParser::imaKosu) add(part("Kosa"));
  add(OutfitItem("ROOT/Hip/Spine/Chest/Neck/Head/", StagesParser::glava));
  if (StagesParser::majica != -1) add(part("custom_Majica"));
  add(OutfitItem("ROOT/Hip/Spine/", StagesParser::ledja));
  return parts;
}

void MonkeyController2D::ShowOutfit(const std::vector<engine::Renderer*>& parts, bool shown) const {
  for (engine::Renderer* r : parts) r->SetEnabled(shown);
}

// ---- pickups ----

void MonkeyController2D::AddScore(int n) { Manage::AddPoints(n); }

void MonkeyController2D::PickupEnd(GameObject* obj) {
  obj->SetActive(false);
  if (collectItem) collectItem->Play();
  StartRoutine(reappearItem(obj));
}

engine::Routine MonkeyController2D::reappearItem(GameObject* item) {
  if (!RespawnThings()) co_return;
  engine::Ref<GameObject> held = item;
  co_await engine::WaitForSeconds{5.5};
  if (held) held->SetActive(true);
}

// True when the object was a pickup. A dead or finished monkey still takes
// them; they only do not come back (reappearItem).
bool MonkeyController2D::TakePickup(GameObject* obj) {
  const std::string& name = obj->name();
  if (name == "Magnet_collect" || IsDoubleCoins(name) || name == "Shield_collect") {
    TakePowerUp(obj);
  } else if (name == "Banana_collect") {
    if (PlaySounds::soundOn) PlaySounds::Play_CollectBanana();
    AddScore(200);
    PickupEnd(obj);
    StagesParser::currentBananas += 1;
    engine::PlayerPrefs::SetInt("TotalBananas", StagesParser::currentBananas);
    engine::PlayerPrefs::Save();
    StagesParser::ServerUpdate = 1;
  } else if (name == "Srce_collect") {
    obj->SetActive(false);
    if (GameObject* life = GameObject::Find("LifeManager")) life->SendMessage("AddLife");
    StartRoutine(reappearItem(obj));
  } else if (Contains(name, "Diamond_collect")) {
    TakeDiamond(obj);
  } else if (name == "BananaFog") {
    if (auto* c = obj->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    if (obj->transform()->childCount() > 0)
      if (auto* r = obj->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>())
        r->SetEnabled(false);
    auto* cam = engine::Camera::main();
    engine::Transform* fog = cam ? cam->transform()->Find("FogOfWar") : nullptr;
    if (fog)
      if (auto* r = fog->gameObject()->GetComponent<engine::Renderer>()) r->SetEnabled(true);
    StartRoutine(pojaviMaglu(obj->GetComponent<engine::Collider2D>()));
  } else if (Contains(name, "CoinsBagBig")) {
    TakeCoinsBag(obj, 500);
  } else if (Contains(name, "CoinsBagMedium")) {
    TakeCoinsBag(obj, 250);
  } else if (Contains(name, "CoinsBagSmall")) {
    TakeCoinsBag(obj, 100);
  } else {
    return false;
  }
  return true;
}

void MonkeyController2D::TakePowerUp(GameObject* obj) {
  if (PlaySounds::soundOn) PlaySounds::Play_CollectPowerUp();
  auto* level = level::LevelFactory::instance;
  const std::string& name = obj->name();
  if (name == "Magnet_collect") {
    if (level) level->magnetCollected = true;
    magnet = true;
    SendToManager("ApplyPowerUp", 1);
  } else if (IsDoubleCoins(name)) {
    doublecoins = true;
    SendToManager("ApplyPowerUp", 2);
  } else {
    if (level) level->shieldCollected = true;
    SendToManager("ApplyPowerUp", 3);
    activeShield = true;
  }
  PickupEnd(obj);
}

void MonkeyController2D::TakeDiamond(GameObject* obj) {
  if (PlaySounds::soundOn) PlaySounds::Play_CollectDiamond();
  AddScore(50);
  PickupEnd(obj);
  auto* missions = missions::MissionManager::Instance();
  const std::string& name = obj->name();
  if (Contains(name, "Red")) {
    ++Manage::redDiamonds;
    if (missions) missions->RedDiamondEvent(Manage::redDiamonds);
  } else if (Contains(name, "Blue")) {
    ++Manage::blueDiamonds;
    if (missions) missions->BlueDiamondEvent(Manage::blueDiamonds);
  } else if (Contains(name, "Green")) {
    ++Manage::greenDiamonds;
    if (missions) missions->GreenDiamondEvent(Manage::greenDiamonds);
  }
  if (missions)
    missions->DiamondEvent(Manage::redDiamonds + Manage::blueDiamonds + Manage::greenDiamonds);
}

void MonkeyController2D::TakeCoinsBag(GameObject* obj, int amount) {
  engine::Transform* bag = obj->transform();
  collectables::ShowCoinsReward(bag->Find("+3CoinsHolder"), amount);
  if (engine::Transform* holder = bag->Find("AnimationHolder"))
    if (auto* a = holder->gameObject()->GetComponent<engine::Animation>()) a->Play("CoinsBagCollect");
  Manage::AddCoins(amount, Manage::CoinMission::untold);  // a bag is no mission's coins
  if (collectItem) collectItem->Play();
}

// ---- fog ----

engine::Routine MonkeyController2D::pojaviMaglu(engine::Collider2D* bubble) {
  engine::Ref<engine::Collider2D> held = bubble;
  auto* cam = engine::Camera::main();
  engine::Transform* found = cam ? cam->transform()->Find("FogOfWar") : nullptr;
  if (!found) co_return;
  engine::Ref<engine::Transform> fog = found;
  float rest = fog->localScale().x;
  auto grow = [fog](float to, float t) {
    engine::Vector3 s = fog->localScale();
    fog->SetLocalScale({s.x + (to - s.x) * engine::Mathf::Clamp01(t), s.y, s.z});
  };
  for (float t = 0; t < 1 && fog; t += float(engine::Time::deltaTime()) / 1.2f) {
    grow(12, t);
    co_await engine::NextFrame{};
  }
  if (held) held->SetEnabled(true);
  co_await engine::WaitForSeconds{5};
  for (float t = 0; t < 1 && fog; t += float(engine::Time::deltaTime()) / 1.2f) {
    grow(rest, t);
    co_await engine::NextFrame{};
  }
  if (held && held->transform()->childCount() > 0)
    if (auto* r = held->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>())
      r->SetEnabled(true);
  if (fog)
    if (auto* r = fog->gameObject()->GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

engine::Routine MonkeyController2D::RemoveFog(float time, engine::Collider2D* col) {
  engine::Ref<engine::Collider2D> held = col;
  co_await engine::WaitForSeconds{time};
  if (!held) co_return;
  held->SetEnabled(true);
  if (held->transform()->childCount() > 0)
    if (auto* r = held->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>())
      r->SetEnabled(true);
  if (auto* cam = engine::Camera::main())
    if (auto* a = cam->GetComponent<engine::Animator>()) a->Play("FogOfWar_Remove", 0);
}

engine::Routine MonkeyController2D::TutorialPlay(GameObject* obj, std::string clipName, int next) {
  return PlayTutorialClip(*this, obj, std::move(clipName), next);
}

}  // namespace game::runner::player
