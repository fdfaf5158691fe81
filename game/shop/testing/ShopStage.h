/*
 * Builds a shop scene in code and gives tests short ways to read it back. A test constructs the
 * stage, writes a price list, sets the public options if the defaults don't suit, and calls Open,
 * which registers and loads the scene and steps it until the shop is usable. The options and the
 * list must be in place before Open, because Build and the first frames read them. The helpers
 * then look at the live shop and the monkey model, so they need an opened scene.
 */
#pragma once
// A small shop scene in a headless harness: the shop object with its three
// customise holders of item cards, the power-up and banana cards, the
// counters, the footer marks and a monkey model with hat, backpack, shirt,
// ear and hair nodes. The price list comes from a temporary content folder.
//
//   ShopStage stage;
//   stage.PriceList(ShopStage::Rows({2, 3, 1}, {"200", "25"}));
//   stage.Open({3, 3, 2});                  // hats, shirts, backpacks
//   engine::Transform* hat = stage.Card(1, 0);
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/ui/SceneParts.h"
#include "game/shop/ShopManagerFull.h"

namespace game::shop::testing {

// Cards of each customise sub-tab.
struct ShopCounts {
  int hats = 3, shirts = 3, backpacks = 3;
};
// One clothing row's price and discount; the name is made from its place.
struct ShopPrice {
  // Kept as text because both go unchanged into XML attributes.
  std::string coins = "100", popust = "0";
};

// Owns process-wide state: the shop's statics, the settings and the content folder are set on
// construction and cleared or reset around its life, so two stages must not overlap.
struct ShopStage {
  using Counts = ShopCounts;
  using Price = ShopPrice;

  // Declared before the harness and so destroyed after it: the folders outlive the scene that uses
  // them.
  engine::testing::TempFolder data, content;
  engine::testing::Harness h;
  int buildIndex = 1;
  // Copied to the shop's EarsAndHairCustomization by Build, so a change after Open has no effect.
  bool earsAndHair = false;
  float aspect = 16.0f / 9.0f;

  ShopStage() {
    ShopManagerFull::ResetStatics();  // a shop of its own
    // The harness object exists by now, but it is launched in Open, so the launch already sees
    // these folders.
    engine::Settings::Set("dataDir", data.path().string());
    engine::Resources::SetContentDir(content.path());
  }
  ~ShopStage() {
    // Runs before the members are destroyed, so the preferences close while their folder is still
    // there.
    engine::PlayerPrefs::Close();
    engine::Resources::SetContentDir({});
    engine::Settings::Reset();
  }

  // The rows are inserted as they are, without escaping, so they must already be well-formed XML.
  void PriceList(const std::string& rows) {
    content.Write("xmls/Shop/Shop_en.xml", "<shop>" + rows + "</shop>");
  }
  // Clothing rows at the given prices (missing ones: 100, no discount), then
  // power-ups at 250, 100, 500 and the banana at 2000.
  static std::string Rows(Counts n, const std::vector<Price>& hats = {},
                          const std::vector<Price>& shirts = {}, const std::vector<Price>& backpacks = {}) {
    std::string out;
    auto category = [&](const char* kategorija, int count, const std::vector<Price>& prices) {
      for (int i = 0; i < count; ++i) {
        // Prices match rows by position. Two hats with a single price of 200 give rows of 200 and
        // 100; prices beyond the count are ignored.
        const Price p = i < static_cast<int>(prices.size()) ? prices[i] : Price{};
        // Row names count from 0 while the card objects count from 1, so the row "Hats 0" stands
        // beside the card "Hats 1".
        out += std::string("<i kategorija=\"") + kategorija + "\" coins=\"" + p.coins +
               "\" banana=\"1\" popust=\"" + p.popust + "\">" + kategorija + " " + std::to_string(i) + "</i>";
      }
    };
    category("Hats", n.hats, hats);
    category("Shirts", n.shirts, shirts);
    category("BackPack", n.backpacks, backpacks);
    // Added whatever the counts are, with the power-ups in the same order as the cards Build makes
    // for them.
    out += "<i kategorija=\"PowerUps\" coins=\"250\" popust=\"0\">Double</i>"
           "<i kategorija=\"PowerUps\" coins=\"100\" popust=\"0\">Magnet</i>"
           "<i kategorija=\"PowerUps\" coins=\"500\" popust=\"0\">Shield</i>"
           "<i kategorija=\"Banana\" coins=\"2000\" popust=\"0\">Banana</i>";
    return out;
  }

