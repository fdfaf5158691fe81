/*
 * Shows a picture book page by page and moves on once the reader has tapped the page's readable
 * words. Pages come from the config tables, from Init or from built-in samples, and ShowPage puts
 * one on screen: it forgets the page's old taps, rebuilds the word units and updates the progress
 * bar. Taps are gathered by page and word index; when none is missing, the narration plays, if
 * there is one, and the next page follows, or the book is left after the last. buildGeneration_
 * ties late assets to their pages, and pendingTurnPage_ keeps a finished page from turning twice.
 */
#include "game/stories/picturebook/PicStory.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/CatalogTypes.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/configs/AddressableManager.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/PreloadManager.h"
#include "game/frame/configs/StoryBook.h"
#include "game/frame/configs/StoryBookPage.h"
#include "game/frame/routing/RouterManager.h"
#include "game/stories/picturebook/WordUnit.h"

namespace PicBook {

// Cuts the text into UTF-16 units but keeps a surrogate pair together. "a", an emoji of two units
// and "b" make four units and three entries: the pair is taken as one and its second half skipped.
// Latin words fall apart into letters, and spaces stay as entries of their own.
std::vector<std::string> PicStory::SplitChineseToChars(const std::string& text) {
  std::u16string units = engine::Strings::ToUtf16(text);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    bool pair = units[i] >= 0xD800 && units[i] < 0xDC00 && i + 1 < units.size() &&
                units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
    out.push_back(engine::Strings::FromUtf16(std::u16string_view(units).substr(i, pair ? 2 : 1)));
    if (pair) ++i;
  }
  return out;
}

// Decides which entries need a tap. NextUnread, PlaceWords and TryAutoPlayFullAndNext must agree
// on this: an entry that counts as readable but got no tap listener would keep the page from ever
// finishing.
bool PicStory::IsReadable(const std::string& unit) {
  if (unit.empty() || engine::Strings::IsWhiteSpace(unit)) return false;
  const std::u16string cs = engine::Strings::ToUtf16(unit);
  if (cs.size() != 1) return true;  // an emoji, a surrogate pair
  const char16_t c = cs[0];
  if (c < 0x80) return std::isalnum(static_cast<unsigned char>(c)) != 0;
  // General punctuation, CJK symbols and punctuation, full-width forms' marks.
  if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F)) return false;
  if (c >= 0xFF01 && c <= 0xFF0F) return false;
  // The gaps between these ranges are the full-width digits and letters, which stay readable.
  if ((c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65))
    return false;
  return c != 0x00B7 && c != 0x00A0;
}

// Gives the lowest index of a readable word not yet tapped, or -1 when the page is finished or out
// of range. A page without an entry in the tap map counts as untapped; the lookup does not create
// one.
int PicStory::NextUnread() const {
  if (currentPage_ < 0 || currentPage_ >= int(pages.size())) return -1;
  const auto& words = pages[currentPage_].words;
  auto tapped = pageToClickedWordIndices.find(currentPage_);
  for (int i = 0; i < int(words.size()); ++i)
    if (IsReadable(words[i]) && (tapped == pageToClickedWordIndices.end() || !tapped->second.contains(i)))
      return i;
  return -1;
}

// After kHintSeconds without a tap the next unread word pulses, and again after each further wait,
// since idle_ starts over. A page already waiting to turn gives no hint.
void PicStory::Update() {
  idle_ += engine::Time::deltaTime();
  if (idle_ < kHintSeconds || pendingTurnPage_ == currentPage_) return;
  idle_ = 0;
  const int next = NextUnread();
  // units_ is indexed like the page's words but can be shorter: it stays empty when there is no
  // word template or no parent to place words under.
  if (next < 0 || next >= int(units_.size())) return;
  if (auto* go = units_[next].Get())
    if (auto* unit = go->GetComponent<WordUnit>()) unit->Pulse();
}

