// The level builder's chain: the opening, crossings returning and appending
// pieces with the staged fills, recycling of pool members, the bonus finish
// piece and what happens when no piece or no unfilled piece is left.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/level/testing/LevelPoolFixture.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::level {
namespace {

using engine::GameObject;
using testing::CallProbe;
using testing::LevelPoolFixture;
using testing::Member;
using testing::Piece;

float X(engine::Transform* t) { return t->position().x; }
engine::Transform* BorderOf(LevelPrefabProperties* p) { return p->Border(); }
bool BorderOn(engine::Transform* b) {
  return b->gameObject()->GetComponent<engine::Collider2D>()->enabled();
}
int PlacedOn(GameObject* pool) { return LevelPoolFixture::Placed(pool); }

struct Chain : ::testing::Test {
  LevelPoolFixture f;
  void Pieces(int n, int slots = 1) {
    for (int i = 0; i < n; ++i)
      f.pieces.push_back(Piece("P" + std::to_string(i)).Env(slots).Specials(slots));
    f.environment = {Member("Bush", 1), Member("Rock", 1), Member("Tree", 1), Member("Log", 1),
                     Member("Fern", 1), Member("Stone", 1)};
    f.specials = {Member("Apple", 1), Member("Pear", 1), Member("Plum", 1), Member("Fig", 1),
                  Member("Kiwi", 1), Member("Lime", 1)};
  }
};

TEST_F(Chain, OpeningChainsPiecesEndToEndAndFillsOnlyTheFirst) {
  Pieces(5, 2);
  f.coins = {Member("Coin", 1)};
  f.pieces[0].Coins(2);
  f.startPieces = 3;
  f.Build();
  f.h.RunFor(1.0);
  auto& chain = f.factory->prefaboviUIgri;
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_FLOAT_EQ(X(chain[0]->transform()), X(f.startBorder->transform()));
  for (size_t i = 1; i < chain.size(); ++i) {
    EXPECT_FLOAT_EQ(X(chain[i]->transform()), X(BorderOf(chain[i - 1])));
    EXPECT_EQ(chain[i]->slobodanTeren, 0);
    EXPECT_EQ(chain[i]->brojUNizu, static_cast<int>(i));
  }
  EXPECT_EQ(LevelFactory::GranicaDesno, BorderOf(chain[2]));
  EXPECT_EQ(f.factory->brojacPrefaba, 1);
  EXPECT_EQ(f.factory->aktivniPrefabUIgri, 1);
  // Piece 0's two environment slots are used (chance 100); the others wait.
  EXPECT_EQ(PlacedOn(f.Pool("__EnvironmentPool")), 2);
  for (auto* m : LevelPoolFixture::Members(f.Pool("__EnvironmentPool")))
    if (!m->slobodanEntitet) EXPECT_LT(X(m->transform()), X(BorderOf(chain[0])));
  EXPECT_EQ(PlacedOn(f.Pool("__CoinsPool")), 0);  // coin slots are never filled
  // The TV stands three quarters of the way to the view's right edge.
  GameObject* tv = GameObject::Find("CurrentLevelComponents/TV(Clone)");
  ASSERT_NE(tv, nullptr);
  EXPECT_FLOAT_EQ(tv->transform()->position().x, 7.5f);
  EXPECT_FLOAT_EQ(tv->transform()->position().z, -5);
  EXPECT_FLOAT_EQ(tv->transform()->localScale().y, 1.5f);
  EXPECT_TRUE(f.h.LogContains("[LevelFactory] TV placed in front of the hero"));
  EXPECT_FLOAT_EQ(X(f.destroyer->transform()), -10);  // the view's left edge
}

TEST_F(Chain, NoStartPiecesMeansNoTvAndTheFirstCrossingFillsItsOwnPiece) {
  Pieces(3);
  f.startPieces = 0;
  f.withTv = false;
  f.Build();
  EXPECT_TRUE(f.factory->prefaboviUIgri.empty());
  EXPECT_EQ(GameObject::Find("CurrentLevelComponents/TV(Clone)"), nullptr);
  EXPECT_FALSE(f.h.LogContains("TV template is not assigned"));  // no piece 0, no TV
  f.CrossStart();
  f.h.RunFor(2);
  ASSERT_EQ(f.factory->prefaboviUIgri.size(), 1u);
  EXPECT_EQ(f.factory->aktivniPrefabUIgri, 1);
  EXPECT_EQ(PlacedOn(f.Pool("__EnvironmentPool")), 1);
}

TEST_F(Chain, MissingTvTemplateIsLoggedAndTheLevelStillBuilds) {
  Pieces(3);
  f.withTv = false;
  f.Build();
  EXPECT_TRUE(f.h.LogContains("TV template is not assigned", engine::LogLevel::Error));
  EXPECT_EQ(f.factory->prefaboviUIgri.size(), 3u);
}

TEST_F(Chain, CrossingAppendsAPieceAndFillsTheNextUnfilledOneInStages) {
  Pieces(5);
  f.startPieces = 2;
  f.Build();
  f.h.RunFor(1.0);
  GameObject* env = f.Pool("__EnvironmentPool");
  GameObject* special = f.Pool("__SpecialPool");
  f.CrossStart();
  EXPECT_FALSE(BorderOn(f.startBorder->transform()));
  f.h.RunFor(0.3);
  EXPECT_EQ(f.factory->brojacPrefaba, 1);  // picked, not yet placed
  f.h.RunFor(0.1);
  EXPECT_EQ(f.factory->brojacPrefaba, 2);
  EXPECT_TRUE(BorderOn(LevelFactory::GranicaDesno));
  f.h.RunFor(0.1);  // 0.5 s: appended; enemies started on piece 1, not the new one
  auto& chain = f.factory->prefaboviUIgri;
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_FLOAT_EQ(X(chain[2]->transform()), X(BorderOf(chain[1])));
  EXPECT_EQ(f.factory->aktivniPrefabUIgri, 2);
  EXPECT_EQ(PlacedOn(env), 1);
  f.h.RunFor(0.35);  // 0.85 s: environment
  EXPECT_EQ(PlacedOn(env), 2);
  for (auto* m : LevelPoolFixture::Members(env))
    if (!m->slobodanEntitet && X(m->transform()) > X(chain[1]->transform()))
      EXPECT_LT(X(m->transform()), X(BorderOf(chain[1])));
  f.h.RunFor(0.5);  // 1.35 s: specials not yet
  EXPECT_EQ(PlacedOn(special), 1);  // piece 0's
  f.h.RunFor(0.3);  // 1.65 s
  EXPECT_EQ(PlacedOn(special), 2);
}

TEST_F(Chain, SecondCrossingReturnsTheFirstPieceAndSkipsItInTheNextPick) {
  // A -> B -> C by their successor lists; A returned is eligible but skipped.
  f.pieces = {Piece("A").Tip(1).Then({2}), Piece("B").Tip(2).Then({1}).NotAtStart(),
              Piece("C").Tip(1).Then({2}).NotAtStart()};
  f.startPieces = 1;
  f.Build();
  f.CrossStart();
  f.h.RunFor(2);
  auto& chain = f.factory->prefaboviUIgri;
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[1]->name(), "B");
  f.CrossChain(0);
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[2]->name(), "C");
  EXPECT_EQ(f.PieceNamed("A")->slobodanTeren, 2);  // returned, then passed over once
  EXPECT_FALSE(BorderOn(BorderOf(f.PieceNamed("A"))));
  // After C only tip 2 may follow, and B is in the chain: nothing fits, so
  // the piece out of the chain longest comes back.
  f.CrossChain(1);
  ASSERT_EQ(chain.size(), 4u);
  EXPECT_EQ(chain[3]->name(), "A");
  EXPECT_FLOAT_EQ(X(chain[3]->transform()), X(BorderOf(chain[2])));
  EXPECT_TRUE(f.h.LogContains("no piece may follow here", engine::LogLevel::Warning));
}

