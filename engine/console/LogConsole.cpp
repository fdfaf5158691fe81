#include "engine/console/LogConsole.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

void Stretch(GameObject* obj, Vector2 min, Vector2 max) {
  auto* rt = ui::RectOf(obj);
  rt->SetAnchorMin(min);
  rt->SetAnchorMax(max);
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
}

// Cut on a UTF-8 boundary so the panel never shows half a character.
std::string Cut(std::string_view line) {
  if (line.size() <= LogConsole::kMaxLineBytes) return std::string(line);
  std::size_t end = LogConsole::kMaxLineBytes;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  return std::string(line.substr(0, end)) + "…";
}

}  // namespace

LogConsole& LogConsole::Install() {
  if (LogConsole* existing = Find()) return *existing;
  GameObject* manager = GameObject::Create(std::string(kManagerName));
  DontDestroyOnLoad(manager);
  return *manager->AddComponent<LogConsole>();
}

LogConsole* LogConsole::Find() { return FindObjectOfType<LogConsole>(true); }

std::deque<std::string> LogConsole::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

std::string LogConsole::ShownText() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string out;
  for (const auto& line : lines_) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

void LogConsole::Awake() {
  // What was logged before the console came is shown too.
  for (const auto& entry : Log::Recent()) Add(entry.text);
  listener_ = Log::AddListener([this](const LogEntry& entry) { Add(entry.text); });
  BuildPanel();
}

void LogConsole::OnEnable() {
  std::lock_guard<std::mutex> lock(mutex_);
  dirty_ = true;
}

void LogConsole::LateUpdate() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!dirty_) return;
    dirty_ = false;
  }
  Refresh();
}

void LogConsole::OnDestroy() {
  Log::RemoveListener(listener_);
  listener_ = 0;
  if (GameObject* canvas = canvas_.Get()) Destroy(canvas);
}

void LogConsole::Add(std::string_view line) {
  std::string cut = Cut(line);
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back(std::move(cut));
  while (lines_.size() > kCapacity) lines_.pop_front();
  dirty_ = true;
}

void LogConsole::BuildPanel() {
  GameObject* canvasGo = ui::CreateCanvas(std::string(kCanvasName));
  DontDestroyOnLoad(canvasGo);
  canvasGo->GetComponent<ui::Canvas>()->SetSortingOrder(kSortOrder);
  auto* scaler = canvasGo->GetComponent<ui::CanvasScaler>();
  scaler->SetUiScaleMode(ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  canvas_ = canvasGo;

  // The lower part of the screen, so the scene's own controls stay reachable.
  GameObject* panel = ui::CreateUIObject("Panel", canvasGo);
  Stretch(panel, {0.42f, 0.0f}, {1.0f, 0.45f});
  panel->AddComponent<ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.75f});
  panel->AddComponent<ui::RectMask2D>();
  auto* scroll = panel->AddComponent<ui::ScrollRect>();
  scroll->SetHorizontal(false);
  scroll_ = scroll;

  GameObject* content = ui::CreateUIObject("Content", panel);
  auto* rt = ui::RectOf(content);
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0, 1});
  rt->SetOffsetMin({12, 0});
  rt->SetOffsetMax({-12, 0});
  scroll->SetContent(rt);

  auto* text = content->AddComponent<ui::Text>();
  text->SetFontSize(18);
  text->SetColor({0.85f, 1.0f, 0.85f, 1.0f});
  text->SetAlignment(TextAnchor::LowerLeft);
  text->SetSupportRichText(false);  // lines are shown as written
  text->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
  text->SetVerticalOverflow(ui::VerticalWrapMode::Overflow);
  text_ = text;
}

void LogConsole::Refresh() {
  ui::Text* text = text_.Get();
  ui::ScrollRect* scroll = scroll_.Get();
  if (!text || !scroll) return;
  text->SetText(ShownText());
  auto* content = ui::RectOf(text->gameObject());
  float viewHeight = ui::RectOf(scroll->gameObject())->rect().height;
  content->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Vertical,
                                     std::max(viewHeight, text->preferredHeight()));
  // The newest line stays in view.
  scroll->SetVerticalNormalizedPosition(0);
}

}  // namespace engine
