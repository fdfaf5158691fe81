#include "engine/frontend/SdlFrontEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/assets/Resources.h"
#include "engine/core/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/device/Application.h"
#include "engine/frontend/PngWriter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::TempFolder;
using engine::testing::UIScene;

namespace {

struct Rgb {
  int r, g, b;
};

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

// A picture of four coloured quarters, so a test sees which way up it is drawn.
std::vector<std::uint8_t> Quarters(int size) {
  std::vector<std::uint8_t> px;
  for (int row = 0; row < size; ++row)  // top row first
    for (int col = 0; col < size; ++col) {
      bool top = row < size / 2, left = col < size / 2;
      Rgb c = top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
      px.insert(px.end(), {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), 255});
    }
  return px;
}

// A red frame round a blue middle: `border` pixels of red on a `size` square.
std::vector<std::uint8_t> Framed(int size, int border) {
  std::vector<std::uint8_t> px;
  for (int row = 0; row < size; ++row)
    for (int col = 0; col < size; ++col) {
      bool edge = row < border || col < border || row >= size - border || col >= size - border;
      px.insert(px.end(), {std::uint8_t(edge ? 255 : 0), 0, std::uint8_t(edge ? 0 : 255), 255});
    }
  return px;
}

// A 320 x 240 screen drawn offscreen; one world unit is 100 pixels.
struct DrawnScene {
  Harness h;
  TempFolder content;
  SdlFrontEnd frontEnd{{.window = false, .softwareRenderer = true}};
  Camera* camera = nullptr;
  std::optional<UIScene> ui;
  TextureData shot;

  bool Open() {
    Resources::SetContentDir(content.path());
    h.Launch();
    Screen::SetResolution(320, 240);
    if (!frontEnd.Open()) return false;
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(1.2f);
    camera->SetBackgroundColor({0.2f, 0.2f, 0.2f, 1});
    ui.emplace();
    return true;
  }
  ~DrawnScene() { Resources::SetContentDir({}); }

  void Picture(const std::string& path, int size, const std::vector<std::uint8_t>& rgba) {
    std::filesystem::create_directories((content / path).parent_path());
    ASSERT_TRUE(PngWriter::Write((content / path).string(), size, size, rgba));
  }

  void Render() {
    h.Step();
    frontEnd.Present();
    shot = frontEnd.ReadPixels();
    ASSERT_EQ(shot.width, 320);
  }
  // Screen pixels, origin bottom left.
  Rgb At(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(shot.height - 1 - y) * shot.width + x) * 4;
    return {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]};
  }
  bool Is(int x, int y, Rgb want, int tolerance = 12) const {
    Rgb c = At(x, y);
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
  }
  // Columns holding near-white pixels in a box, first and last.
  std::pair<int, int> InkColumns(Rect box) const {
    int first = -1, last = -1;
    for (int x = int(box.x); x < int(box.xMax()); ++x)
      for (int y = int(box.y); y < int(box.yMax()); ++y)
        if (Rgb c = At(x, y); c.r > 200 && c.g > 200 && c.b > 200) {
          if (first < 0) first = x;
          last = x;
        }
    return {first, last};
  }
};

#define OPEN_OR_SKIP(scene) \
  if (!(scene).Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError()

ui::Text* Label(GameObject* parent, std::string text, int size) {
  auto* obj = ui::CreateUIObject("Label", parent);
  auto* rt = ui::RectOf(obj);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  auto* label = obj->AddComponent<ui::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(size);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color::white());
  return label;
}

}  // namespace

