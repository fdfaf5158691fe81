// The island map's rewards: the watch-video TVs, the bonus gates bought with
// bananas, the chest's return and reward popup, and the shop tutorial.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Strings.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/runner/menus/MenuCommon.h"
#include "game/shop/carousels/SwipeCarousels.h"

namespace game::maps {

using engine::PlayerPrefs;
using engine::Strings;
using frame::PlaySounds;
using frame::StagesParser;

namespace {

constexpr const char* kReward = "REWARD HOLDER/AnimationHolderGlavni";
constexpr const char* kUnlock = "UNLOCK HOLDER/AnimationHolderGlavni";

// Switches the picture only; the object stays active and can still be found later. A missing
// parent, child or renderer is passed over.
void SetRenderer(engine::GameObject* parent, const char* child, bool on) {
  if (!parent) return;
  if (engine::Transform* t = parent->transform()->Find(child))
    if (auto* renderer = t->gameObject()->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(on);
}

void SetText(engine::GameObject* obj, const std::string& text) {
  if (obj)
    if (auto* label = obj->GetComponent<engine::TextMesh>()) label->text = text;
}

// Puts back together what Split took apart. Empty parts keep their separators, so positions hold:
// {"0", "", "1"} with "#" gives "0##1".
std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

}  // namespace

void KameraMovement::Awake() {
  // The state is static and outlives the scene, so a popup left open on the last map would
  // otherwise block dragging on this one.
  makniPopup = 0;
  for (int& price : televizorCenePoSvetovima) price = 1000;
  std::string watched =
      PlayerPrefs::GetString(frame::PlayerPrefsKeys::GetWatchVideoWorldKey(StagesParser::currSetIndex + 1));
  for (const std::string& number : Strings::Split(watched, '#')) {
    // By the usual meaning of ends-with, an empty piece matches any name, so without this skip a
    // blank list could hide all the TVs.
    if (number.empty()) continue;
    for (auto& tv : Televizori)
      if (engine::GameObject* obj = tv.Get(); obj && Strings::EndsWith(obj->name(), number)) obj->SetActive(false);
  }
  // A 2 lasts until the next map visit, where it becomes 1 and is saved together with the tutorial
  // step, in the same "step#shop" layout that FinishShopTutorial writes.
  if (StagesParser::otvaraoShopNekad == 2) {
    StagesParser::otvaraoShopNekad = 1;
    PlayerPrefs::SetString("OdgledaoTutorial", std::to_string(StagesParser::odgledaoTutorial) + "#" +
                                                   std::to_string(StagesParser::otvaraoShopNekad));
    PlayerPrefs::Save();
  }
  runner::menus::StartMenuMusic();
}

void KameraMovement::RecordWatchedTv(int world, int tv) {
  std::string key = frame::PlayerPrefsKeys::GetWatchVideoWorldKey(world + 1);
  std::string number = std::to_string(tv);
  // The first number stands alone and later ones are appended: "2", then "2#5". A number already
  // listed returns before the save, so watching again does not lengthen the list.
  if (!PlayerPrefs::HasKey(key)) {
    PlayerPrefs::SetString(key, number);
  } else {
    std::string list = PlayerPrefs::GetString(key);
    for (const std::string& watched : Strings::Split(list, '#'))
      if (watched == number) return;
    PlayerPrefs::SetString(key, list + "#" + number);
  }
  PlayerPrefs::Save();
}

// "0" means open with the chest still waiting. InitGates and OfferBonus read a flag below 0 as
// closed and one above 0 as taken.
std::string KameraMovement::BuyBonusFlags(const std::string& flags, int world, int gate, int totalSets) {
  return SetBonusFlag(flags, world, gate, totalSets, "0");
}

std::string KameraMovement::SetBonusFlag(const std::string& flags, int world, int gate, int totalSets,
                                         const char* flag) {
  // Worlds are parted by '_' and counted from 0, gates by '#' and counted from 1. For
  // "-1#-1_-1#0", world 0, gate 2 and flag "0" the result is "-1#0_-1#0".
  auto groups = Strings::Split(flags, '_');
  // A world or gate out of range gives an empty text, which UnlockBonus and ChestReturn check
  // before they overwrite the saved flags.
  if (world < 0 || world >= static_cast<int>(groups.size())) return "";
  auto group = Strings::Split(groups[world], '#');
  if (gate < 1 || gate > static_cast<int>(group.size())) return "";
  group[gate - 1] = flag;
  groups[world] = Join(group, "#");
  // Groups beyond the number of worlds are cut: with totalSets at 2, a third group is dropped by
  // this write.
  if (totalSets > 0 && totalSets < static_cast<int>(groups.size())) groups.resize(totalSets);
  return Join(groups, "_");
}

void KameraMovement::UnlockBonus() {
  ClosePopup(kUnlock);
  // Cleared before the checks, so that every early return below leaves the map free to drag and
  // tap.
  makniPopup = 0;
  // The gate's name carries its data: "x_2_8_1500" is gate 2, after level 8, for 1500 bananas. The
  // first part is not read.
  auto parts = Strings::Split(StagesParser::bonusName, '_');
  int gate = 0, after = 0, price = 0;
  if (parts.size() < 4 || !Strings::TryParseInt(parts[1], gate) || !Strings::TryParseInt(parts[2], after) ||
      !Strings::TryParseInt(parts[3], price)) {
    engine::Log::Error("[KameraMovement] 奖励关卡名称无效: " + StagesParser::bonusName);
    return;
  }
  StagesParser::bonusID = gate;
  int destination = GetMapLevelIndex(after);
  // With after at 8, the purchase goes on only once zadnjiOtkljucanNivo_proveraZaBonus is 9 or
  // more.
  if (after >= zadnjiOtkljucanNivo_proveraZaBonus) return;  // the level after the gate is still shut
  if (StagesParser::currentBananas < price) {
    if (engine::GameObject* bananas = Gui("INTERFACE HOLDER/_TopLeft/BananaHolder/Bananas"))
      if (auto* animation = bananas->GetComponent<engine::Animation>()) animation->Play();
    return;
  }
  // Built before anything is paid, so flags that can't be used end the purchase with the bananas
  // untouched.
  std::string flags = BuyBonusFlags(StagesParser::bonusLevels, StagesParser::currSetIndex, gate, StagesParser::totalSets);
  if (flags.empty()) {
    engine::Log::Error("[KameraMovement] 奖励关卡标记无效: " + StagesParser::bonusLevels);
    return;
  }
  if (PlaySounds::soundOn) PlaySounds::Play_Button_GoBack();
  kretanjeDoKovcega = true;
  StagesParser::currentBananas -= price;
  SetText(Gui("INTERFACE HOLDER/_TopLeft/BananaHolder/Bananas"), std::to_string(StagesParser::currentBananas));
  {
    // The gate and its price are one commit; the price was once kept in memory only.
    engine::KeyValueStore::Batch oneCommit(PlayerPrefs::Store());
    PlayerPrefs::SetInt(frame::PlayerPrefsKeys::TOTAL_BANANAS, StagesParser::currentBananas);
    PlayerPrefs::SetString("BonusLevel", flags);
    PlayerPrefs::Save();
  }
  StagesParser::bonusLevels = flags;
  StopRoutine("KretanjeMajmunceta");
  trenutniKovceg = pronadjiKovceg(StagesParser::bonusName);
  // A squared length under 1e-10 stands for no remembered position, the zero that LeaveForWorlds
  // writes.
  if (StagesParser::pozicijaMajmuncetaNaMapi.sqrMagnitude() < 1e-10f) kovcegNaPocetku = trenutniKovceg;
  SetRenderer(trenutniKovceg.Get(), "GateClosed", false);
  SetRenderer(trenutniKovceg.Get(), "GateOpen", true);
  // A level without a waypoint gives -1; the walk then aims at the monkey's current waypoint
  // index.
  StartWalk(destination < 0 ? monkeyCurrentLevelIndex : destination, walkLevel);
}

void KameraMovement::OfferBonus(const std::string& gateName) {
  if (makniPopup != 0 || majmunceSeMrda || !pronadjiKovceg(gateName)) return;
  auto parts = Strings::Split(gateName, '_');
  int gate = 0, after = 0, price = 0;
  if (parts.size() < 4 || !Strings::TryParseInt(parts[1], gate) ||
      !Strings::TryParseInt(parts[2], after) || !Strings::TryParseInt(parts[3], price))
    return;
  auto groups = Strings::Split(StagesParser::bonusLevels, '_');
  const int w = StagesParser::currSetIndex;
  auto flags = w >= 0 && w < static_cast<int>(groups.size()) ? Strings::Split(groups[w], '#')
                                                             : std::vector<std::string>{};
  // Stays -1, meaning closed, when the saved text has no group for this world or no entry for this
  // gate, so such a gate is offered for sale.
  int flag = -1;
  if (gate >= 1 && gate <= static_cast<int>(flags.size())) Strings::TryParseInt(flags[gate - 1], flag);
  if (flag > 0) return;  // its chest was taken
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
  // UnlockBonus takes no arguments and reads the gate and its price back from bonusName, so the
  // name must be stored before the popup opens.
  StagesParser::bonusName = gateName;
  StagesParser::bonusID = gate;
  if (flag < 0) {
    SetText(Gui(std::string(kUnlock) + "/AnimationHolder/UNLOCK Popup/Price"), "x " + std::to_string(price));
    OpenPopup(kUnlock);
    // State 2 stops the drag and makes the back key close this popup.
    makniPopup = 2;
    return;
  }
  // Bought before and left: the monkey goes back up to the chest.
  kretanjeDoKovcega = true;
  trenutniKovceg = pronadjiKovceg(gateName);
  if (StagesParser::pozicijaMajmuncetaNaMapi.sqrMagnitude() < 1e-10f) kovcegNaPocetku = trenutniKovceg;
  const int destination = GetMapLevelIndex(after);
  StartWalk(destination < 0 ? monkeyCurrentLevelIndex : destination, walkLevel);
}

// References whose object is gone are skipped and the first exact match wins. OfferBonus uses the
// null result to turn down names that are not gates.
engine::GameObject* KameraMovement::pronadjiKovceg(const std::string& name) const {
  for (const auto& gate : BonusNivoi)
    if (engine::GameObject* obj = gate.Get(); obj && obj->name() == name) return obj;
  return nullptr;
}

void KameraMovement::InitGates() {
  auto groups = Strings::Split(StagesParser::bonusLevels, '_');
  int w = StagesParser::currSetIndex;
  auto flags = w >= 0 && w < static_cast<int>(groups.size()) ? Strings::Split(groups[w], '#')
                                                             : std::vector<std::string>{};
  // Gate i takes flag i, while SetBonusFlag writes at gate - 1, so BonusNivoi must follow the
  // order of the gate numbers in the names. A gate or flag without a partner is left alone.
  for (std::size_t i = 0; i < BonusNivoi.size() && i < flags.size(); ++i) {
    engine::GameObject* gate = BonusNivoi[i].Get();
    int flag = -1;
    if (!gate || !Strings::TryParseInt(flags[i], flag) || flag < 0) continue;
    SetRenderer(gate, "GateClosed", false);
    SetRenderer(gate, "GateOpen", true);
    // A bought gate whose chest still waits keeps its collider, so that a tap can reach
    // OfferBonus.
    if (flag == 0) continue;
    // The chest was taken already.
    if (engine::Transform* chest = gate->transform()->Find("Kovceg Zatvoren")) {
      SetRenderer(chest->gameObject(), "Kovceg Otvoren", true);
      SetRenderer(chest->gameObject(), "Kovceg Zatvoren", false);
      if (auto* animator = chest->gameObject()->GetComponent<engine::Animator>()) animator->Play("Kovceg  Otvoren Idle");
    }
    if (auto* collider = gate->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  }
}

void KameraMovement::ChestReturn() {
  engine::GameObject* monkey = engine::GameObject::Find("HolderMajmun");
  monkey->transform()->SetPosition(StagesParser::pozicijaMajmuncetaNaMapi);
  trenutniKovceg = kovcegNaPocetku = pronadjiKovceg(StagesParser::bonusName);
  auto parts = Strings::Split(StagesParser::bonusName, '_');
  int after = 0;
  // The waypoint index has to match the restored position, since later walks fall back on it. A
  // level without a waypoint gives -1, which is raised to 0.
  if (parts.size() >= 3 && Strings::TryParseInt(parts[2], after)) monkeyCurrentLevelIndex = std::max(0, GetMapLevelIndex(after));
  if (engine::Camera* camera = engine::Camera::main()) {
    engine::Vector3 at = monkey->transform()->position();
    camera->transform()->SetPosition(Clamp({at.x, at.y, camera->transform()->position().z}));
  }
  // A mark used once: this visit puts the monkey and camera back but leaves the chest shut and its
  // flag unchanged. A flag still at 0 lets OfferBonus send the monkey there again.
  if (StagesParser::dodatnaProveraIzasaoIzBonusa) {
    StagesParser::dodatnaProveraIzasaoIzBonusa = false;
    return;
  }
  engine::GameObject* gate = kovcegNaPocetku.Get();
  if (!gate) return;
  if (engine::Transform* chest = gate->transform()->Find("Kovceg Zatvoren"))
    if (auto* animator = chest->gameObject()->GetComponent<engine::Animator>()) animator->Play("Kovceg Otvaranje");
  if (PlaySounds::soundOn) PlaySounds::Play_Otvaranje_Kovcega();
  if (auto* collider = gate->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  if (engine::GameObject* blocker = Gui(std::string(kReward) + "/PomocniColliderKodOtvaranjaKovcega"))
    blocker->transform()->SetLocalScale({200, 130, 1});
  // The chest pays once: from now on its gate shows it taken.
  std::string flags = SetBonusFlag(StagesParser::bonusLevels, StagesParser::currSetIndex,
                                   StagesParser::bonusID, StagesParser::totalSets, "1");
  // Saved before the reward popup is due, so leaving the map during the wait does not make the
  // same chest available again.
  if (!flags.empty()) {
    StagesParser::bonusLevels = flags;
    PlayerPrefs::SetString("BonusLevel", flags);
    PlayerPrefs::Save();
  }
  PodesiReward();
}

void KameraMovement::PodesiReward() {
  // Choose settles the types and amounts that the rest only displays; a type of 0 marks an unused
  // slot, which is hidden.
  reward.Choose(StagesParser::currSetIndex, StagesParser::bonusID);
  const std::string slots = std::string(kReward) + "/AnimationHolder/RewardCollectPopup/Reward";
  const int types[] = {reward.reward1Type, reward.reward2Type, reward.reward3Type};
  const int amounts[] = {reward.kolicinaReward1, reward.kolicinaReward2, reward.kolicinaReward3};
  int used = (types[0] > 0) + (types[1] > 0) + (types[2] > 0);
  for (int k = 0; k < 3; ++k) {
    engine::GameObject* slot = Gui(slots + std::to_string(k + 1));
    if (!slot) continue;
    slot->SetActive(types[k] > 0);
    if (types[k] == 0) continue;
    // Each slot shows the icon of what it grants.
    if (engine::GameObject* icon = Gui(ChestReward::IconOf(types[k])))
      if (auto* from = icon->GetComponent<engine::SpriteRenderer>())
        if (auto* to = slot->GetComponent<engine::SpriteRenderer>()) to->sprite = from->sprite;
    if (engine::Transform* count = slot->transform()->Find("Count")) SetText(count->gameObject(), std::to_string(amounts[k]));
    // With types {1, 2, 0} used is 2, so slot 1 goes to -0.75 and slot 2 to 0.75. With one or
    // three rewards the slots keep their positions.
    if (used == 2) slot->transform()->SetLocalPosition({k == 0 ? -0.75f : 0.75f, 0.55f, -0.5f});
  }
  Invoke("PozoviRewardPopup", 4.15);
}

// In state 7 the back key collects the reward. The state changes here and not in PodesiReward, so
// it keeps its earlier value during the delay.
void KameraMovement::PozoviRewardPopup() {
  OpenPopup(kReward);
  makniPopup = 7;
}

void KameraMovement::DodeliNagrade() {
  // Comes first so that the labels below read the counters as they stand after the grant.
  reward.Grant();
  SetText(engine::GameObject::Find("Double Coins Number/Number"), std::to_string(StagesParser::powerup_doublecoins));
  SetText(engine::GameObject::Find("Magnet Number/Number"), std::to_string(StagesParser::powerup_magnets));
  SetText(engine::GameObject::Find("Shield Number/Number"), std::to_string(StagesParser::powerup_shields));
}

engine::Routine KameraMovement::PokaziMuCustomize() {
  engine::GameObject* tutorial = engine::Templates::Instantiate("Tutorial Shop");
  if (!tutorial) co_return;
  tutorial->transform()->SetPosition({-33.2f, -95, -60});
  // Kept in a member so that FinishShopTutorial can hide the pointer, and so that the checks after
  // the waits notice when it is gone.
  TutorialShop = tutorial;
  co_await engine::WaitForSeconds{1.2};
  while (engine::Camera* camera = engine::Camera::main()) {
    engine::Vector3 p = camera->transform()->position();
    if (p.y > -18.45f) break;
    // Rises by 0.055 a frame. The cap of -18.4 lies above the stop line of -18.45, so the loop can
    // end: from -20 it takes 29 steps. A camera already above the line is not moved.
    camera->transform()->SetPosition({p.x, std::min(-18.4f, p.y + 0.055f), p.z});
    co_await engine::NextFrame{};
  }
  if (!TutorialShop || tutorial->transform()->childCount() == 0) co_return;
  engine::GameObject* first = tutorial->transform()->GetChild(0)->gameObject();
  if (auto* animation = first->GetComponent<engine::Animation>()) animation->Play();
  co_await engine::WaitForSeconds{0.5};
  if (!TutorialShop) co_return;
  if (engine::Transform* arrow = first->transform()->Find("RedArrowHolder/RedArrow")) {
    if (auto* renderer = arrow->gameObject()->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(true);
    if (auto* animation = arrow->gameObject()->GetComponent<engine::Animation>()) animation->Play();
  }
  // With the collider off, the raycast of a tap no longer stops at this object and can reach what
  // lies under it.
  if (auto* collider = first->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

void KameraMovement::FinishShopTutorial() {
  if (engine::GameObject* tutorial = TutorialShop.Get()) tutorial->SetActive(false);
  shop::SwipeControlCustomizationHats::allowInput = true;
  StagesParser::odgledaoTutorial = 3;
  StagesParser::otvaraoShopNekad = 1;
  // Spells out the two fields set just above, step 3 and shop mark 1, so the text has to change
  // along with them.
  PlayerPrefs::SetString("OdgledaoTutorial", "3#1");
  PlayerPrefs::Save();
  // State 5 belongs to the shop, so the back key now closes it.
  makniPopup = 5;
}

}  // namespace game::maps