// Finds or adds an audio source, then picks where the pages come from. Without a book id the
// samples are ready at once; with one, both tables and the preload come first, and LoadFromConfigs
// shows the first page when they are done.
void PicStory::Start() {
  if (!audioSource.Get()) audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource.Get()) audioSource = gameObject()->AddComponent<engine::AudioSource>();
  if (storyBookId <= 0) {
    SimulateInputData();
  } else {
    auto& config = game::frame::ConfigManager::Instance();
    int id = storyBookId;
    // For a table that cannot be loaded: the samples take the book's place. A failed preload does
    // not come here, since the pages can still be built and their assets requested singly.
    auto failed = [this](const std::string& e) {
      engine::Log::Error(e);
      SimulateInputData();
      ShowPage(0);
    };
    // Both tables are needed before a page is shown: the pages are built from StoryBookPage, and
    // TryMarkImportant reads StoryBook while the words are placed.
    config.GetOrLoadConfigAsync<Configs::StoryBook>(
        [this, id, failed](auto) {
          game::frame::ConfigManager::Instance().GetOrLoadConfigAsync<Configs::StoryBookPage>(
              [this, id](auto) {
                game::frame::PreloadManager::Instance().PreloadStoryBookByIdAsync(
                    id, [this, id] { LoadFromConfigs(id); },
                    [this, id](const std::string& e) {
                      engine::Log::Error("绘本预加载失败: " + e);
                      LoadFromConfigs(id);
                    });
              },
              failed);
        },
        failed);
  }
  SetupLayout();
  // While the tables are still loading there may be no pages yet; the callbacks then show the
  // first one themselves.
  if (!pages.empty()) ShowPage(0);
}

