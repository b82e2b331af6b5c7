/*
 * Checks references to rows through their three states: none, a key without a row, and linked to a
 * row. The fixture loads rows into the static collection of Target, and the tests then replace or
 * clear that collection to see what the references alone keep alive. The later tests use thousands
 * of references, so that numbers are reused and counts taken through a credit run over more than
 * one batch.
 */
#include "models/Ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModelFixtures.h"

using platform::Record;
using qwd::Ref;
using qwd::Text;
using testmodels::Target;

namespace {

// The rows belong to the Target class and not to the fixture, so they are cleared on both sides of
// each test.
class RefTest : public ::testing::Test {
 protected:
  void SetUp() override { Target::clear(); }
  void TearDown() override { Target::clear(); }

  // Each call replaces the whole collection: rows loaded by an earlier call can no longer be
  // found, though references may still hold them.
  static void loadTargets(std::initializer_list<std::pair<const char*, const char*>> rows) {
    platform::Value::List raw;
    for (const auto& [key, label] : rows) raw.emplace_back(Record{{"staticID", key}, {"label", label}});
    Target::instanciateAndReplaceWithRawObjs(raw, std::nullopt);
    Target::makeDic();
  }
};

// All three states have to fit in eight bytes; a field that makes the reference larger stops the
// build here.
static_assert(sizeof(Ref<Target>) == 8);

TEST_F(RefTest, StatesGiveTheirKeyAndRow) {
  loadTargets({{"t1", "one"}, {"t2", "a label longer than fifteen bytes"}});

  const Ref<Target> none;
  EXPECT_FALSE(none);
  EXPECT_FALSE(none.hasKey());
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(none.row(), nullptr);

  // A key that names no row tests false like none does, so only hasKey tells the two apart.
  const Ref<Target> unknown(Text("a key naming no row at all"));
  EXPECT_FALSE(unknown);
  EXPECT_TRUE(unknown.hasKey());
  EXPECT_EQ(unknown.key(), "a key naming no row at all");
  EXPECT_EQ(unknown.row(), nullptr);

  const Ref<Target> empty(Text(""));
  EXPECT_TRUE(empty.hasKey()) << "the empty key is a key, unlike none";
  EXPECT_EQ(empty.key(), "");

  const auto row = Target::findOneBySID("t2");
  const auto linked = Ref<Target>::to(row);
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked.get(), row.get());
  EXPECT_EQ(linked->label, "a label longer than fifteen bytes");
  EXPECT_EQ(linked.key(), "t2");
  EXPECT_EQ(linked.row(), row);

  // Linking to a null row gives the none state, not a reference with an empty key.
  EXPECT_FALSE(Ref<Target>::to(nullptr).hasKey());
}

TEST_F(RefTest, CopiesAndMovesKeepEachStateApart) {
  loadTargets({{"t1", "one"}});
  const auto row = Target::findOneBySID("t1");
  // One reference for each state: linked, key only, and none.
  for (const Ref<Target>& original : {Ref<Target>::to(row), Ref<Target>(Text("no such key, and long")), Ref<Target>()}) {
    Ref<Target> copy = original;
    EXPECT_EQ(copy.get(), original.get());
    EXPECT_EQ(copy.key(), original.key());

    Ref<Target> moved = std::move(copy);
    EXPECT_EQ(moved.get(), original.get());
    EXPECT_EQ(moved.key(), original.key());
    EXPECT_FALSE(copy.hasKey()) << "a moved-from reference has no key";

    // Starts with a key of its own, so the assignment has to replace a state already held.
    Ref<Target> assigned(Text("something else"));
    assigned = original;
    EXPECT_EQ(assigned.key(), original.key());
    assigned = std::move(moved);
    EXPECT_EQ(assigned.get(), original.get());
    // Going through a second name makes source and target the same object for both the copy and
    // the move below.
    auto& self = assigned;
    assigned = self;
    assigned = std::move(self);
    EXPECT_EQ(assigned.key(), original.key()) << "assigning to itself changes nothing";
  }
}

TEST_F(RefTest, ALinkedReferenceKeepsItsRowsAfterTheyAreReplacedOrCleared) {
  loadTargets({{"t1", "first"}});
  const auto ref = Ref<Target>::to(Target::findOneBySID("t1"));

  // The new row has the same key, so a reference that looked its row up again by key would now
  // show "second".
  loadTargets({{"t1", "second"}});
  EXPECT_EQ(ref->label, "first") << "still the row it was linked to";
  EXPECT_EQ(Target::findOneBySID("t1")->label, "second");

  Target::clear();
  EXPECT_EQ(ref->label, "first");
  EXPECT_EQ(ref.key(), "t1");
  const auto shared = ref.row();
  EXPECT_EQ(shared->label, "first") << "the shared row outlives nothing it needs";
}

