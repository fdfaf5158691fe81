// Slot filling: the difficulty table, the missions' kinds forced in at their
// piece counts, copies when members are busy, power-ups kept out, and slots
// that have nothing to take.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>

#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/level/testing/LevelPoolFixture.h"
#include "game/runner/missions/MissionManager.h"

namespace game::runner::level {
namespace {

using engine::GameObject;
using missions::MissionManager;
using testing::LevelPoolFixture;
using testing::Member;
using testing::MemberSpec;
using testing::Piece;

// The factory is built once with no start pieces, and Tezina is then called by hand for each row
// after the level and tour have been overwritten.
TEST(Difficulty, TezinaTableForLevelsAndTours) {
  LevelPoolFixture f;
  f.startPieces = 0;
  f.Build();
  // step is the expected difficulty, dg and gg the bounds an enemy slot's chance is drawn from. At
  // step 1 they are 10 and 15, at step 16 both are 100.
  struct Case {
    int level, tour, step, dg, gg;
  };
  // Steps don't simply rise with the level: in tour 1, level 20 gives 5 and level 21 drops back to
  // 2. Keep the row for level 160 last, since the check after the loop expects its step 16 to be
  // left over.
  for (Case c : std::vector<Case>{{1, 1, 1, 10, 15},
                                  {20, 1, 5, 20, 40},
                                  {21, 1, 2, 10, 25},
                                  {120, 1, 10, 65, 80},
                                  {45, 3, 8, 40, 60},
                                  {8, 2, 4, 20, 30},
                                  {160, 3, 16, 100, 100}}) {
    LevelFactory::level = c.level;
    f.factory->tour = c.tour;
    f.factory->Tezina();
    EXPECT_EQ(f.factory->overallDifficulty, c.step) << c.level << "/" << c.tour;
    EXPECT_EQ(f.factory->dg, c.dg) << c.level;
    EXPECT_EQ(f.factory->gg, c.gg) << c.level;
  }
  // An unknown tour leaves the step as it was.
  f.factory->tour = 4;
  // Level 1 gives step 1 in tour 1, so the 16 still found below shows that Tezina wrote no step
  // for tour 4.
  LevelFactory::level = 1;
  f.factory->Tezina();
  EXPECT_EQ(f.factory->overallDifficulty, 16);
}

TEST(Difficulty, EnemySlotChanceFollowsTheStepAndTheRunManagersRaise) {
  LevelPoolFixture f;
  f.pieces = {Piece("P").Enemies(3)};
  f.startPieces = 0;
  f.Build();
  auto* piece = f.PieceNamed("P");
  f.factory->overallDifficulty = 1;
  // The chance is drawn at random, hence the repeats. The upper bound is exclusive: at step 1 the
  // values run from 10 to 14.
  for (int i = 0; i < 20; ++i) {
    f.factory->setInitialWeight(piece);
    int v = piece->enemiesSlots[0]->Verovatnoca;
    EXPECT_GE(v, 10);
    EXPECT_LT(v, 15);
    EXPECT_EQ(piece->enemiesSlots[2]->Verovatnoca, v);  // one value per piece
  }
  f.factory->overallDifficulty = 16;  // what the run manager does after 70 s
  // Since the loop only the step has changed, by plain assignment and without Tezina, so getting
  // exactly 100 requires setInitialWeight to work out its range from the step again.
  f.factory->setInitialWeight(piece);
  EXPECT_EQ(piece->enemiesSlots[1]->Verovatnoca, 100);
}

// One mission kind over a run of pieces: its members are never drawn at
// random (their level limit is out of reach), so every placement is forced.
struct ForcedRun {
  LevelPoolFixture f;
  std::map<int, int> placedAtCounter;  // piece counter -> forced placements of the kind

