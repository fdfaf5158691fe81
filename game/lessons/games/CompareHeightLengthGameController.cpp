/*
 * Turns a list of whole-number lengths from the level settings into bars and a matching row of
 * answer buttons, then judges the button tapped. StartLevel reads the settings first, because
 * CreateBars needs the parsed units, the sprite and the view shares. CreateBars stores the winning
 * indices while it builds the bars, and OnPick only looks the tapped index up in that list.
 * Indices count from zero throughout; the labels add one.
 */
#include "game/lessons/games/CompareHeightLengthGameController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/ResourcePathGuard.h"
#include "game/lessons/games/CountBoard.h"

namespace MathGame::Games {
namespace {

using Core::LevelParamUtils;
constexpr const char* kOwner = "CompareHeightLength";
constexpr float kTiny = 0.0001f;

// NaN needs its own test because std::clamp hands it back unchanged and it would spread into the
// bar sizes. Other values are pulled into 0..1.
float Share(float v, float fallback) {
  return std::isnan(v) ? fallback : std::clamp(v, 0.0f, 1.0f);
}

std::string Label(int i, bool shortest) {
  return "选第" + std::to_string(i + 1) + (shortest ? "条最短" : "条最长");
}

}  // namespace

std::vector<int> CompareHeightLengthGameController::ParseUnits(const std::string& s) {
  std::vector<int> out;
  std::string entry;
  auto flush = [&] {
    const std::string t = engine::Strings::Trim(entry);
    entry.clear();
    if (t.empty()) return;
    int v = 0;
    const char* end = t.data() + t.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over by hand.
    auto [ptr, ec] = std::from_chars(t.data() + (t[0] == '+' ? 1 : 0), end, v);
    // The whole entry must be a number: "4x" stops early and is dropped, as is a value too large
    // for int, while 99 parses and is clamped to 12.
    if (ec != std::errc() || ptr != end) return;
    out.push_back(std::clamp(v, 1, 12));
  };
  for (char c : s) {
    if (c == ';' || c == ',' || c == '|')
      flush();
    else
      entry += c;
  }
  flush();
  if (out.empty()) out = {3, 5, 2};
  return out;
}

std::vector<int> CompareHeightLengthGameController::RightIndices(const std::vector<int>& lengths,
                                                                 bool shortest) {
  // Lengths past kMaxBars get no bar, so they must not decide the extreme either. With 3, 6, 4 the
  // longest is index 1; with 6, 6, 2 both 0 and 1 are right.
  const int n = std::min<int>(static_cast<int>(lengths.size()), kMaxBars);
  if (n == 0) return {};
  const auto first = lengths.begin(), last = lengths.begin() + n;
  const int best = shortest ? *std::min_element(first, last) : *std::max_element(first, last);
  std::vector<int> right;
  for (int i = 0; i < n; ++i)
    if (lengths[i] == best) right.push_back(i);
  return right;
}

void CompareHeightLengthGameController::StartLevel() {
  BeginLevel();
  ReadParameters();
  CreateBackground(bgSpritePath, kOwner);
  CreateBars(units);
  CreateGuideAndProgressUI();
  PlayGuide(guideAudio);
}

void CompareHeightLengthGameController::ReadParameters() {
  const Core::LevelConfig* level = Level();
  bgSpritePath = LevelParamUtils::GetString(level, "bgSprite", "");
  guideText = LevelParamUtils::GetString(level, "guideText", "请选择最长的一条");
  guideAudio = LevelParamUtils::GetString(level, "guideAudio", "");
  compareTarget = LevelParamUtils::GetString(level, "compareTarget", "longest");
  alignLeft = LevelParamUtils::GetBool(level, "alignLeft", true);
  barSpritePath = LevelParamUtils::GetString(level, "barSprite", "MathGame/Lessons/Compare/rect");
  barSprite = Core::ResourcePathGuard::LoadSprite(barSpritePath, kOwner);
  units = ParseUnits(LevelParamUtils::GetString(level, "units", "3;6;4"));
  unitWidthShare =
      Share(LevelParamUtils::GetNumber(level, "unitViewportWidthPercent", 0.08f), 0.08f);
  barHeightShare = Share(LevelParamUtils::GetNumber(level, "barViewportHPercent", 0.08f), 0.08f);
}

void CompareHeightLengthGameController::CreateBars(const std::vector<int>& lengthUnits) {
  const float W = ViewWidth(), H = CountBoard::ViewHeight();
  const engine::Camera* cam = engine::Camera::main();
  const float cx = cam ? cam->transform()->position().x : 0;
  const float u = W * unitWidthShare, h = H * barHeightShare;
  const bool shortest = compareTarget == "shortest";
  const int n = std::min<int>(static_cast<int>(lengthUnits.size()), kMaxBars);
  rightIndices = RightIndices(lengthUnits, shortest);
  // The sprite's own size is divided out of the scale below, so a bar ends up u * L wide whatever
  // its picture; kTiny keeps the divisor above zero.
  const float sw = barSprite ? std::max(barSprite->size().x, kTiny) : 1;
  const float sh = barSprite ? std::max(barSprite->size().y, kTiny) : 1;
  choices.clear();
  for (int i = 0; i < n; ++i) {
    const float L = static_cast<float>(lengthUnits[i]);
    engine::GameObject* bar =
        engine::GameObject::Create("Bar_" + std::to_string(i + 1), root.Get());
    auto* renderer = bar->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = barSprite;
    renderer->color = {0.95f - 0.12f * i, 0.6f + 0.08f * i, 0.8f - 0.1f * i, 1};
    bar->transform()->SetLocalScale({u * L / sw, h / sh, 1});
    const float shift = alignLeft ? 0 : engine::Random::Range(-0.6f, 0.6f);
    // Adding half the width lines up the left ends of centre-pivoted bars at 42% of the view width
    // left of the camera; a random shift breaks that line when alignLeft is off.
    bar->transform()->SetLocalPosition({cx - 0.42f * W + u * L / 2 + shift, 1.6f - 0.8f * i, 0});
    // Three bars put the buttons at -300, 0 and 300. The max avoids a division by zero for a
    // single bar.
    choices.push_back({Label(i, shortest), 600.0f / std::max(n - 1, 1) * i - 300,
                       [this, i] { OnPick(i); }, barSprite, renderer->color});
  }
  CreateChoicePanel(choices, {760, 140}, "PickLength");
}

void CompareHeightLengthGameController::CreateGuideAndProgressUI() {
  CreateGuidePanel(guideText, "Guide");
}

void CompareHeightLengthGameController::OnPick(int index) {
  if (completed) return;
  Answer(std::find(rightIndices.begin(), rightIndices.end(), index) != rightIndices.end(),
         "[CompareHeightLength] 完成，交由 MathGameManager 弹出 WinLosePopUp");
}

}  // namespace MathGame::Games