TEST_F(RefTest, ARowOfNoCollectionIsKeptByItsReferences) {
  auto loose = std::make_shared<Target>(Target::make(Record{{"staticID", "loose"}, {"label", "made alone"}}));
  const auto ref = Ref<Target>::to(loose);
  // Drops the only other owner; from here the reference alone keeps the row.
  loose.reset();
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->label, "made alone");
  EXPECT_EQ(ref.key(), "loose");
}

// A reference names its anchor by number: references to many loose rows,
// across more than one page of numbers, each reach their own row, and the
// numbers given back serve the anchors made after them.
TEST_F(RefTest, ReferencesToManyLooseRowsEachReachTheirOwn) {
  // The shared pointer is a temporary, so after the return nothing but the reference holds the
  // row.
  auto looseRef = [](const std::string& key) {
    return Ref<Target>::to(std::make_shared<Target>(Target::make(Record{{"staticID", key}})));
  };
  std::vector<Ref<Target>> refs;
  std::vector<std::string> keys;
  for (int i = 0; i < 5000; ++i) {
    keys.push_back("first" + std::to_string(i));
    refs.push_back(looseRef(keys.back()));
  }
  // Frees every third reference from 0 to 4998, which is 1667 of them. The 2000 made next are more
  // than that, so they can use up the freed numbers and still need 333 others.
  for (size_t i = 0; i < refs.size(); i += 3) refs[i] = Ref<Target>();  // their numbers are given back
  for (int i = 0; i < 2000; ++i) {
    keys.push_back("later" + std::to_string(i));
    refs.push_back(looseRef(keys.back()));
  }
  for (size_t i = 0; i < refs.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    // Only the first 5000 were thinned out; a later index divisible by three must still be linked.
    if (i < 5000 && i % 3 == 0) {
      EXPECT_FALSE(refs[i]);
      continue;
    }
    ASSERT_TRUE(refs[i]);
    EXPECT_EQ(refs[i].key(), keys[i]);
  }
}

// Links made through a credit take their counts of the block in batches: the
// blocks must stay for exactly as long as some reference into them lives,
// over more than one batch, for a credit that also meets another block and
// rows of no collection, and whichever goes first, the credit or the
// collection.
TEST_F(RefTest, ReferencesLinkedOnCreditHoldTheirBlockForExactlyAsLongAsTheyLive) {
  loadTargets({{"t1", "first one"}, {"t2", "first two"}});
  // Watches the block without owning it. It is taken from "t1", yet below it must stay alive while
  // only a reference to "t2" is left, because the rows of one load share their lifetime.
  const std::weak_ptr<Target> firstBlock = Target::findOneBySID("t1");
  std::vector<Ref<Target>> refs;
  std::weak_ptr<Target> secondBlock, loose;
  {
    qwd::AnchorCredit credit;
    // Even positions link to "t2" and odd ones to "t1", so entry 0 reads "first two" and entry
    // 2499 "first one".
    for (int i = 0; i < 2500; ++i) refs.push_back(Ref<Target>::to(Target::findOneBySID(i % 2 ? "t1" : "t2"), &credit));
    // Replaces the collection while the credit is still in use, so the same credit now meets a
    // second block.
    loadTargets({{"t1", "second one"}});
    secondBlock = Target::findOneBySID("t1");
    for (int i = 0; i < 3; ++i) refs.push_back(Ref<Target>::to(Target::findOneBySID("t1"), &credit));
    auto alone = std::make_shared<Target>(Target::make(Record{{"staticID", "loose"}, {"label", "made alone"}}));
    loose = alone;
    refs.push_back(Ref<Target>::to(alone, &credit));
  }
  // The credit and the loose row's own pointer ended with the scope above; with the collection
  // cleared too, only the references hold the rows.
  Target::clear();
  ASSERT_FALSE(firstBlock.expired());
  ASSERT_FALSE(secondBlock.expired());
  ASSERT_FALSE(loose.expired());
  EXPECT_EQ(refs[0]->label, "first two");
  EXPECT_EQ(refs[2499]->label, "first one");
  EXPECT_EQ(refs[2500]->label, "second one");
  EXPECT_EQ(refs.back()->label, "made alone");

  // Entries 0 to 2499 are the first block's, 2500 to 2502 the second's and 2503 the loose row's.
  // Erasing 1 to 2501 leaves one reference to each.
  refs.erase(refs.begin() + 1, refs.begin() + 2502);  // the first and one of the second block's are left
  EXPECT_FALSE(firstBlock.expired());
  EXPECT_FALSE(secondBlock.expired());
  EXPECT_EQ(refs[0]->label, "first two");
  EXPECT_EQ(refs[1]->label, "second one");
  refs.clear();
  // A count taken in a batch but never handed back would keep the block alive here, with no
  // reference left.
  EXPECT_TRUE(firstBlock.expired()) << "no count of the credit was left over";
  EXPECT_TRUE(secondBlock.expired());
  EXPECT_TRUE(loose.expired());
}

}  // namespace