TEST(SdlFrontEnd, DrawsASpriteAButtonWithALabelAndAHalfFilledImage) {
  DrawnScene s;
  OPEN_OR_SKIP(s);
  s.Picture("art/quarters.png", 8, Quarters(8));
  s.content.Write("art/quarters.sprite.json",
                  R"({"width":8,"height":8,"pixelsPerUnit":8,"image":"quarters.png"})");
  auto* sprite = GameObject::Create("Quarters")->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::Load("art/quarters");
  sprite->transform()->SetPosition({-0.9f, 0.5f, 0});  // pixels 20..120 x 120..220

  auto* card = GameObject::Create("Card")->AddComponent<SpriteRenderer>();
  card->sprite = std::make_shared<Sprite>();
  card->sprite->name = "card";
  card->sprite->rect = {0, 0, 100, 100};
  card->color = {1, 0, 1, 1};
  card->transform()->SetPosition({0.9f, 0.5f, 0});  // pixels 200..300 x 120..220

  auto* button = UIScene::MakeButton("Play", s.ui->canvas, {20, 20, 180, 60});
  button->gameObject()->GetComponent<ui::Image>()->SetColor({0.1f, 0.4f, 0.9f, 1});
  Label(button->gameObject(), "开始 Start", 24);
  auto* bar = UIScene::MakeImage("Bar", s.ui->canvas, {220, 20, 80, 60});
  bar->SetColor(Color::green());
  bar->SetType(ui::Image::Type::Filled);
  bar->SetFillMethod(ui::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.5f);
  s.Render();

  // The picture, right way up, from its PNG.
  EXPECT_TRUE(s.Is(45, 195, kRed));
  EXPECT_TRUE(s.Is(95, 195, kGreen));
  EXPECT_TRUE(s.Is(45, 145, kBlue));
  EXPECT_TRUE(s.Is(95, 145, kYellow));
  EXPECT_TRUE(s.Is(10, 230, {51, 51, 51}));  // the camera's background round it
  EXPECT_EQ(s.frontEnd.painter()->filePixels(), 8 * 8);  // counted against the cap
  // No picture: a rounded box in the renderer's colour with the name on it.
  EXPECT_TRUE(s.Is(210, 130, {255, 0, 255}));
  EXPECT_TRUE(s.Is(201, 121, {51, 51, 51}));  // the rounded corner
  auto [nameFrom, nameTo] = s.InkColumns({200, 150, 100, 40});
  EXPECT_GT(nameTo - nameFrom, 10);
  EXPECT_LT(std::abs((nameFrom + nameTo) / 2 - 250), 6);
  // The button, and its label in both scripts centred on it.
  EXPECT_TRUE(s.Is(25, 25, {26, 102, 230}));
  auto [from, to] = s.InkColumns({20, 20, 180, 60});
  EXPECT_GT(to - from, 80);
  EXPECT_LT(std::abs((from + to) / 2 - 110), 6);
  // Filled halfway from the left.
  EXPECT_TRUE(s.Is(230, 50, kGreen));
  EXPECT_TRUE(s.Is(290, 50, {51, 51, 51}));

  TempFolder out;
  std::string path = (out / "shot.png").string();
  ASSERT_TRUE(s.frontEnd.SaveScreenshot(path));
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  auto png = TextureData::Decode(bytes);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->rgba, s.shot.rgba);
}