TEST_F(Chain, NoFreePieceAtAllAppendsNothingAndLogs) {
  Pieces(2);
  f.startPieces = 2;
  f.Build();
  f.CrossStart();
  f.h.RunFor(2);
  EXPECT_EQ(f.factory->prefaboviUIgri.size(), 2u);
  EXPECT_EQ(f.factory->brojacPrefaba, 1);
  EXPECT_TRUE(f.h.LogContains("no free terrain piece left", engine::LogLevel::Error));
}

TEST_F(Chain, TooFewStartCandidatesChainWhatFitsAndTheCrossingsGoOn) {
  Pieces(3);
  f.pieces[1].Levels(5, 10);
  f.pieces[2].Levels(5, 10);
  f.startPieces = 3;
  f.Build();
  EXPECT_EQ(f.factory->prefaboviUIgri.size(), 1u);
  EXPECT_TRUE(f.h.LogContains("only 1 of 3 start pieces fit level 1"));
}

TEST_F(Chain, LevelRangeAndTheMinusTenRule) {
  // A start piece above its maximum level may start the chain, never follow later.
  f.pieces = {Piece("Old").Levels(1, 0).Then({}), Piece("Locked").Tip(-10).NotAtStart(),
              Piece("Any").Tip(3).Levels(50, 60).NotAtStart()};
  f.startPieces = 1;
  f.Build();
  EXPECT_EQ(f.factory->prefaboviUIgri[0]->name(), "Old");
  f.CrossStart();
  f.h.RunFor(2);
  // An empty successor list takes any piece but tip -10, with no level test.
  EXPECT_EQ(f.factory->prefaboviUIgri.back()->name(), "Any");
}