  // Builds the scene and runs its first frames: the price list is read.
  ShopManagerFull& Open(Counts n = {}) {
    // The scene callback holds this stage's address and a copy of the counts, so the stage must
    // stay in place until the scene has been built.
    h.RegisterScene("ShopScene", buildIndex, [this, n](engine::Scene&) { Build(n); });
    h.Launch();
    h.LoadScene("ShopScene");
    h.Step(3);
    return *ShopManagerFull::ShopObject;
  }

  ShopManagerFull& shop() { return *ShopManagerFull::ShopObject; }
  // Sub-tab 1 is hats, 2 is shirts and other values mean backpacks. The index starts at 0 and is
  // not checked against the list.
  engine::Transform* Card(int subTab, int i) {
    const ShopManagerFull::Cards& cards =
        subTab == 1 ? shop().HatsObjects : subTab == 2 ? shop().ShirtsObjects : shop().BackPacksObjects;
    return cards[i]->transform();
  }
  // Tests the node's own flag, so a node switched on under a hidden parent still counts as shown;
  // a missing node gives false.
  static bool Shown(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root->Find(path);
    return t && t->gameObject()->activeSelf();
  }
  // Unlike Shown, this needs the path to exist and to carry a TextMesh, as neither result is
  // checked.
  static std::string Text(engine::Transform* root, std::string_view path) {
    return root->Find(path)->gameObject()->GetComponent<engine::TextMesh>()->text;
  }
  static engine::Color Colour(engine::Transform* root, std::string_view path) {
    return root->Find(path)->gameObject()->GetComponent<engine::TextMesh>()->color;
  }
  // Paths start below MonkeyHolder, so they begin with the model's own name.
  static engine::Transform* Model(std::string_view path) {
    return engine::GameObject::Find("MonkeyHolder")->transform()->Find(path);
  }
  // The numbered slot stays active and its first child is what gets switched, hence the look at
  // child 0.
  static bool HatShown(int hat) {
    return Model("VaziduZivivaz/ROOT/Hip/Spine/Chest/Neck/Head/" + std::to_string(hat))
        ->GetChild(0)->gameObject()->activeSelf();
  }
  // Valid for 0 to 5, the slots Build puts on the spine.
  static bool BackpackShown(int backpack) {
    return Model("VaziduZivivaz/ROOT/Hip/Spine/" + std::to_string(backpack))->GetChild(0)->gameObject()->activeSelf();
  }

 private:
  // Makes one item card with both price fields, the one for discounts and the one without, so that
  // a test can see which is shown.
  static engine::GameObject* Card(const std::string& name, engine::GameObject* parent) {
    using frame::Label;
    using frame::Node;
    auto* card = Node(name, parent);
    Node("Zakkljucano", card);
    Label("Coins Number", Node("Polje za unos COINA U shopu - Shop", card), {}, "", 0.2f, 1);
    Label("Coins Number", Node("Polje za unos COINA U shopu - Shop_NoDiscount", card), {}, "", 0.2f, 1);
    for (const char* badge : {"Bedz - Popust", "Popust"})
      Label("Number Shadow", Label("Number", Node("Text", Node(badge, card)), {}, "", 0.2f, 1), {}, "", 0.2f, 1);
    Label("ime", Node("Text", card), {}, "", 0.2f, 1);
    // Goes under the Text node created just above, which therefore has to come first.
    Label("Banana", card->transform()->Find("Text")->gameObject(), {}, "", 0.2f, 1);
    Node("Stikla", card)->SetActive(false);
    return card;
  }

