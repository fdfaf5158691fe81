/*
 * Builds a horizontal strip of cards from the map table's rows of one world type, and turns a card
 * click into a browser page, an in-app page or a game scene. Start finds the scroll view,
 * container and arrows, then SpawnCards fills levelConfigs and gives each card a callback with its
 * index into that list. OnLevelCardClicked checks the row and its address before it records the
 * choice, then hands over to OpenBrowser or LoadLevelScene. The arrows change only currentIndex
 * and the scroll position derived from it. If the table is not loaded yet, SpawnCards runs again
 * when it arrives, so cards can appear after Start has ended.
 */
#include "game/maps/worldmaps/LevelMapController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/CatalogTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Query.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/frame/configs/AddressableManager.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/PreloadManager.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/worldmaps/LevelCardController.h"
#include "game/media/WebAddressPolicy.h"
#include "game/media/WebViewController.h"

namespace game::maps {

using engine::Log;
using frame::PlaySounds;
using frame::StagesParser;
using media::WebAddressPolicy;
using media::WebViewController;

namespace {
constexpr const char* kTag = "[LevelMapController]";
}

void LevelMapController::Start() {
  if (!scrollRect) scrollRect = engine::Query::FirstComponent<engine::ui::ScrollRect>();
  // The scroll view's content replaces even a container set beforehand. With neither, the strip's
  // own object holds the cards, and SpawnCards then clears that object's children.
  if (auto* scroll = scrollRect.Get())
    if (scroll->content()) container = scroll->content()->gameObject();
  if (!container) container = gameObject();
  FindAndBindArrows();
  SpawnCards();
  currentIndex = 0;
}

void LevelMapController::FindAndBindArrows() {
  auto find = [](const char* name) -> engine::ui::Button* {
    engine::GameObject* obj = engine::GameObject::Find(name);
    return obj ? obj->GetComponent<engine::ui::Button>() : nullptr;
  };
  // A button that is already set is kept; the search by name only fills a gap.
  if (!leftArrowBtn) leftArrowBtn = find("LeftArrow");
  if (!rightArrowBtn) rightArrowBtn = find("RightArrow");
  // The buttons may outlive the strip: their listeners hold it weakly.
  engine::Ref<LevelMapController> self(this);
  if (auto* left = leftArrowBtn.Get()) {
    // Clearing first keeps a second binding from making one tap move the strip twice. It also
    // removes listeners that others put on the button.
    left->onClick.RemoveAllListeners();
    left->onClick.AddListener([self] {
      if (self) self->MoveLeft();
    });
  }
  if (auto* right = rightArrowBtn.Get()) {
    right->onClick.RemoveAllListeners();
    right->onClick.AddListener([self] {
      if (self) self->MoveRight();
    });
  }
}

void LevelMapController::SpawnCards() {
  engine::GameObject* parent = container.Get();
  if (!parent || cardTemplate.empty() || !engine::Templates::Exists(cardTemplate)) {
    Log::Warning(std::string(kTag) + " 无法生成卡片: container " + (parent ? "已设置" : "缺失") +
                 ", 卡片模板 " + (cardTemplate.empty() ? "缺失" : "已设置"));
    return;
  }
  // Removes every child of the container, not only cards. Going backwards keeps the remaining
  // indices right even if a destroyed child leaves the list at once.
  for (int i = parent->transform()->childCount() - 1; i >= 0; --i)
    engine::Destroy(parent->transform()->GetChild(i)->gameObject());
  levelCards.clear();
  // Both lists are emptied before the table is requested, so arrows and clicks do nothing while it
  // loads.
  levelConfigs.clear();
  frame::ConfigManager& configs = frame::ConfigManager::Instance();
  auto table = configs.Get<Configs::MapAll>();
  if (!table) {
    Log::Info(std::string(kTag) + " MapAll 未加载，尝试异步加载...");
    // The strip may be destroyed before the table arrives, so the callback holds it weakly and
    // then starts the whole method over.
    engine::Ref<LevelMapController> self(this);
    configs.GetOrLoadConfigAsync<Configs::MapAll>([self](auto) {
      if (self) self->SpawnCards();
    });
    return;
  }
  // The type chosen in this session comes first, then the saved one, then 2. With 0 in both places
  // the strip shows the rows of world_type 2.
  int worldType = StagesParser::currentMapType;
  if (worldType <= 0) worldType = engine::PlayerPrefs::GetInt("CurrentMapWorldType", 0);
  if (worldType <= 0) worldType = 2;
  for (const Configs::MapAllData& row : table->mDataMap.values())
    if (row.world_type == worldType) levelConfigs.push_back(row);
  if (levelConfigs.empty()) {
    Log::Warning(std::string(kTag) + " 未找到 world_type=" + std::to_string(worldType) +
                 " 的地图数据！");
    return;
  }
  // Rows with an equal world_index keep their order from the table.
  std::stable_sort(levelConfigs.begin(), levelConfigs.end(),
                   [](const auto& a, const auto& b) { return a.world_index < b.world_index; });
  for (std::size_t i = 0; i < levelConfigs.size(); ++i) {
    const Configs::MapAllData& row = levelConfigs[i];
    engine::GameObject* card = engine::Templates::Instantiate(cardTemplate, parent->transform());
    // A card that could not be made is skipped but its row stays in levelConfigs, so i still names
    // the right row for later cards. levelCards may then be shorter than levelConfigs, and the two
    // must not be indexed alike.
    if (!card) continue;
    card->SetName("LevelCard_" + std::to_string(row.id));
    auto* image = card->GetComponent<engine::ui::Image>();
    if (!image) {
      image = card->AddComponent<engine::ui::Image>();
      // A fully transparent image shows nothing but gives the card a surface for UI raycasts to
      // hit.
      image->SetColor({0, 0, 0, 0});
    }
    image->SetRaycastTarget(true);
    if (!card->GetComponent<engine::Collider2D>()) {
      auto* box = card->AddComponent<engine::BoxCollider2D>();
      box->SetIsTrigger(true);
      if (auto* rect = card->GetComponent<engine::ui::RectTransform>()) {
        const engine::Rect r = rect->rect();
        // Each side falls back separately: a rect of 300 by 0 gives a box of 300 by 550.
        box->SetSize({r.width > 0 ? r.width : 400, r.height > 0 ? r.height : 550});
      }
    }
    card->transform()->SetLocalScale(engine::Vector3::one());
    engine::Vector3 p = card->transform()->localPosition();
    // Keeps the x and y the card has under its parent and flattens only its depth.
    card->transform()->SetLocalPosition({p.x, p.y, 0});
    levelCards.emplace_back(card);
    if (auto* controller = card->GetComponent<LevelCardController>()) {
      controller->SetTitleText(row.world_title);
      controller->SetLevelText(std::to_string(row.world_index));
      SetPicture(card, row.level_pic_path);
      // Copied into the callback, since the loop variable is gone by the time of a click.
      const int index = static_cast<int>(i);
      engine::Ref<LevelMapController> self(this);
      controller->SetClickCallback([self, index] {
        if (self) self->OnLevelCardClicked(index);
      });
    }
  }
  if (auto* scroll = scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(0);
}

std::string LevelMapController::PictureKey(const std::string& path) {
  // These three values mean that the row has no picture, and SetPicture then leaves the template's
  // own image in place.
  if (path.empty() || path == "-1" || path == "0") return "";
  // "/StageResources/a.png" becomes "Assets/StageResources/a.png"; a path of any other form is
  // used as the key unchanged.
  if (engine::Strings::StartsWith(path, "/StageResources/")) return "Assets" + path;
  return path;
}

std::shared_ptr<engine::Sprite> LevelMapController::CreateSprite(
    std::shared_ptr<engine::Texture2D> texture) {
  if (!texture) return nullptr;
  const engine::Rect whole{0, 0, static_cast<float>(texture->width()),
                           static_cast<float>(texture->height())};
  return engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, 100);
}

void LevelMapController::SetPicture(engine::GameObject* card, const std::string& levelPicPath) {
  const std::string key = PictureKey(levelPicPath);
  if (key.empty()) return;
  auto toSprite = [](const engine::TextureAsset& asset) {
    return CreateSprite(engine::Texture2D::Create(asset.texture.width, asset.texture.height,
                                                  asset.texture.rgba, asset.name));
  };
  if (auto cached = frame::PreloadManager::Instance().Get<engine::TextureAsset>(key)) {
    // Needs no check for the controller, because SpawnCards calls this only for a card that has
    // one. The delayed path below looks it up again.
    card->GetComponent<LevelCardController>()->SetLevelImage(toSprite(*cached));
    return;
  }
  // The card can be destroyed while its picture loads, for instance by another SpawnCards, so it
  // is held weakly and tested on arrival.
  engine::Ref<engine::GameObject> target = card;
  frame::AddressableManager::Instance().LoadAssetAsync<engine::TextureAsset>(
      key,
      [target, toSprite](std::shared_ptr<const engine::TextureAsset> asset) {
        if (!asset || !target) return;
        if (auto* controller = target->GetComponent<LevelCardController>())
          controller->SetLevelImage(toSprite(*asset));
      },
      [key](const std::string& error) {
        Log::Warning(std::string(kTag) + " 卡片图片加载失败: " + key + " " + error);
      });
}

void LevelMapController::MoveLeft() {
  if (levelCards.empty()) return;
  currentIndex = std::max(0, currentIndex - kStep);
  UpdateScrollPosition();
}

void LevelMapController::MoveRight() {
  if (levelCards.empty()) return;
  const int n = static_cast<int>(levelCards.size());
  // Stops at the last card instead of wrapping round: with 7 cards the index goes no higher than
  // 6.
  currentIndex = currentIndex + kStep < n ? currentIndex + kStep : n - 1;
  UpdateScrollPosition();
}

void LevelMapController::ArrowTapped(bool right) {
  // A bound button already moves the strip through its listener, so acting here as well would move
  // it twice for one tap.
  if (right ? rightArrowBtn : leftArrowBtn) return;
  right ? MoveRight() : MoveLeft();
}

void LevelMapController::UpdateScrollPosition() {
  auto* scroll = scrollRect.Get();
  const int n = static_cast<int>(levelCards.size());
  // With a single card the division below would be by zero.
  if (!scroll || n < 2) return;
  // Maps the first card to 0 and the last to 1: index 3 of 7 cards gives 3 / 6 = 0.5.
  scroll->SetHorizontalNormalizedPosition(static_cast<float>(currentIndex) / (n - 1));
}

void LevelMapController::OnLevelCardClicked(int cardIndex) {
  if (cardIndex < 0 || cardIndex >= static_cast<int>(levelConfigs.size()) || isProcessingClick)
    return;
  isProcessingClick = true;
  // The flag is released by time and not by outcome, so a click that is turned down below also
  // blocks further ones until the wait ends.
  StartRoutine(ResetClickFlag());
  // A copy, so the row stays valid even if the strip is filled again and levelConfigs is cleared.
  const Configs::MapAllData row = levelConfigs[cardIndex];
  const int kind = Configs::GetSceneType(&row);
  Log::Info(std::string(kTag) + " ========== 触发跳转: " + row.world_title +
            " (ID: " + std::to_string(row.id) + ", Type: " + std::to_string(kind) + ") ==========");
  // Kind 2 is let through because its address may come from url instead of map_scene.
  if (kind != 2 && row.map_scene.empty()) {
    Log::Warning(std::string(kTag) + " 缺少场景配置，无法跳转");
    return;
  }
  const bool isWebAddress = engine::Strings::StartsWith(row.map_scene, "http://") ||
                            engine::Strings::StartsWith(row.map_scene, "https://");
  // A page on a site not configured cannot be reached: the in-app page
  // shows the game's offline note instead.
  const std::string url = row.url.value_or(std::string());
  const std::string pageUrl = WebAddressPolicy::Resolve(url);
  // A row that gives a url which resolves to nothing counts as unreachable; a row without a url
  // does not.
  const bool unreachable = (kind == 2 || kind == 3) && !url.empty() && pageUrl.empty();
  // Addresses come from a remote-updatable table: a disallowed one opens
  // nothing and records nothing.
  const std::string browserUrl = unreachable ? std::string()
                                 : kind == 2 ? (url.empty() ? row.map_scene : pageUrl)
                                 : (kind != 3 && isWebAddress) ? row.map_scene
                                                               : std::string();
  if (!browserUrl.empty() && !WebAddressPolicy::IsAllowed(browserUrl, kTag)) return;
  // Reached with nothing to open when a kind 2 row has neither url nor map_scene.
  if (kind == 2 && browserUrl.empty() && !unreachable) {
    Log::Warning(std::string(kTag) + " 缺少场景配置，无法跳转");
    return;
  }
  // The in-app page has to pass the same check as a browser address, and also before anything is
  // saved.
  if (kind == 3 && !pageUrl.empty() && !WebAddressPolicy::IsAllowed(pageUrl, kTag)) return;
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
  StagesParser::currentMapId = row.id;
  StagesParser::currentMapType = row.world_type;
  // World indices count from 1 and set indices from 0, so world_index 1 becomes set 0.
  StagesParser::currSetIndex = row.world_index - 1;
  engine::PlayerPrefs::SetInt("CurrentMapId", row.id);
  // SpawnCards reads this value back when currentMapType is not set, which lets the strip return
  // to the same world type.
  engine::PlayerPrefs::SetInt("CurrentMapWorldType", row.world_type);
  engine::PlayerPrefs::SetInt("CurrentMapWorldIndex", row.world_index);
  engine::PlayerPrefs::Save();
  if (!browserUrl.empty()) {
    OpenBrowser(browserUrl);
    return;
  }
  if (kind == 3 || unreachable) {
    // For an unreachable page this stores an empty address, which also replaces the one left by an
    // earlier click.
    engine::PlayerPrefs::SetString(WebViewController::kUrlKey, pageUrl);
    engine::PlayerPrefs::Save();
  }
  // An unreachable row goes to the web page scene whatever its map_scene says. A reachable kind 3
  // row loads its own map_scene, with the address already saved.
  const std::string scene = unreachable ? std::string(WebViewController::kSceneName) : row.map_scene;
  Log::Info(std::string(kTag) + " 加载场景: " + scene);
  StartRoutine(LoadLevelScene(scene));
}

void LevelMapController::OpenBrowser(const std::string& url) {
  Log::Info(std::string(kTag) + " 外部跳转 URL: " + url);
  engine::Application::OpenURL(url);
}

engine::Routine LevelMapController::ResetClickFlag() {
  co_await engine::WaitForSeconds{kClickGuardSeconds};
  isProcessingClick = false;
}

// The name is taken by value because the routine outlives the caller's local string: a reference
// would dangle after the co_await.
engine::Routine LevelMapController::LoadLevelScene(std::string sceneName) {
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenWorld();
  // Recorded before the load, while the active scene is still the one being left.
  Game::Routing::RouterManager::Instance().SetLastSceneName(
      engine::SceneManager::GetActiveScene().name());
  // The door hangs under _GUI's parent. Each part of the lookup may be missing; the animation is
  // then skipped, but the wait and the load still follow.
  if (engine::GameObject* gui = engine::GameObject::Find("_GUI"))
    if (engine::Transform* parent = gui->transform()->parent())
      if (engine::Transform* door = parent->Find("LOADING HOLDER NEW/Loading Animation Vrata"))
        if (auto* animator = door->gameObject()->GetComponent<engine::Animator>())
          if (animator->HasState("Loading Zidovi Dolazak")) animator->Play("Loading Zidovi Dolazak");
  co_await engine::WaitForSeconds{kDoorSeconds};
  engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game::maps
