#pragma once
// The runner shop and dressing room, one per shop scene: its price list and
// unlocks, the monkey model's wardrobe, the four tabs and the purchases.
// The scene's tap handling calls the operations; the customise carousels
// report the centred item.
//
//   if (auto* shop = ShopManagerFull::ShopObject.Get()) shop->PozoviTab(3);
//   shop->PozoviCustomizationTab(2);  shop->KupiItem();  shop->SkloniShop();
//   int hats = ShopManagerFull::BrojOtkljucanihKapa + 1;   // unlocked hats
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/frame/store/OutfitShop.h"
#include "game/shop/ShopPriceList.h"

namespace game::shop {

class ShopManagerFull : public engine::Behaviour<ShopManagerFull>, public frame::OutfitShop {
 public:
  using Cards = std::vector<engine::Ref<engine::GameObject>>;
  using Texts = std::vector<std::string>;

  inline static engine::Ref<ShopManagerFull> ShopObject;
  // Every static back to its first value, the carousels' switches with them:
  // a shop of a new scene starts as in a fresh process.
  static void ResetStatics();

  // ---- price list and unlocks ----
  int BrojItemaShopHats = 0, BrojItemaShopShirts = 0, BrojItemaShopBackPack = 0, BrojItemaShop = 0;
  Cards HatsObjects, ShirtsObjects, BackPacksObjects;  // by item number (scene data)
  Cards PowerUpsObjects;                               // double coins, magnet, shield
  std::string aset;                                    // the price list last loaded
  Texts ImenaHats, ImenaShirts, ImenaBackPacks, ImenaPowerUps;
  Texts CoinsHats, CoinsShirts, CoinsBackPacks, CoinsPowerUps;  // discounted where it applies
  Texts BananaHats, BananaShirts, BananaBackPacks;
  Texts PopustHats, PopustShirts, PopustBackPacks, PopustPowerUps;  // "0" no discount
  std::string ImeBanana, cenaBanana, PopustBanana;
  std::vector<int> ZakljucaniHats, ZakljucaniShirts, ZakljucaniBackPacks;  // 1 unlocked
  float ProcenatOtkljucan = 0;
  // Last unlocked item number of each category, -1 none; the "Stari" ones as stored before.
  inline static int BrojOtkljucanihKapa = -1, BrojOtkljucanihMajici = -1, BrojOtkljucanihRanceva = -1;
  inline static int StariBrojOtkljucanihKapa = 0, StariBrojOtkljucanihMajici = 0,
                    StariBrojOtkljucanihRanceva = 0;
  std::string StariBrojOtkljucanihItema;
  Texts StariBrojOtkljucanihItemaNiz;
  bool ImaNovihKapa = false, ImaNovihMajica = false, ImaNovihRanceva = false;
  inline static const engine::Color PopustBoja{0.11373f, 0.82353f, 0.38039f, 1};
  inline static bool ShopInicijalizovan = false;

  void RefresujImenaItema();
  engine::Routine PokreniInicijalizacijuShopa();
  void PokreniShop();
  void PobrisiSveOtkljucanoIzShopa();
  void ProveriStanjeCelogShopa();

  // ---- wardrobe ----
  inline static int AktivanSesir = -1, AktivnaMajica = -1, AktivanRanac = -1;
  int PreviewSesir = -1, PreviewMajica = -1, PreviewRanac = -1;
  inline static int AktivanItemSesir = 0, AktivanItemMajica = 0, AktivanItemRanac = 0;
  int TrenutniSelektovanSesir = 999, TrenutnoSelektovanaMajica = 999, TrenutnoSelektovanRanac = 999;
  // 0 buy, 1 too few coins, 2 equip, 3 unequip, 4 locked.
  inline static int BuyButtonState = 0;
  inline static bool PreviewState = false;
  inline static std::vector<int> SveStvariZaOblacenjeHats, SveStvariZaOblacenjeShirts,
      SveStvariZaOblacenjeBackPack;
  Texts Hats, Shirts, BackPacks;
  Texts AktivniItemi;
  std::string AktivniItemString;
  Texts UsiHats, KosaHats;                  // per hat: "1" ears (hair) shown
  bool EarsAndHairCustomization = false;    // scene data
  inline static bool ImaUsi = false, ImaKosu = false;
  std::vector<engine::Color> TShirtColors;  // by shirt number (scene data)
  engine::Ref<engine::GameObject> MajmunBobo, ButtonShop, ButtonShopSprite, CoinsNumber;

  void ObuciMajmunaNaStartu();
  void SviItemiInvetory();
  void ProveraTrenutnogItema(int TrenutniItem);
  void ProveriStanjeSesira(int TrenutniItem);
  void ProveriStanjeMajica(int TrenutniItem);
  void ProveriStanjeRanca(int TrenutniItem);
  void PreviewItem();
  void KupiItem();
  void OcistiPreview();
  void OcistiMajmuna();