  // Builds the model and the shop's tree first and attaches the shop component at the end, when
  // the nodes it is given exist.
  void Build(Counts n) {
    using frame::Label;
    using frame::Node;
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->AddComponent<engine::Camera>()->SetAspect(aspect);
    camera->SetTag("MainCamera");
    auto* model = Node("VaziduZivivaz", Node("MonkeyHolder", nullptr, {0, -0.7f, 0}));
    auto* spine = Node("Spine", Node("Hip", Node("ROOT", model)));
    auto* head = Node("Head", Node("Neck", Node("Chest", spine)));
    // At least 15 head slots whatever the card count: 3 hats still give slots 0 to 14, and 20 hats
    // give 0 to 19.
    for (int i = 0; i < std::max(15, n.hats); ++i) Node("Hat", Node(std::to_string(i), head))->SetActive(false);
    for (int i = 0; i < 6; ++i)
      frame::Drawn("Mesh", Node(std::to_string(i), spine), {}, "", 1)->SetActive(false);
    Node("custom_Majica", model)->AddComponent<engine::MeshRenderer>();
    model->transform()->Find("custom_Majica")->gameObject()->SetActive(false);
    Node("Usi", model);
    Node("Kosa", model);
    Node("ButterflyHolder", model->transform()->parent()->gameObject());
    frame::Drawn("RefZaSedenje_AndjeoskaKrila", nullptr, {0, -20, 0}, "", 0);

    auto* root = Node("ShopRoot", nullptr);
    auto* tabs = Node("Customize Tabovi", Node("3 Customize", root));
    const char* holders[] = {"1Hats", "2Shirts", "3BackPack"};
    const char* names[] = {"Hats ", "Shirts ", "BackPacks "};
    const int counts[] = {n.hats, n.shirts, n.backpacks};
    // Collected in creation order, so index i in the shop's lists is the card named with i + 1.
    std::vector<engine::Ref<engine::GameObject>> cards[3];
    for (int k = 0; k < 3; ++k) {
      auto* holder = Node(holders[k], tabs);
      for (int i = 0; i < counts[k]; ++i) cards[k].push_back(Card(names[k] + std::to_string(i + 1), holder));
    }
    auto* footer = Node("ZidFooterShop", root);
    for (const char* sub : {"1HatsShopTab", "2TShirtsShopTab", "3BackPackShopTab"})
      Node("Znak Uzvika telo", frame::Drawn(sub, footer, {}, "", 1))->SetActive(false);
    Node("Znak Uzvika telo", Node("Custumization", nullptr))->SetActive(false);
    // These panels must exist before the power-up and banana cards below, which find them by name
    // and use the result unchecked.
    for (const char* panel : {"1 Free Coins", "2 Shop - BANANA", "4 Power-Ups"}) Node(panel, root);
    std::vector<engine::Ref<engine::GameObject>> powerUps;
    for (const char* card : {"Double Coins", "Magnet", "Shield"}) {
      auto* c = Card(std::string("Shop POWERUP ") + card, root->transform()->Find("4 Power-Ups")->gameObject());
      Label("Number", Node(std::string(card) + " Number", c), {}, "", 0.2f, 1);
      powerUps.push_back(c);
    }
    Card("Shop Banana", root->transform()->Find("2 Shop - BANANA")->gameObject());
    // Nested calls read from the inside out: the label ends up at Zid Shop/Zid Header i Footer/Zid
    // Footer Shop/Banana Number/Number under the banana panel.
    Label("Number",
          Node("Banana Number",
               Node("Zid Footer Shop",
                    Node("Zid Header i Footer", Node("Zid Shop", root->transform()->Find("2 Shop - BANANA")->gameObject())))),
          {}, "", 0.2f, 1);
    Label("Coins Number", Node("Coins", Node("Shop Interface", root)), {}, "", 0.2f, 1);
    Label("ButtonBuy", frame::Drawn("Buy Button", root, {}, "", 1), {}, "", 0.2f, 1);
    Node("ButtonBackShop", root);

    auto* shop = root->AddComponent<ShopManagerFull>();
    shop->EarsAndHairCustomization = earsAndHair;
    shop->HatsObjects = cards[0];
    shop->ShirtsObjects = cards[1];
    shop->BackPacksObjects = cards[2];
    shop->PowerUpsObjects = powerUps;
    // One entry per shirt card, so a shirt's index is also valid here.
    shop->TShirtColors.assign(n.shirts, engine::Color::red());
  }
};

}  // namespace game::shop::testing
