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

std::vector<ui::Text*> LogConsole::LineLabels() const {
  std::vector<ui::Text*> labels;
  for (const Row& row : rows_)
    if (ui::Text* text = row.text.Get()) labels.push_back(text);
  return labels;
}

void LogConsole::Awake() {
  // What was logged before the console came is shown too.
  for (const auto& entry : Log::Recent()) Add(entry.text);
  listener_ = Log::AddListener([this](const LogEntry& entry) { Add(entry.text); });
  BuildPanel();
}

void LogConsole::OnEnable() { placeAll_ = true; }

void LogConsole::LateUpdate() {
  ui::ScrollRect* scroll = scroll_.Get();
  ui::RectTransform* content = content_.Get();
  if (!scroll || !content) return;
  if (TakeNewLines()) {
    // A full console keeps its height while a line of the same height
    // replaces the oldest: the 200 rows under it need not be placed again.
    const float height = std::max(ui::RectOf(scroll->gameObject())->rect().height, contentHeight_);
    if (content->rect().height != height)
      content->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Vertical, height);
    // The newest line stays in view.
    scroll->SetVerticalNormalizedPosition(0);
    placeAll_ = true;
  }
  // Scrolled or resized: other lines come into view.
  const float contentY = content->anchoredPosition().y;
  if (placeAll_ || contentY != lastContentY_) ShowRowsInView();
  lastContentY_ = contentY;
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
  ++added_;
  while (lines_.size() > kCapacity) lines_.pop_front();
}

bool LogConsole::TakeNewLines() {
  std::vector<std::string> fresh;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (added_ == shown_) return false;
    // Of many lines at once only the kept ones need labels.
    const std::size_t count = std::min(added_ - shown_, lines_.size());
    fresh.assign(lines_.end() - static_cast<std::ptrdiff_t>(count), lines_.end());
    shown_ = added_;
  }
  for (std::string& line : fresh) {
    if (rows_.size() == kCapacity) {
      // The oldest line's label takes the new line.
      Row oldest = std::move(rows_.front());
      rows_.pop_front();
      contentHeight_ -= oldest.height;
      rows_.push_back(std::move(oldest));
    } else {
      GameObject* label = ui::CreateUIObject("Line", content_->gameObject());
      auto* rt = ui::RectOf(label);
      rt->SetAnchorMin({0, 1});
      rt->SetAnchorMax({1, 1});
      rt->SetPivot({0, 1});
      auto* text = label->AddComponent<ui::Text>();
      text->SetFontSize(18);
      text->SetColor({1, 1, 1, 1});
      text->SetAlignment(TextAnchor::UpperLeft);
      text->SetSupportRichText(false);  // lines are shown as written
      text->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
      text->SetVerticalOverflow(ui::VerticalWrapMode::Overflow);
      rows_.push_back({text, 0});
    }
    SetLine(rows_.back(), std::move(line));
  }
  return true;
}

void LogConsole::SetLine(Row& row, std::string line) {
  ui::Text* text = row.text.Get();
  if (!text) return;
  text->SetText(std::move(line));
  row.height = text->preferredHeight();
  contentHeight_ += row.height;
  ui::RectOf(text->gameObject())->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Vertical,
                                                            row.height);
}

void LogConsole::ShowRowsInView() {
  placeAll_ = false;
  ui::RectTransform* content = content_.Get();
  ui::ScrollRect* scroll = scroll_.Get();
  // The content's top edge sits `scrolled` above the panel's top.
  const float scrolled = content->anchoredPosition().y;
  const float viewHeight = ui::RectOf(scroll->gameObject())->rect().height;
  // Short logs sit at the bottom of the panel, as the newest lines do.
  float y = std::max(0.0f, std::max(viewHeight, contentHeight_) - contentHeight_);
  for (Row& row : rows_) {
    ui::Text* text = row.text.Get();
    if (!text) continue;
    const bool inView = y + row.height > scrolled && y < scrolled + viewHeight;
    if (inView) {
      auto* rt = ui::RectOf(text->gameObject());
      if (rt->anchoredPosition().y != -y) rt->SetAnchoredPosition({0, -y});
    }
    if (text->enabled() != inView) text->SetEnabled(inView);
    y += row.height;
  }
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
  // Opaque, and its lines in plain white: the software renderer fills and
  // copies those without blending or tinting each pixel.
  panel->AddComponent<ui::Image>()->SetColor({0.04f, 0.06f, 0.04f, 1.0f});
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
  content_ = rt;
}

}  // namespace engine