TEST(SdlFrontEnd, KeepsCameraAndSortingOrderViewportsMasksAndEffects) {
  DrawnScene s;
  OPEN_OR_SKIP(s);
  auto square = [](const char* name, Color c, Vector3 at, int order) {
    auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(Texture2D::Create(1, 1, {255, 255, 255, 255}, name), {0, 0, 1, 1},
                               {0.5f, 0.5f}, 1);
    r->color = c;
    r->sortingOrder = order;
    r->transform()->SetPosition(at);
    r->transform()->SetLocalScale({0.6f, 0.6f, 1});
    return r;
  };
  square("Front", Color::red(), {-1.0f, 0.6f, 0}, 1);
  square("Back", {0, 0, 1, 1}, {-0.8f, 0.6f, 0}, 0);  // made later, sorted below
  // A second camera over the right quarter: its own background, and it
  // sees only layer 8, so the squares stay out of it.
  auto* side = GameObject::Create("Side")->AddComponent<Camera>();
  side->transform()->SetPosition({0, 0, -10});
  side->SetDepth(1);
  side->SetRect({0.75f, 0, 0.25f, 1});
  side->SetBackgroundColor({0, 1, 0, 1});
  side->SetCullingMask(1 << 8);
  square("Wide", {1, 1, 0, 1}, {0, 0, 0}, 5)->transform()->SetLocalScale({10, 0.2f, 1});

  s.content.Write("art/framed.sprite.json",
                  R"({"width":12,"height":12,"pixelsPerUnit":20,"border":[4,4,4,4],)"
                  R"("image":"framed.png"})");
  s.Picture("art/framed.png", 12, Framed(12, 4));
  auto* panel = UIScene::MakeImage("Panel", s.ui->canvas, {20, 20, 100, 60});
  panel->SetSprite(Sprite::Load("art/framed"));
  panel->SetType(ui::Image::Type::Sliced);
  auto* faded = UIScene::MakeImage("Faded", s.ui->canvas, {150, 20, 40, 40});
  faded->gameObject()->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
  auto* outlined = UIScene::MakeImage("Outlined", s.ui->canvas, {210, 20, 30, 30});
  auto* outline = outlined->gameObject()->AddComponent<ui::Outline>();
  outline->SetEffectColor(Color::red());
  outline->SetEffectDistance({4, 4});
  s.Render();

  EXPECT_TRUE(s.Is(70, 180, kRed));  // the overlap: order 1 over order 0
  EXPECT_TRUE(s.Is(100, 180, kBlue));
  EXPECT_TRUE(s.Is(300, 200, kGreen));   // the side camera's viewport
  EXPECT_TRUE(s.Is(200, 120, kYellow));  // layer 0, main camera
  EXPECT_TRUE(s.Is(300, 120, kGreen));   // ... but not the side one
  // Nine-sliced: the red frame keeps its 20 units; stretched it would be 33 wide.
  EXPECT_TRUE(s.Is(30, 50, kRed));
  Rgb past = s.At(45, 50);
  EXPECT_GT(past.b, past.r);
  EXPECT_TRUE(s.Is(70, 50, kBlue));
  EXPECT_TRUE(s.Is(170, 40, {153, 153, 153}));  // white at half alpha over grey 51
  EXPECT_TRUE(s.Is(225, 35, {255, 255, 255}));  // the image over its outline...
  EXPECT_TRUE(s.Is(208, 35, kRed));             // ... which shows round it
  EXPECT_TRUE(s.Is(225, 52, kRed));
}

TEST(SdlFrontEnd, AWrappedLineWiderInItsFontThanMeasuredStaysInItsLabel) {
  DrawnScene s;
  OPEN_OR_SKIP(s);
  // Capital Ws are about twice as wide in the font as the measure gives them.
  auto* box = UIScene::MakeImage("Box", s.ui->canvas, {60, 100, 200, 60});
  box->SetColor({0.2f, 0.2f, 0.2f, 1});
  Label(box->gameObject(), "WWWWWWWWWW", 40);
  auto* free = UIScene::MakeImage("Free", s.ui->canvas, {60, 20, 200, 60});
  free->SetColor({0.2f, 0.2f, 0.2f, 1});
  Label(free->gameObject(), "WWWWWWWWWW", 40)->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
  s.Render();
  auto [from, to] = s.InkColumns({0, 100, 320, 60});
  EXPECT_GE(from, 60);
  EXPECT_LT(to, 260);
  EXPECT_GT(to - from, 150);  // drawn smaller, not cut
  // A label that may overflow keeps its font's size.
  auto [freeFrom, freeTo] = s.InkColumns({0, 20, 320, 60});
  EXPECT_GT(freeTo - freeFrom, 250);
}