  // ---- tabs, power-ups, bananas ----
  inline static bool otvorenShop = false;
  inline static int AktivanTab = 0;               // 1 free coins, 2 bananas, 3 customise, 4 power-ups
  inline static int AktivanCustomizationTab = 0;  // 1 hats, 2 shirts, 3 backpacks
  bool mozeDaOtvoriSledeciTab = true, kliknuoJednomNaTab = true;
  engine::Vector3 MainScenaPozicija{}, ShopCustomizationPozicija{};
  engine::Ref<engine::GameObject> CustomizationHats, CustomizationShirts, CustomizationBackPack;
  engine::Ref<engine::GameObject> ZidFooter, Custumization, ShopBanana;
  std::string clickedItem, releasedItem;
  inline static const engine::Color KakiBoja{0.97255f, 0.79216f, 0.40784f, 1};

  void PozoviTab(int RedniBrojTaba);
  void PozoviCustomizationTab(int RedniBrojCustomizationTaba);
  engine::Routine CustomizationTab(int RedniBrojCustomizationTaba1);
  void AktivirajCustomization();
  void DeaktivirajCustomization();
  void MozeDaKliknePonovoNaTab();
  void AktivirajFreeCoins();
  void DeaktivirajFreeCoins();
  void AktivirajShopTab();
  void DeaktivirajShopTab();
  void AktivirajPowerUps();
  void DeaktivirajPowerUps();
  void SkloniShop();
  void KupiDoubleCoins();
  void KupiMagnet();
  void KupiShield();
  void KupiBananu();
  static int CountItemsInShop(const engine::GameObject* holder);
  static std::string RaycastFunction(engine::Vector3 screenPoint);

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

  // The store's side of the worn outfit.
  void Undress() override { OcistiMajmuna(); }
  void ShowOutfitTabs() override;
  void RefreshItemLists() override;
  std::optional<engine::Color> ShirtColour(int shirt) const override;
  void Wear(int hat, int shirt, int backpack) override;
  void DressAtStart() override { ObuciMajmunaNaStartu(); }

 private:
  // One clothing category's lists and fields, for the rules alike in all three.
  struct Category {
    const char* kategorija;
    int count;
    Cards& cards;
    Texts &imena, &coins, &banana, &popust;
    std::vector<int>& zakljucani;
    std::vector<int>& owned;
    int &last, &old;
    bool& imaNovih;
  };
  Category Kategorija(int subTab);  // 1 hats, 2 shirts, 3 backpacks

  engine::Routine ParsirajImenaItemaIzRadnje();
  void ApplyRows(const std::vector<ShopRow>& rows);
  bool ApplyClothingRow(Category& k, int i, const ShopRow& row);
  bool ApplyPowerUps(const std::vector<ShopRow>& rows);
  bool ApplyBanana(const ShopRow& row);
  void RefreshCard(Category& k, int i);
  void UpdateNewMarks();
  void StoreUnlockRecord();
  void ReadOldUnlocks();

  // Wardrobe helpers.
  engine::Transform* Model(const std::string& path) const;
  void ShowHat(int hat, bool shown);
  void ShowBackpack(int backpack, bool shown);
  void PutOnShirt(int shirt);
  void HideShirt();
  void FillEarAndHairTables(int hats);
  // Ears and hair of `hat`; true when the ears were switched.
  bool EarsAndHairOf(int hat);
  void EarsAndHairBack();
  void SeatedWings(int backpack);
  int& Selected(int subTab);
  int& Evaluated(int subTab);
  void Evaluate(int subTab, int item);
  void Equip(int subTab, int item);
  void Unequip(int subTab, int item);
  void StoreWorn();
  void Buy(Category& k, int item);

  // Tabs helpers.
  void LeaveTab(int tab);
  void EnterTab(int tab);
  void ColourSubTabButtons();
  void ShowHolder(int subTab, bool shown);
  void ClearNewFlag(int subTab);
  // Too few coins: the coins display plays "Not Enough Coins", with its sound.
  void NotEnoughCoins();
  bool BuyPowerUp(int price, int& counter, engine::Transform* shown, std::string_view key);
  int PowerUpPrice(int k) const;
  engine::Transform* NamedTransform(std::string_view name);
  void ShowCoins(bool adjust);

  // Relative to the shop's own object.
  static constexpr const char* kBananaNumber =
      "2 Shop - BANANA/Zid Shop/Zid Header i Footer/Zid Footer Shop/Banana Number";
  // The shop's object by name, hidden ones included, else any active one.
  engine::GameObject* Named(std::string_view name);

  engine::Ref<engine::GameObject> temp;
  engine::Vector3 tempScale{1, 1, 1};
  int sceneIndex = -1;
};

}  // namespace game::shop
