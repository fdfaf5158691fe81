// The run HUD's mission strip: each active mission takes the next of three
// slots with its icon and a counter from zero, and hands the level builder
// the spawn quota of its special kind.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/runner/missions/MissionKinds.h"
#include "game/runner/missions/MissionManager.h"

namespace game::runner::missions {

using engine::Log;

namespace {

constexpr int kSlots = 3;
constexpr const char* kStripPath = "/_GameManager/Gameplay Scena Interface/_TopMissions";

engine::TextMesh* LabelOf(engine::Transform* t) {
  return t ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
}

frame::TextMeshEffects* EffectsOf(engine::TextMesh* label) {
  return label ? label->gameObject()->GetComponent<frame::TextMeshEffects>() : nullptr;
}

void Refresh(engine::TextMesh* label) {
  if (auto* effects = EffectsOf(label)) effects->RefreshTextOutline(false, true, true);
}

// The counter label of a field, recorded for the kind's progress events.
void SetUpCounter(const MissionKind& k, engine::Transform* field, int target) {
  engine::Transform* inner = field->childCount() > 0 ? field->GetChild(0) : nullptr;
  engine::TextMesh* counter = nullptr;
  if (k.split) {
    if (engine::TextMesh* targetLabel = LabelOf(inner ? inner->Find("Target Number") : nullptr)) {
      targetLabel->text = std::to_string(target);
      Refresh(targetLabel);
    }
    counter = LabelOf(inner ? inner->Find("Current Number") : nullptr);
    if (counter) counter->text = "0";
  } else {
    counter = LabelOf(inner && inner->childCount() > 0 ? inner->GetChild(0) : nullptr);
    if (counter) counter->text = "0/" + std::to_string(target);
  }
  if (!counter) {
    Log::Error(std::string("[MissionManager] the counter field of ") + k.hudIcon +
               " has no counter label");
    return;
  }
  *k.text = counter;
  *k.effects = EffectsOf(counter);
  Refresh(counter);
}

// Slot anchors' places by the number of slots used; other counts leave them.
void LayOut(engine::Transform* strip, int used) {
  static const engine::Vector3 kPlaces[kSlots][kSlots] = {{{7, 0, 0}, {0, 7, 0}, {0, 7, 0}},
                                                          {{4.5f, 0, 0}, {10.5f, 0, 0}, {0, 7, 0}},
                                                          {{1, 0, 0}, {7, 0, 0}, {13, 0, 0}}};
  if (used < 1 || used > kSlots) return;
  for (int s = 1; s <= kSlots; ++s)
    if (engine::Transform* anchor = strip->Find("Mission" + std::to_string(s)))
      anchor->SetLocalPosition(kPlaces[used - 1][s - 1]);
}

}  // namespace

void MissionManager::OdrediIkonice(int level) {
  engine::GameObject* stripObject = engine::GameObject::Find(kStripPath);
  const MissionTemplate* row = Row(level);
  if (!stripObject || !row) {
    Log::Error("[MissionManager] the run HUD has no mission strip " + std::string(kStripPath));
    return;
  }
  engine::Transform* strip = stripObject->transform();
  int s = 1;
  for (const MissionKind& k : MissionKinds()) {
    if (!*k.active) continue;
    const int target = row->*k.target;
    // A fourth mission has no slot: it still counts and forces its spawns.
    if (s <= kSlots) {
      std::string slot = std::to_string(s);
      engine::Transform* icon = strip->Find(std::string("MissionIcons/") + k.hudIcon);
      engine::Transform* field =
          strip->Find((k.split ? "TextFieldSplit Mission" : "TextField Mission") + slot);
      engine::Transform* anchor = strip->Find("Mission" + slot);
      if (icon && field && anchor) {
        icon->gameObject()->SetActive(true);
        icon->SetParent(anchor, false);
        field->SetParent(anchor, false);
        field->SetLocalPosition({0, 0, -0.1f});
        field->gameObject()->SetActive(true);
        SetUpCounter(k, field, target);
      } else {
        Log::Error(std::string("[MissionManager] the mission strip lacks the slot objects of ") +
                   k.hudIcon);
      }
    }
    if (k.quota) *k.quota = *k.quotaLocked = 7.0f / static_cast<float>(target);
    ++s;
  }
  LayOut(strip, std::min(NumberOfQuests, kSlots));
}

}  // namespace game::runner::missions