  // Runs the opening and then the given number of crossings, recording after each one. Tests that
  // count placements pass more members than can fall due, because Record can't see copies made
  // outside the pool.
  void Go(MemberSpec kind, bool enemy, int members, int target, bool* mission, float* quota,
           float* step, int crossings = 8) {
    for (int i = 0; i < 6; ++i) f.pieces.push_back(Piece("P" + std::to_string(i)).Enemies(1).Specials(1));
    kind.minLevel = 999;
    auto& pool = enemy ? f.enemies : f.specials;
    for (int i = 0; i < members; ++i) pool.push_back(kind);
    // Type 1 could coincide with a kind under test, so Record leaves this member out by its name.
    f.enemies.push_back({.name = "Plain", .type = 1, .chance = 0});
    f.startPieces = 1;
    // The quota is the next piece counter at which the kind is due and the step is the distance
    // between two such points; both start at 7 / target, so target 2 starts at 3.5. The hook must
    // be set before Build, and it captures the pointers by value.
    f.beforeStart = [=] {
      *mission = true;
      *quota = *step = 7.0f / static_cast<float>(target);
    };
    f.Build();
    // Two seconds outlast the staged fill, whose special run starts about 1.5 s after a crossing.
    // A shorter wait would book placements under the wrong counter.
    f.h.RunFor(2);
    Record(enemy ? "__EnemiesPool" : "__SpecialPool", kind.type, 1);
    f.CrossStart();
    f.h.RunFor(2);
    Record(enemy ? "__EnemiesPool" : "__SpecialPool", kind.type, 2);
    // The opening is counter 1 and the start crossing counter 2, so CrossChain(c) brings counter c
    // + 3. With 8 crossings c runs from 0 to 6 and the counter reaches 9, two past the last piece
    // where a placement is expected.
    for (int c = 0; c + 3 <= crossings + 1; ++c) {
      f.CrossChain(c);
      Record(enemy ? "__EnemiesPool" : "__SpecialPool", kind.type, c + 3);
    }
  }
  int total_ = 0;
  // Members keep running totals of their placements, so the rise since the previous call is what
  // this counter added. If the sum falls, as when a counted copy is destroyed, nothing is booked
  // and the lower sum becomes the new base.
  void Record(const char* pool, int type, int counter) {
    int n = 0;
    for (auto* m : LevelPoolFixture::Members(f.Pool(pool)))
      if (m->Type == type && m->name() != "Plain") n += m->brojPojavljivanja;
    if (n > total_) placedAtCounter[counter] = n - total_;
    total_ = n;
  }
  // The map keeps its keys sorted, so the result can be compared with an ascending list. How many
  // placements a counter had is dropped here.
  std::vector<int> Counters() const {
    std::vector<int> out;
    for (auto [c, n] : placedAtCounter) out.push_back(c);
    return out;
  }
};

// pieces lists the piece counters at which a placement is expected, in ascending order.
struct QuotaCase {
  int target;
  std::vector<int> pieces;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the target in place of
// the struct's raw bytes.
void PrintTo(const QuotaCase& c, std::ostream* os) { *os << "target " << c.target; }
// The counters are the multiples of 7 / target rounded down. For target 3 the step is about 2.33,
// which gives 2, 4 and 7; for target 4 it is 1.75, which gives 1, 3, 5 and 7. Target 8 starts at
// 0.875, below the first counter, and nothing is forced.
const std::vector<QuotaCase> kQuotaCases = {
    {1, {7}}, {2, {3, 7}}, {3, {2, 4, 7}}, {4, {1, 3, 5, 7}}, {7, {1, 2, 3, 4, 5, 6, 7}}, {8, {}}};

struct Quotas : ::testing::TestWithParam<QuotaCase> {};

TEST_P(Quotas, FlyingBaboonsAtTheQuotaPieceCounts) {
  ForcedRun t;
  t.Go({.name = "FlyingBaboon", .type = 3}, true, 8, GetParam().target,
        &MissionManager::activeFly_BaboonsMission, &LevelFactory::leteciBabuni_Kvota,
        &LevelFactory::leteciBabuni_Kvota_locked);
  EXPECT_EQ(t.Counters(), GetParam().pieces);
}

// The same table has to hold for the special slots. Eight diamonds cover the seven placements of
// the largest working target, so no copy is needed.
TEST_P(Quotas, RedDiamondsAtTheQuotaPieceCounts) {
  ForcedRun t;
  t.Go({.name = "RedDiamond", .type = 5}, false, 8, GetParam().target,
        &MissionManager::activeRedDiamondsMission, &LevelFactory::crveniDijamant_Kvota,
        &LevelFactory::crveniDijamant_Kvota_locked);
  EXPECT_EQ(t.Counters(), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Targets, Quotas, ::testing::ValuesIn(kQuotaCases),
                         [](const auto& info) { return "target" + std::to_string(info.param.target); });

struct EnemyKind {
  int type;
  bool* mission;
  float *quota, *step;
};
void PrintTo(const EnemyKind& k, std::ostream* os) { *os << "type " << k.type; }
struct EnemyKinds : ::testing::TestWithParam<EnemyKind> {};

// Target 2 has a step of 3.5, so 3 and 7 come out only if the mission flag, quota and step given
// for the type are the ones the builder reads for it.
TEST_P(EnemyKinds, EachEnemyKindIsForcedByItsOwnFields) {
  EnemyKind k = GetParam();
  ForcedRun t;
  t.Go({.name = "Kind" + std::to_string(k.type), .type = k.type}, true, 8, 2, k.mission, k.quota,
        k.step);
  EXPECT_EQ(t.Counters(), (std::vector<int>{3, 7}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyKinds,
    ::testing::Values(EnemyKind{10, &MissionManager::activeFly_GorillaMission,
                                &LevelFactory::leteceGorile_Kvota,
                                &LevelFactory::leteceGorile_Kvota_locked},
                      EnemyKind{7, &MissionManager::activeBoomerang_BaboonsMission,
                                &LevelFactory::boomerangBabuni_Kvota,
                                &LevelFactory::boomerangBabuni_Kvota_locked},
                      EnemyKind{14, &MissionManager::activeKoplje_GorillaMission,
                                &LevelFactory::kopljeGorile_Kvota,
                                &LevelFactory::kopljeGorile_Kvota_locked}),
    [](const auto& info) { return "type" + std::to_string(info.param.type); });

// Inheriting from ForcedRun lets the test bodies use f and Go directly. GoogleTest makes a new
// fixture object per test, so the totals start at zero.
struct Forced : ::testing::Test, ForcedRun {};

// Unlike in Go, the member gets no level limit of 999, so it is the hold that has to keep it out
// of random draws.
TEST_F(Forced, TargetOneIsHeldBackFromTheOpeningUntilTheFirstSpecialRunEnds) {
  f.pieces = {Piece("P").Enemies(1).Specials(1)};
  f.enemies = {{.name = "FlyingBaboon", .type = 3}};
  f.startPieces = 1;
  f.beforeStart = [] {
    MissionManager::activeFly_BaboonsMission = true;
    LevelFactory::leteciBabuni_Kvota = LevelFactory::leteciBabuni_Kvota_locked = 7;
  };
  f.Build();
  // No game time has passed yet: the hold is already in place when Build returns, ahead of the
  // opening's staged fill.
  EXPECT_EQ(LevelFactory::leteciBabuni, 1);
  EXPECT_TRUE(f.factory->prviPrefab);
  f.h.RunFor(2);
  EXPECT_FALSE(f.factory->prviPrefab);
  EXPECT_EQ(LevelFactory::leteciBabuni, 0);
  // Held back means not drawn at random either, whatever the slot's chance.
  EXPECT_EQ(LevelPoolFixture::Placed(f.Pool("__EnemiesPool")), 0);
}

// Target 7 makes the step 1, so the kind is due at counters 1, 2 and 3 while the pool owns a
// single member. The count of copies is only bounded from below, since members are also freed as
// pieces go by.
TEST_F(Forced, BusyMembersGetCopies) {
  Go({.name = "FlyingBaboon", .type = 3}, true, 1, 7, &MissionManager::activeFly_BaboonsMission,
      &LevelFactory::leteciBabuni_Kvota, &LevelFactory::leteciBabuni_Kvota_locked, 2);
  int copies = 0;
  for (auto* m : LevelPoolFixture::Members(f.Pool("__EnemiesPool")))
    if (m->name() == "EnemyCopy3(Clone)") {
      ++copies;
      EXPECT_TRUE(m->instanciran);
      EXPECT_FALSE(m->slobodanEntitet);
    }
  EXPECT_GE(copies, 1);
}

// Diamond copies get no parent, whereas enemy copies join their pool. The special pool therefore
// still has its one member afterwards.
TEST_F(Forced, BusyDiamondsGetCopiesOutsideThePool) {
  Go({.name = "BlueDiamond", .type = 6}, false, 1, 7, &MissionManager::activeBlueDiamondsMission,
      &LevelFactory::plaviDijamant_Kvota, &LevelFactory::plaviDijamant_Kvota_locked, 2);
  GameObject* copy = GameObject::Find("BlueDiamondCopy(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), nullptr);
  EXPECT_EQ(LevelPoolFixture::Members(f.Pool("__SpecialPool")).size(), 1u);
}

struct DiamondSlot : ::testing::TestWithParam<bool> {};

// The slot lists type 1 alone. A red diamond, type 5, is forced into it all the same, while a blue
// one, type 6, needs a slot that lists 6.
TEST_P(DiamondSlot, BlueDiamondsOnlyWhereType6IsTakenRedAnywhere) {
  bool blue = GetParam();
  {
    LevelPoolFixture f;
    f.pieces = {Piece("P").Specials(1, {1})};
    // The level limit of 999 rules out a random draw, so a placed diamond can only have been
    // forced.
    f.specials = {{.name = "Diamond", .type = blue ? 6 : 5, .minLevel = 999}};
    f.startPieces = 1;
    f.beforeStart = [blue] {
      (blue ? MissionManager::activeBlueDiamondsMission : MissionManager::activeRedDiamondsMission) = true;
      float& q = blue ? LevelFactory::plaviDijamant_Kvota : LevelFactory::crveniDijamant_Kvota;
      float& s = blue ? LevelFactory::plaviDijamant_Kvota_locked : LevelFactory::crveniDijamant_Kvota_locked;
      q = s = 7.0f / 4;  // due at piece 1
    };
    f.Build();
    f.h.RunFor(1);
    EXPECT_EQ(LevelPoolFixture::Placed(f.Pool("__SpecialPool")), blue ? 0 : 1) << blue;
  }
}

INSTANTIATE_TEST_SUITE_P(Colours, DiamondSlot, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "blue" : "red"; });

struct PowerUps : ::testing::TestWithParam<const char*> {};

// A power-up may not appear at piece counter 1, may at 2, and is not placed again once its
// collected flag is set.
TEST_P(PowerUps, WaitForTheSecondPieceAndStopOnceTaken) {
  const char* name = GetParam();
  {
    LevelPoolFixture f;
    for (int i = 0; i < 4; ++i) f.pieces.push_back(Piece("P" + std::to_string(i)).Specials(1));
    f.specials = {Member(name, 1)};
    f.startPieces = 1;
    f.Build();
    f.h.RunFor(2);
    EntityProperties* p = LevelPoolFixture::Members(f.Pool("__SpecialPool"))[0];
    EXPECT_EQ(p->brojPojavljivanja, 0) << name;  // piece counter 1
    f.CrossStart();
    f.h.RunFor(2);
    EXPECT_EQ(p->brojPojavljivanja, 1) << name;
    // The first letter picks the flag: M for the magnet, D for the double coins, anything else for
    // the shield. The nested conditional yields the field itself, so the assignment writes to the
    // chosen one.
    std::string n = name;
    (n[0] == 'M' ? f.factory->magnetCollected
                 : n[0] == 'D' ? f.factory->doubleCoinsCollected : f.factory->shieldCollected) = true;
    // These crossings let the piece holding the power-up go by, so the member is freed. Its count
    // staying at 1 shows that the later fills passed it over.
    for (int c = 0; c < 3; ++c) f.CrossChain(c);
    EXPECT_TRUE(p->slobodanEntitet) << name;
    EXPECT_EQ(p->brojPojavljivanja, 1) << name;
  }
}

// Six characters give Magnet, Double and Shield, which are distinct and valid as test names.
INSTANTIATE_TEST_SUITE_P(Names, PowerUps,
                         ::testing::Values("Magnet_collect", "DoubleCoins_collect", "Shield_collect"),
                         [](const auto& info) { return std::string(info.param).substr(0, 6); });

TEST(SlotRules, CapsLevelLimitsAndScaling) {
  LevelPoolFixture f;
  f.pieces = {Piece("P").Specials(3).Env(2)};
  f.specials = {{.name = "Fruit", .type = 1, .cap = 1}, {.name = "Late", .type = 1, .minLevel = 5}};
  f.environment = {{.name = "Bush", .type = 1, .scale = true}, {.name = "Rock", .type = 1, .scale = true}};
  f.startPieces = 1;
  f.Build();
  f.h.RunFor(2);
  auto specials = LevelPoolFixture::Members(f.Pool("__SpecialPool"));
  EXPECT_EQ(specials[0]->brojPojavljivanja, 1);  // capped at one though three slots are used
  EXPECT_TRUE(specials[1]->slobodanEntitet);     // above level 1
  for (auto* m : LevelPoolFixture::Members(f.Pool("__EnvironmentPool"))) {
    ASSERT_FALSE(m->slobodanEntitet);
    float s = m->transform()->localScale().x;
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 2);
    EXPECT_FLOAT_EQ(m->transform()->localScale().z, s);
    EXPECT_EQ(m->brojPojavljivanja, 0);  // the environment does not count
  }
}

// accepts holds the types the slot takes, and an empty list means any type.
struct NoCandidate {
  const char* label;
  std::vector<int> accepts;
  std::vector<MemberSpec> pool;
  const char* copy;  // expected copy's name, or null
};
void PrintTo(const NoCandidate& c, std::ostream* os) { *os << c.label; }
struct UsedEnemySlot : ::testing::TestWithParam<NoCandidate> {};

TEST_P(UsedEnemySlot, WithNoCandidate) {
  const NoCandidate& c = GetParam();
  // Difficulty 16: every enemy slot is used.
  frame::StagesParser::currentLevel = 160;
  engine::PlayerPrefs::SetInt("Tour", 3);
  LevelPoolFixture f;
  f.pieces = {Piece("P").Enemies(1, c.accepts)};
  f.enemies = c.pool;
  f.startPieces = 1;
  f.Build();
  f.h.RunFor(1);
  if (c.copy) {
    // The path also checks the parent: an enemy copy belongs under its pool.
    GameObject* copy = GameObject::Find(std::string("__EnemiesPool/") + c.copy);
    ASSERT_NE(copy, nullptr) << c.copy;
    EXPECT_TRUE(copy->GetComponent<EntityProperties>()->instanciran);
    // Type 5 lies outside 15 to 18, the types ResetBaboon skips, so placing the copy must send its
    // baboon part exactly one reset.
    EXPECT_EQ(copy->transform()->Find("Part/BaboonReal/_MajmunceNadrlja")->gameObject()
                  ->GetComponent<testing::CallProbe>()->resets, 1);
  } else {
    // The unchanged member count rules out a copy that was made but left unplaced.
    EXPECT_EQ(LevelPoolFixture::Placed(f.Pool("__EnemiesPool")), 0);
    EXPECT_EQ(LevelPoolFixture::Members(f.Pool("__EnemiesPool")).size(), c.pool.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsedEnemySlot,
    ::testing::Values(
        // None fits: a copy of the slot's own type.
        NoCandidate{"copy", {5}, {{.name = "Gorilla", .type = 9}}, "EnemyCopy5(Clone)"},
        // A slot that takes any type names none to copy: it stays empty.
        NoCandidate{"anyType", {}, {{.name = "Late", .type = 9, .minLevel = 999}}, nullptr},
        // An empty pool: nothing at all.
        NoCandidate{"emptyPool", {5}, {}, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// Both quotas are 1, so both kinds are already due at the first piece, yet an empty pool must not
// lead to copies either.
TEST(SlotRules, EmptyPoolsLeaveSlotsEmptyAndForceNothing) {
  LevelPoolFixture f;
  f.pieces = {Piece("P").Enemies(2).Env(2).Specials(2)};
  f.startPieces = 1;
  f.beforeStart = [] {
    MissionManager::activeFly_BaboonsMission = MissionManager::activeGreenDiamondsMission = true;
    LevelFactory::leteciBabuni_Kvota = LevelFactory::leteciBabuni_Kvota_locked = 1;
    LevelFactory::zeleniDijamant_Kvota = LevelFactory::zeleniDijamant_Kvota_locked = 1;
  };
  f.Build();
  f.h.RunFor(2);
  // Searching by bare name finds a copy under any parent, which matters for diamonds because
  // theirs have none.
  EXPECT_EQ(GameObject::Find("EnemyCopy3(Clone)"), nullptr);
  EXPECT_EQ(GameObject::Find("GreenDiamondCopy(Clone)"), nullptr);
  // The quota still has its starting value: it does not move on when nothing was placed.
  EXPECT_FLOAT_EQ(LevelFactory::leteciBabuni_Kvota, 1);
}

}  // namespace
}  // namespace game::runner::level