void PicStory::SetupLayout() {
  if (!GetComponentInParent<engine::ui::Canvas>(true)) return;
  // With no size of its own the rectangle fills exactly the span between its anchors, so picture
  // and words keep their halves when the parent changes size.
  auto half = [](engine::ui::RectTransform* rt, float x0, float x1) {
    rt->SetAnchorMin({x0, 0});
    rt->SetAnchorMax({x1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    rt->SetPivot({0.5f, 0.5f});
  };
  if (auto* img = illustrationImage.Get())
    half(img->gameObject()->GetComponent<engine::ui::RectTransform>(), 0, 0.5f);
  if (auto* area = wordsParent.Get()) half(area, 0.5f, 1);
}

void PicStory::SimulateInputData() {
  pages.clear();
  // A picture or clip requested for an earlier book could otherwise land on a sample page with the
  // same index.
  ++buildGeneration_;
  auto picture = [](const char* name) { return engine::Sprite::Load(name); };
  pages.push_back({picture("SampleImage1"), SplitChineseToChars("春风十里不如你不如你我爱学习"), {}});
  pages.push_back({picture("SampleImage2"), SplitChineseToChars("我爱学习"), {}});
}

// Takes over ready-made pages and makes outstanding asset requests stale. A startPage out of range
// shows nothing, because ShowPage returns at once.
void PicStory::Init(std::vector<StoryPage> newPages, int startPage) {
  pages = std::move(newPages);
  ++buildGeneration_;
  SetupLayout();
  ShowPage(startPage);
}

void PicStory::LoadFromConfigs(int bookId) {
  // Both tables, loaded or cached; a failed load ends here without a word.
  auto& config = game::frame::ConfigManager::Instance();
  // The reader may be destroyed before the tables arrive; the reference then yields null and the
  // callback stops.
  engine::Ref<PicStory> self = this;
  config.GetOrLoadConfigAsync<Configs::StoryBook>([self, bookId](auto) {
    game::frame::ConfigManager::Instance().GetOrLoadConfigAsync<Configs::StoryBookPage>(
        [self, bookId](auto) {
          auto* reader = self.Get();
          if (!reader) return;
          reader->BuildPagesFromConfigs(bookId);
          reader->SetupLayout();
          if (!reader->pages.empty()) reader->ShowPage(0);
        });
  });
}

void PicStory::BuildPagesFromConfigs(int bookId) {
  pages.clear();
  const int build = ++buildGeneration_;  // late assets of an older build are dropped
  auto rows = game::frame::ConfigManager::Instance().GetAllObjects<Configs::StoryBookPage>();
  std::erase_if(rows, [bookId](const auto& r) { return r.book_id != bookId; });
  // Rows with the same page_index keep their order from the table.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.page_index < b.page_index; });
  auto& preload = game::frame::PreloadManager::Instance();
  for (const auto& row : rows) {
    const int index = int(pages.size());
    pages.push_back({nullptr, SplitChineseToChars(row.text), nullptr});
    // Valid only until the next push_back, which may move the pages. The requests below therefore
    // carry index and build number instead of a pointer.
    StoryPage& page = pages.back();
    // Table paths go through the catalogue's key rule only: never a file path.
    std::string picKey = game::frame::PreloadManager::NormalizeAddressableKey(row.img_path);
    if (auto tex = preload.Get<engine::TextureAsset>(picKey)) page.illustration = CreateSprite(*tex);
    else if (!picKey.empty()) RequestPicture(index, build, picKey);
    std::string audioKey = game::frame::PreloadManager::NormalizeAddressableKey(row.audio_path);
    if (auto clip = preload.Get<engine::AudioClipAsset>(audioKey)) page.pageAudioFull = MakeClip(*clip);
    else if (!audioKey.empty()) RequestNarration(index, build, audioKey);
  }
}

// Finds the page a late asset was meant for, or null when the pages have been replaced since. A
// picture asked for in build 3 is dropped once Init has raised the number to 4, even if the index
// still exists.
StoryPage* PicStory::PageOfBuild(int index, int build) {
  if (build != buildGeneration_ || index < 0 || index >= int(pages.size())) return nullptr;
  return &pages[index];
}

void PicStory::RequestPicture(int index, int build, const std::string& key) {
  engine::Ref<PicStory> self = this;
  game::frame::AddressableManager::Instance().LoadAssetAsync<engine::TextureAsset>(
      key,
      [self, index, build](std::shared_ptr<const engine::TextureAsset> tex) {
        auto* reader = self.Get();
        StoryPage* page = reader && tex ? reader->PageOfBuild(index, build) : nullptr;
        if (!page) return;
        page->illustration = CreateSprite(*tex);
        // Only the page on show needs its image refreshed now; another page picks up its
        // illustration when ShowPage reaches it.
        if (auto* img = reader->illustrationImage.Get(); img && index == reader->currentPage_)
          img->SetSprite(page->illustration);
      },
      nullptr);  // a picture the catalogue cannot deliver leaves the page without one
}

// A clip that arrives in time plays when the page is finished. One that comes later is stored but
// not started, because the clip is looked up only at that moment.
void PicStory::RequestNarration(int index, int build, const std::string& key) {
  engine::Ref<PicStory> self = this;
  game::frame::AddressableManager::Instance().LoadAssetAsync<engine::AudioClipAsset>(
      key,
      [self, index, build](std::shared_ptr<const engine::AudioClipAsset> clip) {
        auto* reader = self.Get();
        if (StoryPage* page = reader && clip ? reader->PageOfBuild(index, build) : nullptr)
          page->pageAudioFull = MakeClip(*clip);
      },
      nullptr);
}

std::shared_ptr<engine::AudioClip> PicStory::MakeClip(const engine::AudioClipAsset& asset) {
  return engine::AudioClip::FromEncoded(asset.clip, asset.encoded);
}

std::shared_ptr<engine::Sprite> PicStory::CreateSprite(const engine::TextureAsset& asset) {
  const auto& data = asset.texture;
  auto texture = engine::Texture2D::Create(data.width, data.height, data.rgba, asset.name);
  return engine::Sprite::Create(texture, {0, 0, float(data.width), float(data.height)});
}

// Starts the page afresh even if it was read before: its taps are forgotten and have to be made
// again. An index out of range leaves the current page as it is.
void PicStory::ShowPage(int pageIndex) {
  if (pageIndex < 0 || pageIndex >= int(pages.size())) return;
  currentPage_ = pageIndex;
  const StoryPage& page = pages[pageIndex];
  // A page without a picture shows none rather than the previous page's.
  if (auto* img = illustrationImage.Get()) img->SetSprite(page.illustration);
  pageToClickedWordIndices[pageIndex].clear();
  pendingTurnPage_ = -1;
  idle_ = 0;
  for (auto& u : units_)
    if (auto* go = u.Get()) engine::Destroy(go);
  units_.clear();
  // Without a parent for the words the method ends here: neither onPageChanged nor the progress
  // bar hears of the new page.
  if (!wordsParent.Get()) return;
  PlaceWords(page);
  if (onPageChanged) onPageChanged(currentPage_);
  UpdateProgressBar();
}

// Measures each word on a short-lived copy of the template and returns the sizes in the order of
// the words. The template and wordsParent must exist, which PlaceWords and ShowPage check
// beforehand. A template without a WordUnit or a RectTransform counts as 100 by 100.
std::vector<PicStory::Placed> PicStory::MeasureWords(const std::vector<std::string>& words) {
  std::vector<Placed> sizes;
  auto* prefab = wordUnitPrefab.Get();
  for (const auto& w : words) {
    engine::GameObject* probe = engine::Instantiate(prefab, wordsParent.Get()->transform());
    probe->SetActive(true);
    auto* unit = probe->GetComponent<WordUnit>();
    auto* rt = probe->GetComponent<engine::ui::RectTransform>();
    Placed size{100, 100};
    if (unit && rt) {
      unit->SetWord(w);
      // The size is read in the next line, so the layout cannot wait for its usual pass later in
      // the frame.
      engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
      size = {rt->rect().width, rt->rect().height};
    }
    sizes.push_back(size);
    engine::Destroy(probe);
  }
  return sizes;
}

// Fills lines from left to right, then stacks them around the parent's middle. With a limit of
// 350, a spacing of 10 and words 100 wide, a line grows to 100, 210 and 320; a fourth word would
// make 430 and opens the next line.
void PicStory::PlaceWords(const StoryPage& page) {
  auto* prefab = wordUnitPrefab.Get();
  if (!prefab) return;
  float W = wordsParent.Get()->rect().width, limit = W * maxWidthRatio;
  auto sizes = MeasureWords(page.words);
  struct Line { std::vector<int> words; float width = 0, height = 0; };
  std::vector<Line> lines;
  for (int i = 0; i < int(sizes.size()); ++i) {
    // The width is tested only against a line that already holds a word, so a word wider than the
    // limit gets a line to itself instead of an empty one before it.
    if (lines.empty() || (!lines.back().words.empty() &&
                          lines.back().width + horizontalSpacing + sizes[i].width > limit))
      lines.push_back({});
    Line& l = lines.back();
    l.width += (l.words.empty() ? 0 : horizontalSpacing) + sizes[i].width;
    l.height = std::max(l.height, sizes[i].height);
    l.words.push_back(i);
  }
  float H = 0;
  for (const auto& l : lines) H += l.height;
  if (!lines.empty()) H += verticalSpacing * float(lines.size() - 1);
  float y = H / 2;
  for (const auto& l : lines) {
    // Positions count from the parent's centre, as the anchors below are set there, so -W / 2 is
    // its left edge.
    float x = leftAlignOffset - W / 2 + 50;
    for (int i : l.words) {
      engine::GameObject* copy = engine::Instantiate(prefab, wordsParent.Get()->transform());
      copy->SetName("Word_" + std::to_string(i));
      copy->SetActive(true);
      if (auto* rt = copy->GetComponent<engine::ui::RectTransform>()) {
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({x + sizes[i].width / 2, y - l.height / 2});
      }
      if (auto* unit = copy->GetComponent<WordUnit>()) {
        unit->SetWord(page.words[i]);
        unit->ResetColor();
        // Compares the text on the label, so it has to come after SetWord.
        TryMarkImportant(copy);
        if (!IsReadable(page.words[i])) {
          unit->ShowAsMark();
        } else if (auto* b = copy->GetComponent<engine::ui::Button>()) {
          // Page number and word are copied into the listener: a tap counts for the page the word
          // was placed on, and the text does not depend on `pages` staying as it is.
          int p = currentPage_;
          std::string word = page.words[i];
          b->onClick.RemoveAllListeners();  // listeners bound with the template stay
          b->onClick.AddListener([this, p, word, i] { OnUnitTapped(p, word, i); });
        }
      }
      // Marks are added too, so that units_[i] remains word i, as Update expects when it pulses
      // one.
      units_.push_back(copy);
      x += sizes[i].width + horizontalSpacing;
    }
    y -= l.height + verticalSpacing;
  }
}

// Highlights a word when its label equals one character of the book's main_words. Those are split
// like the page text and rid of white space, so "学 习" marks both 学 and 习. A label of several
// characters matches nothing.
void PicStory::TryMarkImportant(engine::GameObject* go) {
  auto book = game::frame::ConfigManager::Instance().GetFirstByField<Configs::StoryBook>(
      "id", storyBookId);
  if (!book || book->main_words.empty()) return;
  auto* unit = go->GetComponent<WordUnit>();
  auto* label = unit ? unit->wordText.Get() : nullptr;
  if (!label) return;
  auto mains = SplitChineseToChars(book->main_words);
  std::erase_if(mains, [](const std::string& c) { return engine::Strings::IsWhiteSpace(c); });
  if (std::find(mains.begin(), mains.end(), label->text()) == mains.end()) return;
  auto* button = unit->wordButton.Get();
  auto* image = button ? dynamic_cast<engine::ui::Image*>(button->targetGraphic()) : nullptr;
  if (!image) image = go->GetComponent<engine::ui::Image>();
  if (!image) {
    image = go->AddComponent<engine::ui::Image>();
    // An image added only for the background must not catch taps.
    image->SetRaycastTarget(false);
  }
  unit->EnsureBackgroundGraphic(image);
  unit->SetNormalColor({1, 0.3f, 0.3f, 0.85f});
  label->SetColor({1, 1, 1, 1});
}

// onWordClicked is told of every call, marks included, while only readable words count towards the
// turn. A second tap on the same word restarts the idle time but adds nothing to the set.
void PicStory::OnUnitTapped(int page, const std::string& word, int index) {
  if (onWordClicked) onWordClicked(page, word);
  if (!IsReadable(word)) return;
  idle_ = 0;
  pageToClickedWordIndices[page].insert(index);
  TryAutoPlayFullAndNext(page);
}

void PicStory::TryAutoPlayFullAndNext(int page) {
  // A page without words must stop here: the loop below would find nothing missing and take it as
  // finished.
  if (page < 0 || page >= int(pages.size()) || pages[page].words.empty()) return;
  // Spaces and punctuation are shown, not read: they need no tap.
  const auto& words = pages[page].words;
  const auto& tapped = pageToClickedWordIndices[page];
  for (int i = 0; i < int(words.size()); ++i)
    if (IsReadable(words[i]) && !tapped.contains(i)) return;
  // One turn per showing: more taps on a finished page must not skip pages.
  if (pendingTurnPage_ == page) return;
  // ShowPage sets this back to -1. Until then, through the whole narration, further taps on the
  // page start no second turn.
  pendingTurnPage_ = page;
  if (pages[page].pageAudioFull && audioSource.Get())
    StartRoutine(PlayFullThenNext(pages[page].pageAudioFull));
  else
    NextPage();
}

// Takes the clip by value, so the coroutine keeps it alive while it waits, even if the pages are
// replaced meanwhile.
engine::Routine PicStory::PlayFullThenNext(std::shared_ptr<engine::AudioClip> clip) {
  auto* src = audioSource.Get();
  src->Stop();
  src->clip = clip;
  src->Play();
  // A narration of 2 s moves the book on after 2.05 s.
  co_await engine::WaitForSeconds{clip->length + 0.05};
  if (currentPage_ < int(pages.size()) - 1) NextPage();
  else LeaveBook();
}

void PicStory::NextPage() {
  if (currentPage_ + 1 < int(pages.size())) {
    ShowPage(currentPage_ + 1);
    return;
  }
  engine::Log::Info("已经是最后一页了。");
  LeaveBook();
}

void PicStory::PrevPage() {
  if (currentPage_ <= 0) {
    engine::Log::Info("已经是第一页了。");
    return;
  }
  ShowPage(currentPage_ - 1);
}

// Navigates once only: both the end of the last narration and NextPage on the last page lead here.
void PicStory::LeaveBook() {
  if (left_) return;
  left_ = true;
  Game::Routing::RouterManager::Instance().Navigate(kEndRoute);
}

// Prefers a slider already in the scene under this name. Otherwise it makes one on the canvas
// above the reader, or returns null when there is no canvas, and the book goes on without a bar.
engine::ui::Slider* PicStory::EnsureProgressBar() {
  if (auto* found = engine::GameObject::Find("StoryProgress"))
    if (auto* s = found->GetComponent<engine::ui::Slider>()) return s;
  auto* canvas = GetComponentInParent<engine::ui::Canvas>(true);
  if (!canvas) return nullptr;
  auto* bar = engine::ui::CreateUIObject("StoryProgress", canvas->gameObject());
  auto* rt = bar->GetComponent<engine::ui::RectTransform>();
  rt->SetAnchoredPosition({0, 20});
  rt->SetSizeDelta({420, 24});
  auto* slider = bar->AddComponent<engine::ui::Slider>();
  slider->SetTransition(engine::ui::Selectable::Transition::None);
  slider->SetValue(0);
  return slider;  // its parts come from the repair below
}

// Called on every page change. Position and width are checked each time, but the parts are built
// only while the slider has no fill rectangle; setting that at the end marks the repair as done.
void PicStory::EnsureOrFixProgressBarVisuals(engine::ui::Slider* bar) {
  auto* rt = bar->gameObject()->GetComponent<engine::ui::RectTransform>();
  rt->SetAnchorMin({0.5f, 0});
  rt->SetAnchorMax({0.5f, 0});
  rt->SetPivot({0.5f, 0});
  if (rt->rect().width < 10) rt->SetSizeDelta({420, 24});
  if (bar->fillRect()) return;
  auto part = [](engine::GameObject* parent, const char* name, float inset) {
    engine::Transform* found = parent->transform()->Find(name);
    engine::GameObject* go = found ? found->gameObject() : nullptr;
    if (go) return go;
    go = engine::ui::CreateUIObject(name, parent);
    auto* r = go->GetComponent<engine::ui::RectTransform>();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({1, 1});
    // An inset of 4 takes 8 off each dimension, so a bar of 420 by 24 gets a fill area of 412 by
    // 16.
    r->SetSizeDelta({-2 * inset, -2 * inset});
    r->SetAnchoredPosition({0, 0});
    return go;
  };
  auto image = [](engine::GameObject* go, engine::Color c) {
    auto* img = go->GetComponent<engine::ui::Image>();
    // The colour goes only to an image added here; one that was already there keeps its own.
    if (!img) (img = go->AddComponent<engine::ui::Image>())->SetColor(c);
    return img;
  };
  image(part(bar->gameObject(), "Background", 0), {0, 0, 0, 0.35f});
  auto* fill = part(part(bar->gameObject(), "Fill Area", 4), "Fill", 0);
  bar->SetTargetGraphic(image(fill, {0.2f, 0.7f, 1, 0.9f}));
  bar->SetFillRect(fill->GetComponent<engine::ui::RectTransform>());
  bar->SetInteractable(false);
}

void PicStory::UpdateProgressBar() {
  if (!progressBar.Get()) progressBar = EnsureProgressBar();
  auto* bar = progressBar.Get();
  if (!bar) return;
  EnsureOrFixProgressBarVisuals(bar);
  // Counts the page on show as reached: the first of four gives 0.25, the last gives 1.
  if (!pages.empty()) bar->SetValue(float(currentPage_ + 1) / float(pages.size()));
}

}  // namespace PicBook
