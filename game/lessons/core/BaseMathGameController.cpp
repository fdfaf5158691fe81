/*
 * Gives the lesson mini-games their common base: level state, progress, lesson sounds and button
 * styles. Initialize stores the parent and the level, StartLevel then reads progress and sounds
 * from the manager's current lesson, and CreateProgressBar needs those values, so it comes after
 * StartLevel. Styles are built in layers, from the defaults through the lesson to the level, and
 * colours given as text are parsed on the way.
 */
#include "game/lessons/core/BaseMathGameController.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/lessons/core/LessonCounts.h"
#include "game/lessons/core/LessonParamUtils.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/MathGameManager.h"
#include "game/lessons/core/ResourcePathGuard.h"
#include "game/lessons/ui/ProgressBar.h"
#include "game/lessons/ui/RuntimeUIFactory.h"
#include "game/lessons/ui/UILayout.h"

namespace MathGame::Core {
namespace {

using Style = BaseMathGameController::ButtonStyleConfig;
// Stands for a number that is not configured. Comparisons with NaN are false, so the v > 0 tests
// pass over it without a check of their own.
constexpr float kAbsent = std::numeric_limits<float>::quiet_NaN();

// Starts from a copy of the fallback and replaces only what the configuration gives in usable
// form; a colour that does not parse or a size of zero or less keeps the fallback's value. The two
// getters let levels and lessons share this code.
template <class GetString, class GetNumber>
Style ApplyOverrides(const Style* fallback, const std::string& prefix, GetString text,
                     GetNumber number) {
  Style s = fallback ? *fallback : Style::Default();
  if (std::string v = text(prefix + "Sprite"); !v.empty()) s.SpritePath = v;
  engine::Color c;
  if (std::string v = text(prefix + "Color");
      !v.empty() && BaseMathGameController::TryParseColor(v, c))
    s.BackgroundColor = c;
  if (std::string v = text(prefix + "TextColor");
      !v.empty() && BaseMathGameController::TryParseColor(v, c))
    s.TextColor = c;
  // One dimension is enough to mark the size as custom; the other then keeps the fallback's value.
  if (float v = number(prefix + "Width"); v > 0) s.Width = v, s.HasCustomSize = true;
  if (float v = number(prefix + "Height"); v > 0) s.Height = v, s.HasCustomSize = true;
  if (float v = number(prefix + "TextSize"); v > 0)
    s.TextFixedSize = LessonCounts::RoundHalfEven(v);
  if (float v = number(prefix + "TextMinSize"); v > 0)
    s.TextMinSize = LessonCounts::RoundHalfEven(v);
  if (float v = number(prefix + "TextMaxSize"); v > 0)
    s.TextMaxSize = LessonCounts::RoundHalfEven(v);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes RRGGBB or RRGGBBAA without the #. The colour is written only after every digit has been
// read, so a failure leaves it untouched.
bool ParseHexColor(std::string_view hex, engine::Color& color) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  // The last entry is the alpha, opaque unless a fourth pair replaces it.
  float parts[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  color = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

// Accepts both scales: a value above 1 is read as 0 to 255, so 128 gives about 0.5, while 1 itself
// already means full.
float Channel(float v) { return std::clamp(v > 1 ? v / 255.0f : v, 0.0f, 1.0f); }

}  // namespace

const Style& Style::Default() {
  static const Style instance;
  return instance;
}

Style Style::BuildFromLevel(const LevelConfig* cfg, const std::string& prefix,
                            const Style* fallback) {
  if (!cfg) return fallback ? *fallback : Default();
  return ApplyOverrides(
      fallback, prefix,
      [cfg](const std::string& k) { return LevelParamUtils::GetString(cfg, k, ""); },
      [cfg](const std::string& k) { return LevelParamUtils::GetNumber(cfg, k, kAbsent); });
}

Style Style::BuildFromLesson(const LessonConfig* lesson, const std::string& prefix,
                             const Style* fallback) {
  if (!lesson) return fallback ? *fallback : Default();
  return ApplyOverrides(
      fallback, prefix,
      [lesson](const std::string& k) { return LessonParamUtils::GetString(lesson, k, ""); },
      [lesson](const std::string& k) { return LessonParamUtils::GetNumber(lesson, k, kAbsent); });
}

void BaseMathGameController::Initialize(engine::Transform* parent, const LevelConfig* levelConfig) {
  root = parent;
  // Keeps a copy, so the controller does not depend on the caller's level living on.
  config = levelConfig ? std::optional<LevelConfig>(*levelConfig) : std::nullopt;
  completed = false;
}

void BaseMathGameController::StartLevel() {
  InitProgressState();
  TryGetLessonAudioConfig();
}

void BaseMathGameController::Dispose() {
  // The parent may already have been destroyed, for example with its scene; then there is nothing
  // left to clear.
  engine::Transform* r = root.Get();
  if (!r) return;
  // Runs from the last child to the first, so that removing one does not shift the indices still
  // to come. The parent itself stays.
  for (int i = r->childCount() - 1; i >= 0; --i) engine::Destroy(r->GetChild(i)->gameObject());
}

MathGameManager* BaseMathGameController::FindManager() {
  return engine::FindObjectOfType<MathGameManager>(false);
}

const LessonConfig* BaseMathGameController::GetCurrentLesson() const {
  MathGameManager* manager = FindManager();
  return manager ? manager->CurrentLesson() : nullptr;
}

void BaseMathGameController::InitProgressState() {
  MathGameManager* manager = FindManager();
  const LessonConfig* lesson = manager ? manager->CurrentLesson() : nullptr;
  if (lesson && !lesson->levels.empty()) {
    progressTotal = static_cast<int>(lesson->levels.size());
    // The index counts from zero and so equals the number of levels finished: on the third of five
    // levels it is 2.
    progressDone = manager->CurrentLevelIndex();
    // A lesson with a single level shows no progress.
    progressEnabled = progressTotal > 1;
    return;
  }
  // Without a manager, a lesson or levels the fields still get valid values, so a controller can
  // run on its own.
  progressEnabled = false;
  progressTotal = 1;
  progressDone = 0;
}

void BaseMathGameController::TryGetLessonAudioConfig() {
  const LessonConfig* lesson = GetCurrentLesson();
  if (!lesson) return;
  // Only paths that the lesson names replace the controller's own sounds.
  if (!lesson->successAudio.empty()) sfxSuccess = lesson->successAudio;
  if (!lesson->failAudio.empty()) sfxFail = lesson->failAudio;
}

void BaseMathGameController::CreateProgressBar(engine::Transform* panel) {
  if (!progressEnabled || progressTotal <= 0) return;
  progressBar = UI::RuntimeUIFactory::CreateProgressBar(panel, progressTotal, progressDone);
}

void BaseMathGameController::UpdateProgressDisplay(int progressDoneIncrease) {
  auto* bar = progressBar.Get();
  if (!progressEnabled || !bar) return;
  // The increase is only displayed, not added to progressDone, so repeated calls do not add up.
  // The cap keeps the last level from going past the total.
  bar->Configure(progressTotal, std::min(progressDone + progressDoneIncrease, progressTotal));
}

// For a prefix other than "button" the finished "button" style is the fallback, so a level's
// general setting holds unless the lesson or level sets the same value under the special prefix.
Style BaseMathGameController::GetButtonStyleConfig(std::string prefix) {
  if (prefix.empty()) prefix = "button";
  const bool isDefault = prefix == "button";
  if (isDefault && cachedDefaultButtonStyle) return *cachedDefaultButtonStyle;
  // The recursion goes one step deep, since "button" itself starts from the defaults.
  const Style fallback = isDefault ? Style::Default() : GetButtonStyleConfig("button");
  Style fromLesson = Style::BuildFromLesson(GetCurrentLesson(), prefix, &fallback);
  Style result = Style::BuildFromLevel(Level(), prefix, &fromLesson);
  // Only the general style is kept. It is built at the first call, so the level and the lesson
  // must be in place by then.
  if (isDefault) cachedDefaultButtonStyle = result;
  return result;
}

void BaseMathGameController::ApplyButtonStyle(engine::ui::Button* button, const Style* style) {
  if (!button || !style) return;
  if (style->HasCustomSize)
    if (auto* rt = engine::ui::RectOf(button->gameObject()))
      rt->SetSizeDelta({style->Width, style->Height});
  bool framed = false;
  if (auto* image = button->GetComponent<engine::ui::Image>()) {
    // Without a loadable picture the button keeps its present sprite and the label its place; the
    // background colour applies either way.
    if (auto sprite = ResourcePathGuard::LoadSprite(style->SpritePath, "BaseMathGameController")) {
      framed = true;
      image->SetSprite(sprite);
      image->SetType(engine::ui::Image::Type::Sliced);
    }
    if (style->BackgroundColor) image->SetColor(*style->BackgroundColor);
  }
  auto* label = button->GetComponentInChildren<engine::ui::Text>(true);
  if (!label) return;
  // A button picture draws a frame near its edges: the text keeps clear of it.
  if (framed) UI::UILayout::Stretch(label->gameObject(), kFramePadding);
  if (style->TextColor) label->SetColor(*style->TextColor);
  // A fixed size wins over the best-fit range, which is then not looked at.
  if (style->TextFixedSize && *style->TextFixedSize > 0) {
    label->SetResizeTextForBestFit(false);
    label->SetFontSize(*style->TextFixedSize);
    return;
  }
  if (style->TextMinSize && style->TextMaxSize) {
    label->SetResizeTextForBestFit(true);
    const int min = std::max(*style->TextMinSize, 1);
    label->SetResizeTextMinSize(min);
    // Keeps the range valid: a minimum and maximum of 20 become 20 and 21.
    label->SetResizeTextMaxSize(std::max(*style->TextMaxSize, min + 1));
  }
}

// Reads "#RRGGBB", "#RRGGBBAA", or three or four numbers split by commas or semicolons:
// "255,128,0" gives full red, about half green, no blue and an opaque alpha.
bool BaseMathGameController::TryParseColor(const std::string& raw, engine::Color& color) {
  // Cleared first, so after a failure the caller holds transparent black and not its earlier
  // colour; ApplyOverrides therefore parses into a spare variable.
  color = {0, 0, 0, 0};
  if (raw.empty()) return false;
  const std::string text = engine::Strings::Trim(raw);
  if (!text.empty() && text[0] == '#')
    return ParseHexColor(std::string_view(text).substr(1), color);
  std::vector<std::string> pieces = SplitAny(text, ",;");
  if (pieces.size() != 3 && pieces.size() != 4) return false;
  float rgb[3];
  for (int i = 0; i < 3; ++i)
    if (!engine::Strings::TryParseFloat(pieces[i], rgb[i])) return false;
  float alpha = 1;
  if (pieces.size() == 4 && !engine::Strings::TryParseFloat(pieces[3], alpha)) alpha = 0;
  color = {Channel(rgb[0]), Channel(rgb[1]), Channel(rgb[2]), Channel(alpha)};
  return true;
}

}  // namespace MathGame::Core
