/*
 * Checks the enemy list page and the entry page reached from it. The order and label tests call
 * static functions on values built by hand, while the others sign in offline, open the page
 * through the fixture, tap its buttons and read back texts, item counts and recorded shell calls.
 * Tests that need a second page first end and close the one shown, release it and detach its clip.
 * The selected enemy and the chosen sort order live outside the page, so they are still there when
 * the next one opens.
 */
#include "view/under/etc/monster_list.h"

#include <gtest/gtest.h>

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/statics/Area.h"
#include "models/statics/Enemy.h"
#include "platform/display/MovieClip.h"
#include "utils/pagedList.h"
#include "view/under/etc/EtcFixture.h"
#include "view/under/etc/monster_detail.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::EnemyObject;
using qwd::monster_list;

// Builds an enemy without master data. The name is derived from the ID, so enemy("m0000") is
// called "敵m0000"; with the defaults it counts as not met and has area index 0.
std::shared_ptr<EnemyObject> enemy(std::string id, std::string element = "fire", std::string variety = "human",
                                   double met = EnemyObject::kNotMet, double area = 0) {
  auto e = std::make_shared<EnemyObject>();
  e->staticID = std::move(id);
  e->name_id = "敵" + e->staticID;
  e->element = std::move(element);
  e->variety = std::move(variety);
  e->orderOfMeeting = met;
  e->firstAreaIndex = area;
  return e;
}

std::vector<std::string> ids(const std::vector<std::shared_ptr<EnemyObject>>& list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(e->staticID);
  return out;
}

TEST(MonsterListOrder, EachOrderSortsByItsKeyThenByStaticID) {
  // The values hold ties on purpose: a and d share "wind" and index 2, b and e share index 10, a
  // and c are unmet. The numbers also tell numeric from text order: the meetings 3, 11, 12 would
  // come out as 11, 12, 3 if compared as text.
  std::vector<std::shared_ptr<EnemyObject>> list = {
      enemy("e", "dark", "animal", 11, 10), enemy("a", "wind", "undead", EnemyObject::kNotMet, 2),
      enemy("d", "wind", "bird", 3, 2),     enemy("b", "earth", "insect", 12, 10),
      enemy("c", "none", "etc", EnemyObject::kNotMet, 0)};
  struct Case {
    const char* order;
    std::vector<std::string> ids;
  } cases[] = {
      {"element", {"a", "d", "c", "b", "e"}},  // wind, none, earth, dark: descending text
      {"variety", {"a", "b", "c", "d", "e"}},  // undead, insect, etc, bird, animal
      {"meeting", {"d", "e", "b", "a", "c"}},  // third, eleventh, twelfth met; then the unmet by staticID
      {"init", {"c", "a", "d", "b", "e"}},     // map order 0, 2, 2, 10, 10
      {"unknown", {"c", "a", "d", "b", "e"}},
  };
  for (const auto& c : cases) {
    // The list is sorted in place and carried into the next case, so a tie must be settled by
    // staticID and not by the incoming order. After "meeting" it stands d, e, b, a, c; a sort by
    // map order that merely kept ties as they came would give c, d, a, e, b instead of c, a, d, b,
    // e.
    monster_list::sortBy(list, c.order);
    EXPECT_EQ(ids(list), c.ids) << c.order;
  }
}

class MonsterListTest : public testetc::EtcFixture {
 protected:
  // Waits for ready() before handing the page out. The check is an EXPECT because the fatal ASSERT
  // macros can't be used in a function that returns a value; on a timeout the page is still
  // returned.
  monster_list& openPage() {
    auto& p = open<monster_list>("monsterList");
    EXPECT_TRUE(until([&] { return p.ready(); }));
    return p;
  }
  // A page shown with `n` made-up enemies, none met.
  monster_list& openWith(size_t n) {
    // The page finishes its own loading first, and only then is the made-up list put in. In the
    // other order the page's own data could arrive on top of it.
    auto& p = openPage();
    std::vector<std::shared_ptr<EnemyObject>> list;
    for (size_t i = 0; i < n; ++i) {
      char id[32];
      // Padding to four digits makes text order equal to number order, m0002 before m0010, for up
      // to 10000 enemies. The buffer also holds the longest 64-bit number with its prefix and
      // terminator.
      std::snprintf(id, sizeof id, "m%04zu", i);
      list.push_back(enemy(id));
    }
    p.addItemData(list);
    return p;
  }
  // The marker container may be null, which counts as no markers.
  size_t markers(const monster_list& p) { return p.paging()->markers() ? p.paging()->markers()->numChildren() : 0; }
};