TEST_F(Chain, RepositionsAskedTogetherPickDifferentPieces) {
  Pieces(6);
  f.startPieces = 1;
  f.Build();
  f.factory->Reposition();
  f.factory->Reposition();
  f.factory->Reposition();
  f.h.RunFor(6);
  auto& chain = f.factory->prefaboviUIgri;
  ASSERT_EQ(chain.size(), 4u);
  std::set<LevelPrefabProperties*> distinct(chain.begin(), chain.end());
  EXPECT_EQ(distinct.size(), 4u);
  for (size_t i = 1; i < chain.size(); ++i)
    EXPECT_FLOAT_EQ(X(chain[i]->transform()), X(BorderOf(chain[i - 1])));
}

TEST_F(Chain, FifteenSecondsOfPlayLeaveOnePieceEmptyButNeverPassTheEnd) {
  Pieces(6);
  f.startPieces = 3;
  float clock = 0;
  LevelFactory::aktivnoVreme = [&clock] { return clock; };
  f.Build();
  f.CrossStart();
  f.h.RunFor(2);  // fills piece 1
  clock = 20;
  f.CrossChain(0);  // piece 2 skipped, piece 3 filled
  EXPECT_EQ(f.factory->aktivniPrefabUIgri, 4);
  auto& chain = f.factory->prefaboviUIgri;
  int onPiece2 = 0, onPiece3 = 0;
  for (auto* m : LevelPoolFixture::Members(f.Pool("__EnvironmentPool"))) {
    if (m->slobodanEntitet) continue;
    float x = X(m->transform());
    onPiece2 += x > X(chain[2]->transform()) && x < X(BorderOf(chain[2]));
    onPiece3 += x > X(chain[3]->transform()) && x < X(BorderOf(chain[3]));
  }
  EXPECT_EQ(onPiece2, 0);
  EXPECT_EQ(onPiece3, 1);
  clock = 40;
  f.CrossChain(1);  // skips again: the fill index catches up with the chain's end
  EXPECT_EQ(f.factory->aktivniPrefabUIgri, 6);
  EXPECT_EQ(chain.size(), 6u);
  clock = 60;
  f.CrossChain(2);  // no piece left to skip to: the one just appended is filled
  EXPECT_EQ(f.factory->aktivniPrefabUIgri, 7);
  EXPECT_EQ(chain.size(), 7u);
  LevelFactory::aktivnoVreme = nullptr;
}

TEST_F(Chain, BonusLevelPutsTheFinishPieceAfterTheStartChain) {
  frame::StagesParser::bonusLevel = true;
  Pieces(4);
  f.withFinish = true;
  f.startPieces = 2;
  f.Build();
  GameObject* finish = GameObject::Find("TerenPrefab11_Finish");
  ASSERT_NE(finish, nullptr);
  auto& chain = f.factory->prefaboviUIgri;
  EXPECT_FLOAT_EQ(X(finish->transform()), X(BorderOf(chain[1])));
  EXPECT_EQ(finish->transform()->parent(), nullptr);
  EXPECT_FALSE(BorderOn(finish->transform()->Find("__GranicaDesno")));
  f.CrossStart();
  f.h.RunFor(2);
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_FLOAT_EQ(X(chain[2]->transform()), X(finish->transform()->Find("__GranicaDesno")));
  frame::StagesParser::bonusLevel = false;
}