// A label on a bare flat box is copied as its line blended onto the box
// once; a box drawn as a picture of the same colour has its labels blended
// as they are drawn. Both give the same pixels, also where something drawn
// before a label (a shade, another label's ink) lies in the label's box.
TEST(SdlFrontEnd, TextOnABareFlatBoxIsCopiedWithThePixelsOfItsBlend) {
  const Rect box{20, 20, 280, 200};
  const std::uint8_t colour[3] = {13, 26, 77};
  struct Drawn {
    TextureData shot;
    std::size_t copied = 0;
  };
  using Extra = std::function<void(GameObject* box)>;
  auto draw = [&](bool flat, const Extra& extra) -> std::optional<Drawn> {
    DrawnScene s;
    if (!s.Open()) return std::nullopt;
    auto* image = UIScene::MakeImage("Box", s.ui->canvas, box);
    if (flat) {
      image->SetColor({colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1});
    } else {
      std::vector<std::uint8_t> px;
      for (int i = 0; i < int(box.width * box.height); ++i)
        px.insert(px.end(), {colour[0], colour[1], colour[2], 255});
      auto tex = Texture2D::Create(int(box.width), int(box.height), std::move(px), "box");
      image->SetSprite(Sprite::Create(tex, {0, 0, box.width, box.height}, {0, 0}, 100));
    }
    extra(image->gameObject());
    s.Render();
    s.Render();
    return Drawn{s.shot, s.frontEnd.painter()->textsOnBackdrops()};
  };
  auto label = [](GameObject* box, Rect at, const char* text) {
    Label(UIScene::Box("At", box, at), text, 28)->SetColor({1, 0.85f, 0.3f, 1});
  };
  const struct {
    const char* what;
    Extra extra;
    bool copied;
  } cases[] = {
      {"a label alone", [&](GameObject* b) { label(b, {0, 120, 280, 60}, "开始 Start"); }, true},
      {"a shade under the label",
       [&](GameObject* b) {
         UIScene::MakeImage("Shade", b, {100, 110, 60, 80})->SetColor({1, 0, 0, 0.5f});
         label(b, {0, 120, 280, 60}, "开始 Start");
       },
       false},
      {"a label over another's ink",
       [&](GameObject* b) {
         label(b, {0, 60, 280, 60}, "WWWWWW");
         label(b, {0, 78, 280, 60}, "WWWWWW");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto copied = draw(true, c.extra);
    if (!copied) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
    auto blended = draw(false, c.extra);
    ASSERT_TRUE(blended);
    EXPECT_EQ(blended->copied, 0u);
    if (c.copied) EXPECT_GT(copied->copied, 0u);
    EXPECT_TRUE(copied->shot.rgba == blended->shot.rgba) << "the copy differs from the blend";
  }
}

TEST(SdlFrontEnd, RunTimePixelsShowTheirChangesAndWorldTextSitsAtItsAnchor) {
  DrawnScene s;
  OPEN_OR_SKIP(s);
  auto tex = Texture2D::Create(1, 1, {255, 0, 0, 255}, "photo");
  auto* photo = GameObject::Create("Photo")->AddComponent<SpriteRenderer>();
  photo->sprite = Sprite::Create(tex, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.02f);  // 50 units: all over
  photo->sortingOrder = -1;
  auto* label = GameObject::Create("Score")->AddComponent<TextMesh>();
  label->text = "88";
  label->fontSize = 40;
  label->characterSize = 0.1f;
  label->anchor = TextAnchor::MiddleCenter;
  label->alignment = TextAlignment::Center;
  label->color = Color::white();
  label->transform()->SetPosition({-0.8f, 0, 0});  // 80 pixels left of the centre
  s.Render();
  EXPECT_TRUE(s.Is(300, 200, kRed));
  auto [from, to] = s.InkColumns({0, 100, 320, 40});
  EXPECT_LT(std::abs((from + to) / 2 - 80), 6);
  EXPECT_GT(to - from, 30);  // two digits of 40 pixels

  tex->SetPixels32({0, 0, 255, 255});
  s.Render();
  EXPECT_TRUE(s.Is(300, 200, kBlue));
}

// A damaged picture file is drawn as a missing one is: the sprite's box in its
// colour with the picture's name on it, and one error naming the file, however
// many frames show it.
TEST(SdlFrontEnd, DamagedPictureDrawsAsAMissingOneWithOneError) {
  DrawnScene s;
  OPEN_OR_SKIP(s);
  std::string png = "\x89PNG\r\n\x1A\n";
  png += std::string("\0\0\0\x0DIHDR\0\0\0\x08\0\0\0\x08\x08\x06\0\0\0", 21) + "\xFF\xFF\xFF\xFF";
  s.content.Write("art/broken.png", png + std::string(72, '\x5A'));
  s.content.Write("art/broken.sprite.json",
                  R"({"width":8,"height":8,"pixelsPerUnit":8,"image":"broken.png"})");
  s.content.Write("art/missing.sprite.json",
                  R"({"width":8,"height":8,"pixelsPerUnit":8,"image":"missing.png"})");
  for (auto [name, x] : {std::pair{"broken", -0.9f}, {"missing", 0.9f}}) {
    auto* sprite = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Load(std::string("art/") + name);
    sprite->color = {1, 0, 1, 1};
    sprite->transform()->SetPosition({x, 0.5f, 0});  // pixels 20..120 / 200..300 x 120..220
  }
  Log::Clear();
  s.Render();
  s.Render();
  EXPECT_TRUE(s.Is(25, 125, {255, 0, 255}));
  EXPECT_TRUE(s.Is(205, 125, {255, 0, 255}));
  auto labelled = [&](int left) {  // white ink on the magenta box, round its centre
    for (int x = left + 20; x < left + 80; ++x)
      for (int y = 160; y < 180; ++y)
        if (s.Is(x, y, {255, 255, 255})) return true;
    return false;
  };
  EXPECT_TRUE(labelled(20)) << "the damaged picture's box is named";
  EXPECT_TRUE(labelled(200)) << "the missing picture's box is named";
  auto logged = Log::Recent();
  std::erase_if(logged, [](const LogEntry& e) { return e.level != LogLevel::Error; });
  std::string errors;
  for (const LogEntry& e : logged) errors += e.text + "\n";
  ASSERT_EQ(logged.size(), 2u) << errors;
  auto count = [&](const std::string& fragment) {
    return std::count_if(logged.begin(), logged.end(), [&](const LogEntry& e) {
      return e.text.find(fragment) != std::string::npos;
    });
  };
  EXPECT_EQ(count("broken.png: PNG decode failed"), 1);
  EXPECT_EQ(count("Missing picture"), 1);
}

namespace {

// Scenes of pictures for the painter's keeping of decoded files: "Marked"
// shows the quarters, "Big1".."Big3" each a drawing of kBig x kBig pixels,
// two of which are past what the painter keeps.
constexpr int kBig = 2900;
static_assert(2 * std::int64_t(kBig) * kBig > SdlPainter::kMaxFilePixels);
static_assert(std::int64_t(kBig) * kBig + 64 < SdlPainter::kMaxFilePixels);

struct PictureScenes {
  DrawnScene s;

  bool Open() {
    s.h.RegisterScene("Start", 0, [](Scene&) {});
    s.h.RegisterScene("Marked", 1, [](Scene&) { Show({"art/quarters"}); });
    for (int i = 1; i <= 3; ++i)
      s.h.RegisterScene("Big" + std::to_string(i), 1 + i,
                        [i](Scene&) { Show({"art/big" + std::to_string(i)}); });
    if (!s.Open()) return false;
    s.Picture("art/quarters.png", 8, Quarters(8));
    s.content.Write("art/quarters.sprite.json",
                    R"({"width":8,"height":8,"pixelsPerUnit":8,"image":"quarters.png"})");
    const char* colours[] = {"#ff0000", "#00ff00", "#0000ff"};
    for (int i = 1; i <= 3; ++i) {
      const std::string name = "art/big" + std::to_string(i);
      const std::string side = std::to_string(kBig), half = std::to_string(kBig / 2);
      s.content.Write(name + ".svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + side +
                                         R"(" height=")" + side + R"("><rect width=")" + half +
                                         R"(" height=")" + side + R"(" fill=")" + colours[i - 1] +
                                         R"("/><rect x=")" + half + R"(" width=")" + half +
                                         R"(" height=")" + side + R"(" fill="#ffff00"/></svg>)");
      s.content.Write(name + ".sprite.json", R"({"width":)" + side + R"(,"height":)" + side +
                                                 R"(,"pixelsPerUnit":)" + side +
                                                 R"(,"image":"big)" + std::to_string(i) +
                                                 R"(.svg"})");
    }
    return true;
  }
  // Each picture one unit (100 pixels) wide, side by side from the left.
  static void Show(std::vector<std::string> pictures) {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(1.2f);
    float x = -1.0f;
    for (const std::string& p : pictures) {
      auto* r = GameObject::Create(p)->AddComponent<SpriteRenderer>();
      r->sprite = Sprite::Load(p);
      r->transform()->SetPosition({x, 0, 0});
      x += 1.1f;
    }
  }
  TextureData Shown(std::string_view scene, LoadSceneMode mode = LoadSceneMode::Single) {
    SceneManager::LoadScene(scene, mode);
    s.Render();
    s.Render();
    return s.shot;
  }
  long decodes() const { return s.frontEnd.painter()->fileDecodes(); }
};

}  // namespace