TEST_F(MonsterListTest, TheAreasReachedAreListedMetEnemiesOpenTheirEntryAndTheOthersStayUnknown) {
  // Nothing cleared: only the enemies of "A1"; the first one met.
  const auto& all = qwd::Enemy::instances();
  // Takes the first enemy in master order that appears in area "A1"; the empty() test keeps later
  // matches from replacing it. It must be found before signing in, because the player's record
  // names it as known.
  std::string metID;
  for (const auto& e : all)
    for (const auto& a : e->areas)
      if (metID.empty() && a.key() == "A1") metID = std::string(e->staticID.view());
  ASSERT_FALSE(metID.empty());
  signInOffline({{"knownEnemies", Value::List{metID}}});
  auto& page = openPage();
  EXPECT_EQ(driver.text("monsterList.title"), "敵一覧");
  ASSERT_FALSE(page.list().empty());
  // An enemy may appear in several areas; one of them being "A1" is enough to be listed.
  for (const auto& e : page.list()) {
    bool inA1 = false;
    for (const auto& a : qwd::Enemy::findOneBySID(e->staticID)->areas) inA1 = inA1 || a.key() == "A1";
    EXPECT_TRUE(inA1) << e->staticID;
  }
  // The first number counts the listed enemies, the second all enemies of the master data,
  // including those in areas not yet reached.
  EXPECT_EQ(driver.text("monsterList.max_member"), monster_list::countText(page.list().size(), all.size()));
  size_t met = 0;
  for (size_t i = 0; i < page.items().size(); ++i) {
    // Items are matched with list entries by index, so both have to run in the same order.
    const auto& item = page.items()[i];
    const bool known = page.list()[i]->staticID == metID;
    met += known;
    EXPECT_EQ(item->childAs<platform::TextField>("title")->text(), known ? page.list()[i]->name_id : "？？？");
    if (!known) {
      EXPECT_EQ(item->childAs<platform::MovieClip>("thum")->currentLabel(), "unknow");
    }
  }
  // Without this count the loop would also pass if the met enemy were absent and every item showed
  // as unknown.
  EXPECT_EQ(met, 1u);
  // A tap on an unknown enemy does nothing; one on the met enemy opens its entry.
  for (size_t i = 0; i < page.items().size(); ++i)
    if (page.list()[i]->staticID != metID) tapOn(page.items()[i]->child("thum"));
  // Checked before the met enemy is tapped, so a call caused by an unknown one can't hide among
  // the expected calls below.
  EXPECT_TRUE(shell.calls.empty());
  for (size_t i = 0; i < page.items().size(); ++i)
    if (page.list()[i]->staticID == metID) tapOn(page.items()[i]->child("thum"));
  EXPECT_EQ(shell.calls,
            (std::vector<std::string>{"outUnderMenu",
                                      testsupport::pageChange(qwd::Pages::monster_detail, qwd::Transition::left)}));
  ASSERT_TRUE(qwd::TempStore::selectedMonster);
  EXPECT_EQ(qwd::TempStore::selectedMonster->staticID, metID);

  // The entry shows what came with the object.
  page.endVisit();
  page.closeContents();
  this->page.reset();
  clip->removeFromParent();
  // Drops the calls made so far, so the comparison after the back button sees only what that tap
  // caused.
  shell.calls.clear();
  auto& entry = open<qwd::monster_detail>("monsterDetail", Record{{"select_item_id", metID}});
  const auto& shown = *qwd::TempStore::selectedMonster;
  EXPECT_EQ(driver.text("monsterDetail.name_id"), shown.name_id);
  EXPECT_EQ(driver.text("monsterDetail.area"), shown.appearIn);
  EXPECT_EQ(driver.text("monsterDetail.element"), shown.element) << "the element symbol as it stands";
  // Unlike the element, the variety is shown through its label: "human" appears as "人間系".
  EXPECT_EQ(driver.text("monsterDetail.variety"), qwd::monster_detail::varietyCheck(shown.variety));
  EXPECT_TRUE(testsupport::showsText(*clip, shown.detail_text));
  driver.tap("monsterDetail.prevBtn");
  EXPECT_EQ(shell.calls,
            (std::vector<std::string>{"inUnderMenu",
                                      testsupport::pageChange(qwd::Pages::monster_list, qwd::Transition::right)}));
  // Going back hands on the ID of the entry just shown, under the same key that opened it.
  EXPECT_EQ(qwd::TempStore::getParamsFromPrevPage().get("select_item_id"), Value(metID));
  (void)entry;
}

