#pragma once
// The picture-book reader: one unit per character of a page's text, laid out
// in greedy lines; when every character (not the spaces and punctuation) was
// tapped the narration plays and the page turns 0.05 s after it, and the last
// page leaves for the island map. A child who stops for a few seconds sees
// the next unread character pulse.
//
//   auto* reader = canvas->AddComponent<PicStory>();
//   reader->wordsParent = area; reader->wordUnitPrefab = unitTemplate; reader->storyBookId = 0;
//   reader->ShowPage(0);   // taps on "Canvas/Words/<unit>" do the rest
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/CatalogTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace PicBook {

struct StoryPage {
  std::shared_ptr<engine::Sprite> illustration;
  std::vector<std::string> words;
  std::shared_ptr<engine::AudioClip> pageAudioFull;
};

class PicStory : public engine::Behaviour<PicStory> {
 public:
  static constexpr const char* kEndRoute = "_Mapa 1 Banana";
  static constexpr double kHintSeconds = 4;  // without progress, then a pulse

  engine::Ref<engine::ui::Image> illustrationImage;
  engine::Ref<engine::ui::RectTransform> wordsParent;
  engine::Ref<engine::GameObject> wordUnitPrefab;
  engine::Ref<engine::ui::Slider> progressBar;
  std::vector<StoryPage> pages;
  float horizontalSpacing = 10;
  float verticalSpacing = 10;
  float maxWidthRatio = 0.9f;
  float leftAlignOffset = 0;
  int storyBookId = 1;
  engine::Ref<engine::AudioSource> audioSource;
  std::function<void(int)> onPageChanged;
  std::function<void(int, const std::string&)> onWordClicked;

  void Start() override;
  void Update() override;
  void ShowPage(int pageIndex);
  void NextPage();
  void PrevPage();
  void Init(std::vector<StoryPage> newPages, int startPage);
  void LoadFromConfigs(int bookId);

  // Code points as strings: a surrogate pair (an emoji) stays one unit.
  static std::vector<std::string> SplitChineseToChars(const std::string& text);
  // A unit a child taps to read: no space, line break or punctuation mark.
  static bool IsReadable(const std::string& unit);
  // Index of the first readable unit of the page not yet tapped; -1 for none.
  int NextUnread() const;

  int currentPage() const { return currentPage_; }
  const std::vector<engine::Ref<engine::GameObject>>& currentWordUnits() const { return units_; }

 private:
  struct Placed { float width, height; };
  void SimulateInputData();
  void SetupLayout();
  static std::shared_ptr<engine::Sprite> CreateSprite(const engine::TextureAsset& asset);
  void BuildPagesFromConfigs(int bookId);
  std::vector<Placed> MeasureWords(const std::vector<std::string>& words);
  void PlaceWords(const StoryPage& page);
  void TryMarkImportant(engine::GameObject* unit);
  void OnUnitTapped(int page, const std::string& word, int index);
  void TryAutoPlayFullAndNext(int page);
  engine::Routine PlayFullThenNext(std::shared_ptr<engine::AudioClip> clip);
  StoryPage* PageOfBuild(int index, int build);
  void RequestPicture(int index, int build, const std::string& key);
  void RequestNarration(int index, int build, const std::string& key);
  static std::shared_ptr<engine::AudioClip> MakeClip(const engine::AudioClipAsset& asset);
  engine::ui::Slider* EnsureProgressBar();
  void EnsureOrFixProgressBarVisuals(engine::ui::Slider* bar);
  void UpdateProgressBar();
  void LeaveBook();

  int currentPage_ = 0;
  std::vector<engine::Ref<engine::GameObject>> units_;
  std::map<int, std::set<int>> pageToClickedWordIndices;
  int pendingTurnPage_ = -1;  // the page whose turn is already on its way
  bool left_ = false;
  int buildGeneration_ = 0;  // bumped whenever the page list is replaced
  double idle_ = 0;          // seconds on this page since the last progress
};

}  // namespace PicBook