// Left behind at a scene change, a picture is kept for a way back; past the
// cap the one left longest ago goes, and shown again it is decoded again to
// the same pixels.
TEST(SdlFrontEnd, APictureLeftBehindGoesPastTheCapAndDrawsTheSameWhenShownAgain) {
  PictureScenes p;
  OPEN_OR_SKIP(p);
  const TextureData big1 = p.Shown("Big1");
  EXPECT_TRUE(p.s.Is(30, 120, kRed));
  EXPECT_TRUE(p.s.Is(90, 120, kYellow));
  const TextureData marked = p.Shown("Marked");
  p.Shown("Big2");  // past the cap: Big1, left longest ago, goes
  EXPECT_EQ(p.decodes(), 3);
  const SdlPainter& painter = *p.s.frontEnd.painter();
  EXPECT_EQ(painter.filePixels(), 8 * 8 + kBig * kBig);
  // Back: the quarters were kept.
  EXPECT_EQ(p.Shown("Marked").rgba, marked.rgba);
  EXPECT_EQ(p.decodes(), 3);
  EXPECT_EQ(p.Shown("Big1").rgba, big1.rgba);
  EXPECT_EQ(p.decodes(), 4);
  EXPECT_LE(painter.filePixels(), SdlPainter::kMaxFilePixels);
}