TEST_F(MonsterListTest, NothingListedStillCountsEveryEnemyAndTheButtonsWork) {
  signInOffline();
  // The first number of the count follows the list given, here none, while the second still comes
  // from the master data.
  auto& page = openWith(0);
  EXPECT_EQ(driver.text("monsterList.max_member"), "0/" + std::to_string(qwd::Enemy::instances().size()));
  EXPECT_TRUE(page.items().empty());
  EXPECT_EQ(markers(page), 0u);
  // The arrows exist even with nothing to turn to; they are only hidden, so find() can be
  // dereferenced.
  EXPECT_FALSE(driver.find("monsterList.nextSBtn")->visible());
  EXPECT_FALSE(driver.find("monsterList.prevSBtn")->visible());
  driver.tap("monsterList.prevBtn");
  EXPECT_EQ(shell.calls, (std::vector<std::string>{testsupport::pageChange(qwd::Pages::info, qwd::Transition::right)}));
}

TEST_F(MonsterListTest, PagesOf180) {
  signInOffline();
  // The sizes sit on the page boundary: 180 just fills one page, 181 leaves one item for a second,
  // and 361 gives 180 + 180 + 1, hence three markers.
  struct Case {
    size_t n, markers;
    std::vector<size_t> pages;
  } cases[] = {{180, 1, {180}}, {181, 2, {180, 1}}, {361, 3, {180, 180, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    auto& page = openWith(c.n);
    EXPECT_EQ(markers(page), c.markers);
    // Holding the previous arrow keeps it alive, so a new one can't get the same address and the
    // comparison of pointers really tells two objects apart.
    std::shared_ptr<platform::DisplayObject> shownArrow;
    for (size_t k = 0; k < c.pages.size(); ++k) {
      EXPECT_EQ(page.items().size(), c.pages[k]);
      // The arrows of each page are made anew, the old ones gone.
      const auto arrow = driver.find("monsterList.nextSBtn");
      EXPECT_NE(arrow, shownArrow);
      if (shownArrow) {
        EXPECT_FALSE(shownArrow->parent());
      }
      shownArrow = arrow;
      // With 361 enemies the next arrow shows on pages 0 and 1 and is hidden on page 2; the
      // previous arrow is hidden on page 0 alone.
      EXPECT_EQ(arrow->visible(), k + 1 < c.pages.size());
      EXPECT_EQ(driver.find("monsterList.prevSBtn")->visible(), k > 0);
      if (k + 1 < c.pages.size()) driver.tap("monsterList.nextSBtn");
    }
    if (c.pages.size() > 1) {
      driver.tap("monsterList.prevSBtn");
      // The loop stopped on the last page, so one step back lands on the last but one: for 181
      // enemies that is the full page of 180.
      EXPECT_EQ(page.items().size(), c.pages[c.pages.size() - 2]);
    }
    page.endVisit();
    page.closeContents();
    this->page.reset();
    clip->removeFromParent();
  }
}

TEST_F(MonsterListTest, AChosenOrderIsKeptAndTheListGoesBackToItsFirstPage) {
  signInOffline();
  auto& page = openWith(181);
  driver.tap("monsterList.nextSBtn");
  // Makes sure the second page is shown; otherwise the 180 items expected after sorting would not
  // prove a return to the first.
  ASSERT_EQ(page.items().size(), 1u);
  driver.tap("monsterList.sortBtn");
  auto popup = named(*clip, "btn2");
  ASSERT_TRUE(popup);
  tapOn(popup);  // "遭遇順"
  EXPECT_EQ(page.sortParam(), "meeting");
  EXPECT_EQ(qwd::dataController::getSortConfig(monster_list::SORT_CONFIG_CTX), std::string("meeting"));
  EXPECT_EQ(page.items().size(), 180u) << "the first page again";
  EXPECT_EQ(page.paging()->range().shownMarker(), 0u);
  page.endVisit();
  page.closeContents();
  this->page.reset();
  clip->removeFromParent();
  // A fresh page object, so the order can't come from a member of the old page and has to come
  // from the stored setting.
  auto& again = openWith(3);
  EXPECT_EQ(again.sortParam(), "meeting") << "the next visit uses the stored order";
}

TEST(MonsterDetail, VarietyLabels) {
  const std::pair<const char*, const char*> cases[] = {{"human", "人間系"}, {"bird", "鳥類系"},   {"animal", "動物系"},
                                                       {"undead", "不死系"}, {"insect", "昆虫系"}, {"element", "精霊系"},
                                                       {"etc", "不明"},      {"beast", ""},        {"", ""}};
  // A variety without a label, such as "beast" or the empty text, gives an empty label, while
  // "etc" has one of its own.
  for (auto [variety, label] : cases) EXPECT_EQ(qwd::monster_detail::varietyCheck(variety), label) << variety;
}

}  // namespace
