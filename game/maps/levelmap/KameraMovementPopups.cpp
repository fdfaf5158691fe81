// The island map's popups: the open/close convention, the interface texts,
// the mission popup's clearing and the friends' scores panel.
#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/maps/levelmap/KameraMovement.h"

namespace game::maps {

using frame::LanguageManager;

namespace {

// OpenPopup adds this and spustiPopup takes it off again. Both moves are relative, so a holder
// opened twice and closed once stays 35 above its place.
constexpr float kPopupRise = 35.0f;
constexpr const char* kFriends = "MISSION HOLDER/AnimationHolderGlavni/AnimationHolder/Friends FB level WIN";
constexpr const char* kMissionBody =
    "MISSION HOLDER/AnimationHolderGlavni/AnimationHolder/Popup za Mission HOLDER/Popup za Mission";

void Raise(engine::GameObject* holder, float dy) {
  engine::Vector3 p = holder->transform()->localPosition();
  holder->transform()->SetLocalPosition({p.x, p.y + dy, p.z});
}

void PlayState(engine::GameObject* holder, const char* state) {
  if (auto* animator = holder->GetComponent<engine::Animator>())
    if (animator->HasState(state)) animator->Play(state);
}

// A missing object or label is passed over, so callers can hand in lookups unchecked. The outline
// is refreshed after the text is set, so that it follows the new text.
void SetLabel(engine::GameObject* obj, const std::string& text) {
  if (!obj) return;
  auto* label = obj->GetComponent<engine::TextMesh>();
  if (!label) return;
  label->text = text;
  if (auto* effects = obj->GetComponent<frame::TextMeshEffects>()) effects->RefreshTextOutline(true, true, true);
}

// A null parent gives null, so lookups can be chained: in getFriendsScoresOnLevel a missing panel
// turns each later lookup into null without a check in between.
engine::GameObject* Child(engine::GameObject* parent, const std::string& path) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

}  // namespace

// Invoke is given methods by name, so a string passed to it, such as "spustiPopup" in ClosePopup,
// has to match an entry here.
void KameraMovement::DeclareMethods(engine::MethodTable& t) {
  t.Add("PozoviRewardPopup", &KameraMovement::PozoviRewardPopup);
  t.Add("spustiPopup", &KameraMovement::spustiPopup);
}

engine::GameObject* KameraMovement::Gui(const std::string& path) {
  return Child(engine::GameObject::Find("_GUI"), path);
}

// Moves and animates the holder but leaves makniPopup to the caller. OfferBonus sets it to 2 right
// after this call; at 0 the map would still drag behind the popup.
void KameraMovement::OpenPopup(const std::string& guiPath) {
  engine::GameObject* holder = Gui(guiPath);
  if (!holder) return;
  Raise(holder, kPopupRise);
  PlayState(holder, "OpenPopup");
}

void KameraMovement::ClosePopup(const std::string& guiPath) {
  engine::GameObject* holder = Gui(guiPath);
  if (!holder) return;
  PlayState(holder, "ClosePopup");
  // A popup closing while another waits to go down lowers that one now.
  if (popupZaSpustanje && popupZaSpustanje.Get() != holder) spustiPopup();
  // One slot names the holder due to go down, which is why an earlier one is lowered before it is
  // replaced. Closing the same holder again leaves the slot as it is. The half second gives the
  // closing animation time to be seen; makniPopup is not touched here either.
  popupZaSpustanje = holder;
  Invoke("spustiPopup", 0.5);
}

void KameraMovement::spustiPopup() {
  if (engine::GameObject* holder = popupZaSpustanje.Get()) Raise(holder, -kPopupRise);
  // Emptying the slot makes a further call do nothing; otherwise the holder would sink by another
  // 35.
  popupZaSpustanje = nullptr;
}

void KameraMovement::changeLanguage() {
  auto byName = [](const std::string& name, const std::string& text) {
    SetLabel(engine::GameObject::Find(name), text);
  };
  byName("Level No", LanguageManager::Level);
  byName("MissionText", LanguageManager::Mission);
  for (int r = 1; r <= 5; ++r)
    SetLabel(Gui(std::string(kFriends) + "/Friends Level Win " + std::to_string(r) + " HOLDER/FB/Fb Invite " +
                 std::to_string(r)),
             LanguageManager::Invite);
  // The rows point at the language strings, which are read when the loop runs, so each call shows
  // their present values. A name that is not in the scene is skipped by SetLabel.
  const std::pair<const char*, const std::string*> rows[] = {
      {"RewardText", &LanguageManager::Reward},
      {"Button_CollectReward/Text", &LanguageManager::Collect},
      {"Bonus Level", &LanguageManager::BonusLevel},
      {"Unlock", &LanguageManager::Unlock},
      {"Button_UnlockBonusYES/Text", &LanguageManager::Yes},
      {"Button_WatchVideoYES/Text", &LanguageManager::Yes},
      {"Button_UnlockBonusNO/Text", &LanguageManager::No},
      {"Button_WatchVideoNO/Text", &LanguageManager::No},
      {"Free Coins", &LanguageManager::FreeCoins},
      {"ButtonFreeCoins/Text", &LanguageManager::FreeCoins},
      {"ShopFCWatchVideo/Text/Watch Video", &LanguageManager::WatchVideo},
      {"ButtonCustomize/Text", &LanguageManager::Customize},
      {"ButtonPowerUps/Text", &LanguageManager::PowerUps},
      {"ButtonShop/Text", &LanguageManager::Shop},
      {"Shop Banana/Text/Banana", &LanguageManager::Banana},
      {"ButtonBuy", &LanguageManager::Buy},
      {"Shop POWERUP Double Coins/Text/ime", &LanguageManager::DoubleCoins},
      {"Shop POWERUP Magnet/Text/ime", &LanguageManager::CoinsMagnet},
      {"Shop POWERUP Shield/Text/ime", &LanguageManager::Shield}};
  for (auto [name, text] : rows) byName(name, *text);
  const std::string video = "WATCH VIDEO HOLDER/AnimationHolderGlavni/AnimationHolder/WATCH VIDEO Popup/";
  SetLabel(Gui(video + "WatchVideoText"), LanguageManager::WatchVideo);
  SetLabel(Gui(video + "NotAvailableText"), LanguageManager::NoVideo);
}

// Only the renderers of the icons are switched off and the objects stay active, so whoever fills
// the popup next has to enable the renderers it needs.
void KameraMovement::ocistiMisije() {
  engine::GameObject* body = Gui(kMissionBody);
  for (int k = 1; k <= 3; ++k) {
    if (engine::GameObject* icon = Child(body, "Mission Icons/Mission " + std::to_string(k)))
      for (int c = 0; c < icon->transform()->childCount(); ++c)
        if (auto* renderer = icon->transform()->GetChild(c)->gameObject()->GetComponent<engine::SpriteRenderer>())
          renderer->SetEnabled(false);
    SetLabel(Child(body, "Text/Mission " + std::to_string(k)), "");
  }
}

// The level is not used: friendsScores must already hold that level's scores. The list is sorted
// in place and used up by the call.
void KameraMovement::getFriendsScoresOnLevel(int) {
  popunioSlike = true;
  std::vector<scoreAndIndex>& list = friendsScores;
  // Best first; an equal score keeps its place.
  std::stable_sort(list.begin(), list.end(),
                   [](const scoreAndIndex& a, const scoreAndIndex& b) { return a.score > b.score; });
  engine::GameObject* panel = Gui(kFriends);
  auto sprite = [&](const char* name) -> std::shared_ptr<engine::Sprite> {
    engine::GameObject* ref = Child(panel, name);
    auto* renderer = ref ? ref->GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite : nullptr;
  };
  for (int r = 1; r <= 5; ++r) {
    std::string slot = "Friends Level Win " + std::to_string(r);
    engine::GameObject* holder = Child(panel, slot + " HOLDER");
    engine::GameObject* win = Child(holder, slot);
    engine::GameObject* invite = Child(holder, "FB");
    int e = r - 1;
    // Scores {0, 40, 90} sort to {90, 40, 0}: rows 1 and 2 show a score, while row 3 has an entry
    // of 0 and shows the invite. Rows 4 and 5 have no entry, so their score picture is hidden and
    // their invite keeps its present state.
    bool shown = e < static_cast<int>(list.size()) && list[e].score > 0;
    if (win) win->SetActive(shown);
    if (invite && e < static_cast<int>(list.size())) invite->SetActive(!shown);
    if (!shown || !win) continue;
    SetLabel(Child(win, "Friends Level Win Picture " + std::to_string(r) + "/Points Number level win fb"),
             std::to_string(list[e].score));
    if (auto* renderer = win->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite("Referenca");
  }
  // The player's own slot shows the best entry; with no entries there is nothing to show.
  if (!list.empty())
    if (engine::GameObject* own = Child(panel, "Friends Level Win 5 HOLDER/Friends Level Win 5")) {
      SetLabel(Child(own, "Friends Level Win Picture 5/Points Number level win fb"), std::to_string(list[0].score));
      SetLabel(Child(own, "Friends Level Win Picture 5/Position Number"), "1");
      if (auto* renderer = own->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite("ReferencaYOU");
    }
  // A second call without a refill finds no entries and so hides all five score pictures.
  list.clear();
}

}  // namespace game::maps