// What the loaded scenes draw stays decoded however much that is, through
// scenes loaded beside it and a load of the scene again.
TEST(SdlFrontEnd, PicturesInUseSurviveSceneChanges) {
  PictureScenes p;
  OPEN_OR_SKIP(p);
  const TextureData marked = p.Shown("Marked");
  for (const char* big : {"Big1", "Big2", "Big3"}) p.Shown(big, LoadSceneMode::Additive);
  EXPECT_EQ(p.decodes(), 4);
  const SdlPainter& painter = *p.s.frontEnd.painter();
  EXPECT_EQ(painter.filePixels(), 8 * 8 + 3 * kBig * kBig);  // past the cap, all in use
  EXPECT_EQ(painter.releasedPixels(), 0);
  EXPECT_EQ(p.Shown("Marked").rgba, marked.rgba);
  EXPECT_EQ(p.decodes(), 4);  // the quarters were drawn again: kept
  EXPECT_LE(painter.filePixels(), SdlPainter::kMaxFilePixels);
}

// A label hidden long enough for its face to close draws the same when shown again.
TEST(SdlFrontEnd, ALabelWhoseFaceClosedDrawsTheSameAgain) {
  DrawnScene s;
  OPEN_OR_SKIP(s);
  ui::Text* label = Label(s.ui->canvas, "开始 Start", 31);
  s.Render();
  const TextureData shown = s.shot;
  const std::size_t faces = s.frontEnd.painter()->fonts().faces();
  label->gameObject()->SetActive(false);
  for (long frame = 0; frame <= FontLibrary::kKeepFrames; ++frame) s.frontEnd.Present();
  EXPECT_LT(s.frontEnd.painter()->fonts().faces(), faces);
  label->gameObject()->SetActive(true);
  s.Render();
  EXPECT_EQ(s.shot.rgba, shown.rgba);
}

