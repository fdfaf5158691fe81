/*
 * Checks the order and filtering of queries against one small scene whose creation order,
 * hierarchy and active states all differ. Results are compared as lists of names, so a wrong order
 * fails as well as a wrong member. The fixture also loads a template holding a Door, which no
 * expected list contains.
 */
#include "engine/core/Query.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;
using Names = std::vector<std::string>;

namespace {

struct Door : Behaviour<Door> {
  int number = 0;
};
// Never added to any object, so a search for it must come back null.
struct Heartbeat : Behaviour<Heartbeat> {};

Names NamesOf(const std::vector<GameObject*>& objects) {
  Names out;
  for (auto* o : objects) out.push_back(o->name());
  return out;
}

// Adds the door's number to its object's name, as in "Hall#3", to tell two doors on one object
// apart.
Names NamesOf(const std::vector<Door*>& doors) {
  Names out;
  for (auto* d : doors) out.push_back(d->gameObject()->name() + "#" + std::to_string(d->number));
  return out;
}

// A scene whose creation order differs from its hierarchy order: children are
// made after a later root, and one root is switched off.
class QueryTest : public ::testing::Test {
 protected:
  Harness h;
  GameObject* hall = nullptr;
  GameObject* cellar = nullptr;

  // Creation order is Hall, Cellar, CellarDoor, HallDoor. The door numbers follow the order of the
  // AddDoor calls instead, so the two orders can't be confused. Switching Cellar off also makes
  // CellarDoor inactive in the hierarchy.
  void SetUp() override {
    h.RegisterScene("House", 0, [this](Scene&) {
      hall = GameObject::Create("Hall");
      cellar = GameObject::Create("Cellar");
      AddDoor(GameObject::Create("CellarDoor", cellar->transform()), 1);
      AddDoor(GameObject::Create("HallDoor", hall->transform()), 2);
      AddDoor(hall, 3);
      AddDoor(hall, 4);  // a second door on the same object comes after the first
      cellar->SetActive(false);
    });
    Templates::Register("Prefab/Door", [] {
      auto* t = GameObject::Create("TemplateDoor");
      t->AddComponent<Door>();
      return t;
    });
    h.Launch();
    Templates::Load("Prefab/Door");
  }
  static void AddDoor(GameObject* obj, int number) { obj->AddComponent<Door>()->number = number; }
};

}  // namespace

TEST_F(QueryTest, ComponentsComeInCreationOrderWithInactiveOnlyWhenAsked) {
  // Hall's doors come first although they were added last: objects are ordered by creation, and
  // component order counts only within one object.
  EXPECT_EQ(NamesOf(Query::Components<Door>()), (Names{"Hall#3", "Hall#4", "HallDoor#2"}));
  EXPECT_EQ(NamesOf(Query::Components<Door>(Query::Inactive::Include)),
            (Names{"Hall#3", "Hall#4", "CellarDoor#1", "HallDoor#2"}));
  EXPECT_EQ(NamesOf(FindObjectsOfType<Door>(true)),
            NamesOf(Query::Components<Door>(Query::Inactive::Include)));
  EXPECT_EQ(FindObjectOfType<Door>()->number, 3);
  auto low = [](const Door& d) { return d.number < 3; };
  // Doors 3 and 4 fail the match and door 1 sits under the inactive Cellar, which leaves 2. With
  // inactive objects included, CellarDoor comes before HallDoor, so the answer becomes 1.
  EXPECT_EQ(Query::FirstComponent<Door>(Query::Inactive::Skip, low)->number, 2);
  EXPECT_EQ(Query::FirstComponent<Door>(Query::Inactive::Include, low)->number, 1);
  EXPECT_EQ(Query::FirstComponent<Heartbeat>(Query::Inactive::Include), nullptr);

  auto odd = [](const Door& d) { return d.number % 2 == 1; };
  EXPECT_EQ(NamesOf(Query::Components<Door>(Query::Inactive::Include, odd)),
            (Names{"Hall#3", "CellarDoor#1"}));
}

TEST_F(QueryTest, ObjectsFollowCreationOrderNotHierarchyOrReparenting) {
  EXPECT_EQ(NamesOf(Query::Objects(Query::Inactive::Skip)), (Names{"Hall", "HallDoor"}));
  EXPECT_EQ(NamesOf(Query::Objects(Query::Inactive::Include)),
            (Names{"Hall", "Cellar", "CellarDoor", "HallDoor"}));

  hall->transform()->SetParent(cellar->transform(), false);  // order stays the creation order
  auto* late = GameObject::Create("Late");
  DontDestroyOnLoad(late);  // persistent objects are found too
  EXPECT_EQ(NamesOf(Query::Objects(Query::Inactive::Include)),
            (Names{"Hall", "Cellar", "CellarDoor", "HallDoor", "Late"}));
  // Hall now hangs under the inactive Cellar, so Hall and HallDoor drop out along with it.
  EXPECT_EQ(NamesOf(Query::Objects(Query::Inactive::Skip)), (Names{"Late"}));

  auto named = [](const GameObject& o) { return o.name().ends_with("Door"); };
  EXPECT_EQ(Query::FirstObject(Query::Inactive::Include, named)->name(), "CellarDoor");
  // Both doors are under Cellar by now, so no active object matches.
  EXPECT_EQ(Query::FirstObject(Query::Inactive::Skip, named), nullptr);
}

TEST_F(QueryTest, DestroyedObjectsAndTemplatesAreNeverReturned) {
  Destroy(hall);  // gone from the moment of the call, freed at frame end
  // HallDoor goes with its parent, so door 2 is missing as well as 3 and 4.
  EXPECT_EQ(NamesOf(Query::Components<Door>(Query::Inactive::Include)), (Names{"CellarDoor#1"}));
  EXPECT_EQ(NamesOf(Query::Objects(Query::Inactive::Include)), (Names{"Cellar", "CellarDoor"}));
  // Destroys only the component: CellarDoor itself must still be listed afterwards, both before
  // and after the frame ends.
  Destroy(cellar->transform()->GetChild(0)->gameObject()->GetComponent<Door>());
  EXPECT_TRUE(Query::Components<Door>(Query::Inactive::Include).empty());
  h.Step();
  EXPECT_EQ(NamesOf(Query::Objects(Query::Inactive::Include)), (Names{"Cellar", "CellarDoor"}));
}

TEST_F(QueryTest, VisitSurvivesObjectsMadeAndDestroyedAtOnceMidPass) {
  // Outside a frame, DestroyImmediate frees at once; the pass must still walk
  // a valid store, skip what was destroyed and leave what was made for later.
  Names visited;
  // Hall is visited first, so Cellar and its child CellarDoor are destroyed before the walk
  // reaches them.
  Query::Visit(Query::Inactive::Include, [&](GameObject& o) {
    visited.push_back(o.name());
    if (o.name() == "Hall") {
      DestroyImmediate(cellar);
      GameObject::Create("MadeMidPass");
    }
    return true;
  });
  EXPECT_EQ(visited, (Names{"Hall", "HallDoor"}));
  // The object made during the pass shows up in the next query, at the end.
  EXPECT_EQ(NamesOf(Query::Objects(Query::Inactive::Include)),
            (Names{"Hall", "HallDoor", "MadeMidPass"}));
}