TEST_F(Chain, FinishStopsTheChainFromGrowing) {
  Pieces(5);
  f.startPieces = 2;
  f.Build();
  f.factory->PostaviFinish();
  EXPECT_FALSE(player::MonkeyController2D::canRespawnThings);
  f.CrossStart();
  f.h.RunFor(2);
  f.CrossChain(0);
  EXPECT_EQ(f.factory->prefaboviUIgri.size(), 2u);
  EXPECT_EQ(f.factory->brojacPrefaba, 1);
  EXPECT_EQ(f.PieceNamed(f.factory->prefaboviUIgri[0]->name())->slobodanTeren, 1);
}

// Recycling of members: freed, or destroyed when made at run time, at the
// second crossing after placement and only once their piece has gone by.
struct Recycling : ::testing::Test {
  LevelPoolFixture f;
  void SetUp() override {
    // Level 160 of tour 3 is difficulty 16: every enemy slot is used.
    frame::StagesParser::currentLevel = 160;
    engine::PlayerPrefs::SetInt("Tour", 3);
    for (int i = 0; i < 5; ++i)
      f.pieces.push_back(Piece("P" + std::to_string(i)).Enemies(1, {18}).Specials(1));
    f.enemies = {Member("Barrel", 18)};
    f.specials = {Member("SpecialBarrel", 2)};
    f.startPieces = 3;
  }
  EntityProperties* Barrel() { return LevelPoolFixture::Members(f.Pool("__EnemiesPool"))[0]; }
  EntityProperties* Copy() {
    auto members = LevelPoolFixture::Members(f.Pool("__EnemiesPool"));
    return members.size() > 1 ? members[1] : nullptr;
  }
  static int Restores(EntityProperties* m, const char* path) {
    return m->transform()->Find(path)->gameObject()->GetComponent<CallProbe>()->restores;
  }
};

TEST_F(Recycling, MembersAreFreedOrDestroyedAtTheSecondCrossingAndBarrelsRestored) {
  f.Build();
  f.h.RunFor(1);
  ASSERT_EQ(f.factory->overallDifficulty, 16);
  EXPECT_FALSE(Barrel()->slobodanEntitet);
  f.CrossStart();  // marks everything; piece 1 gets a copy, the barrel is busy
  EXPECT_TRUE(Barrel()->trenutnoJeAktivan);
  f.h.RunFor(2);
  ASSERT_NE(Copy(), nullptr);
  EXPECT_TRUE(Copy()->instanciran);
  EXPECT_EQ(Copy()->name(), "EnemyCopy18(Clone)");
  EntityProperties* special = LevelPoolFixture::Members(f.Pool("__SpecialPool"))[0];
  EXPECT_FALSE(special->slobodanEntitet);  // piece 0's special barrel

  f.CrossChain(0);  // piece 0 has gone by
  EXPECT_EQ(Restores(Barrel(), "Part/Inner"), 1);
  EXPECT_EQ(Restores(special, "Part"), 1);
  engine::Ref<GameObject> copy = Copy()->gameObject();
  EXPECT_TRUE(Copy()->trenutnoJeAktivan);  // placed after the first crossing: marked only

  f.CrossChain(1);
  EXPECT_FALSE(copy);  // a run-time copy goes for good
}

TEST_F(Recycling, AMemberOnAPieceStillAheadIsKeptUntilThatPieceHasGoneBy) {
  float clock = 0;
  LevelFactory::aktivnoVreme = [&clock] { return clock; };
  f.Build();
  f.h.RunFor(1);
  f.CrossStart();
  f.h.RunFor(2);
  clock = 20;  // the fill runs ahead: piece 2 stays empty, piece 3 is filled
  f.CrossChain(0);
  auto& chain = f.factory->prefaboviUIgri;
  auto onPiece = [&](EntityProperties* m, int i) {
    float x = X(m->transform());
    return !m->slobodanEntitet && x > X(chain[i]->transform()) && x < X(chain[i]->Border());
  };
  std::vector<EntityProperties*> ahead;
  for (auto* m : LevelPoolFixture::Members(f.Pool("__EnemiesPool")))
    if (onPiece(m, 3)) ahead.push_back(m);
  ASSERT_FALSE(ahead.empty());
  f.CrossChain(1);
  f.CrossChain(2);  // two crossings later, piece 3 is still in the chain
  for (auto* m : ahead) {
    EXPECT_FALSE(m->slobodanEntitet);
    EXPECT_TRUE(onPiece(m, 3));
  }
  LevelFactory::aktivnoVreme = nullptr;
}

}  // namespace
}  // namespace game::runner::level