TEST(SdlFrontEnd, NeedsAFrameBeforeAScreenshot) {
  DrawnScene s;
  OPEN_OR_SKIP(s);
  TempFolder out;
  EXPECT_FALSE(s.frontEnd.SaveScreenshot((out / "none.png").string()));
  EXPECT_TRUE(s.h.LogContains("No frame drawn yet", LogLevel::Error));
}

TEST(SdlFrontEnd, MouseEventsFromSdlClickAUiButtonOnce) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  Harness h;
  h.Launch();
  Screen::SetResolution(640, 480);  // fits the dummy desktop, so window pixels are screen pixels
  SdlFrontEnd window({.window = true, .vsync = false, .softwareRenderer = true});
  if (!window.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  EXPECT_TRUE(Application::hasWindowFrontEnd());
  UIScene ui;
  auto* ok = UIScene::MakeButton("Ok", ui.canvas, {100, 100, 200, 80});
  int clicks = 0;
  ok->onClick.AddListener([&] { ++clicks; });

  const Uint32 id = SDL_GetWindowID(window.window());
  auto mouse = [id](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  };
  using Frames = std::vector<std::vector<SDL_Event>>;  // what SDL holds before each frame
  struct Case {
    const char* name;
    Frames frames;
    int clicks;
  };
  const Case cases[] = {
      {"down and up before one frame",
       {{mouse(SDL_MOUSEMOTION, 200, 340), mouse(SDL_MOUSEBUTTONDOWN, 200, 340),
         mouse(SDL_MOUSEBUTTONUP, 200, 340)}},
       1},
      {"held for frames, moving a little",
       {{mouse(SDL_MOUSEBUTTONDOWN, 200, 340)},
        {mouse(SDL_MOUSEMOTION, 203, 338)},
        {},
        {mouse(SDL_MOUSEBUTTONUP, 203, 338)}},
       1},
      {"released off the button",
       {{mouse(SDL_MOUSEBUTTONDOWN, 200, 340)}, {mouse(SDL_MOUSEBUTTONUP, 500, 100)}},
       0},
      {"pressed off it",
       {{mouse(SDL_MOUSEBUTTONDOWN, 500, 100)}, {mouse(SDL_MOUSEBUTTONUP, 200, 340)}},
       0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    for (auto events : c.frames) {
      for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1);
      ASSERT_TRUE(window.PumpEvents());
      h.Step();
    }
    for (int i = 0; i < 4; ++i) {  // time for anything that would come late
      ASSERT_TRUE(window.PumpEvents());
      h.Step();
    }
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }

  window.Present();
  EXPECT_EQ(window.ReadPixels().width, 640);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window.PumpEvents());
}

// Run by ctest under Xvfb, whose OpenGL is Mesa's CPU rasteriser.
TEST(SdlFrontEndWindow, OpenGlDrawingOnTheCpuGivesWayToSdlsSoftwareRendererUnlessAskedFor) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  auto rendererName = [](SdlFrontEnd& fe) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(fe.window()), &info);
    return std::string(info.name ? info.name : "");
  };
  Harness h;
  h.Launch();
  Screen::SetResolution(320, 240);
  {
    SdlFrontEnd window({.window = true, .vsync = false, .audio = false});
    ASSERT_TRUE(window.Open()) << SDL_GetError();
    EXPECT_EQ(rendererName(window), "software");
    EXPECT_TRUE(h.LogContains("OpenGL draws on the CPU here"));
    h.Step();
    window.Present();
    EXPECT_EQ(window.ReadPixels().width, 320);
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SdlFrontEnd asked({.window = true, .vsync = false, .audio = false});
  const bool opened = asked.Open();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  if (!opened) GTEST_SKIP() << "no OpenGL here: " << SDL_GetError();
  EXPECT_EQ(rendererName(asked), "opengl");
}

