/*
 * Splits a list of rows into pages, keeps a strip of page markers and slides the rows of the shown
 * page in one by one. The range class does the arithmetic alone and is tested without a stage. The
 * list class hands its start and end to a callback that builds the rows, and a second callback
 * clears them before the next page. A list has to be wired to the paging buttons before taps reach
 * it, and load() then shows the first page. The last test covers the stored sort order, which
 * shares only the key-value store with the rest.
 */
#include "utils/pagedList.h"

#include <gtest/gtest.h>

#include "models/io/LocalKVS.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "support/DialogFixture.h"
#include "support/PagingButtons.h"
#include "utils/sortMemory.h"

using namespace platform;

namespace {

// The range alone: what a list of n rows shows on each page.
TEST(PageRangeTest, PagesMarkersAndButtonsByRowCount) {
  struct Case {
    size_t rows, perPage;
    std::vector<std::pair<size_t, size_t>> pages;  // [start, end) of each page in turn
    size_t markers;
  };
  // The end is exclusive and cut to the row count: 31 rows at 30 a page give 0 to 30 and 30 to 31.
  // An empty list still has one page, from 0 to 0, but no marker.
  const std::vector<Case> cases = {
      {0, 30, {{0, 0}}, 0},
      {30, 30, {{0, 30}}, 1},
      {31, 30, {{0, 30}, {30, 31}}, 2},
      {61, 30, {{0, 30}, {30, 60}, {60, 61}}, 3},
      {14, 10, {{0, 10}, {10, 14}}, 2},
      // A page size of 0 (no friend-list maximum): one page of every row.
      {12, 0, {{0, 12}}, 1},
      {0, 0, {{0, 0}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.perPage) + " a page");
    qwd::pageRange r(c.rows, c.perPage);
    EXPECT_EQ(r.markers(), c.markers);
    for (size_t p = 0; p < c.pages.size(); ++p) {
      EXPECT_EQ(r.startNum(), c.pages[p].first) << "page " << p;
      EXPECT_EQ(r.endNum(), c.pages[p].second) << "page " << p;
      EXPECT_EQ(r.shownMarker(), p);
      EXPECT_EQ(r.hasPrev(), p > 0);
      EXPECT_EQ(r.hasNext(), p + 1 < c.pages.size());
      if (p + 1 < c.pages.size()) {
        EXPECT_TRUE(r.next());
      }
    }
    // A refused step must leave the range where it is, or the walk back below would need a
    // different number of steps.
    EXPECT_FALSE(r.next()) << "nothing past the last page";
    for (size_t p = c.pages.size() - 1; p > 0; --p) EXPECT_TRUE(r.prev());
    EXPECT_EQ(r.startNum(), 0u);
    EXPECT_EQ(r.endNum(), c.pages.front().second);
    EXPECT_FALSE(r.prev()) << "nothing before the first page";
  }
}

class PagedListTest : public testsupport::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    qwd::LocalKVS::save("enabled_se", true);
    testsupport::addPagingButtons(*page);
    stage->addChild(page);
  }

  std::unique_ptr<qwd::pagedList> make(size_t perPage) {
    return std::make_unique<qwd::pagedList>(
        pageScope, page, perPage, 810,
        [this](size_t start, size_t end) {
          // Records the range before building anything, so an empty page leaves an entry too.
          shown.emplace_back(start, end);
          std::vector<std::shared_ptr<DisplayObject>> made;
          for (size_t i = start; i < end; ++i) {
            auto row = std::make_shared<Sprite>();
            row->setX(qwd::pagedList::ROW_START_X);
            page->addChild(row);
            rows.push_back(row);
            made.push_back(row);
          }
          // The callback uses the list member, so load() may be called only after the result of
          // make() has been stored there.
          list->stagger(made);
        },
        [this] {
          // Takes the rows off the page as well as out of the vector; otherwise the old page would
          // stay on show under the new one.
          for (auto& r : rows) r->removeFromParent();
          rows.clear();
        });
  }
  bool visible(const char* name) { return page->child(name)->visible(); }
  std::vector<std::string> markerTexts() {
    std::vector<std::string> out;
    // There is no strip before the first load, which counts as no markers.
    if (!list->markers()) return out;
    for (size_t i = 0; i < list->markers()->numChildren(); ++i)
      out.push_back(std::dynamic_pointer_cast<DisplayObjectContainer>(list->markers()->getChildAt(i))
                        ->childAs<TextField>("count")
                        ->text());
    return out;
  }
  uint32_t markerColour(size_t i) {
    return std::dynamic_pointer_cast<DisplayObjectContainer>(list->markers()->getChildAt(i))
        ->childAs<TextField>("count")
        ->textColor();
  }
  size_t strips() {
    // Counts by name among the page's own children, so a strip left over from an earlier load is
    // found as well.
    size_t n = 0;
    for (const auto& c : page->children()) n += c->name() == "pageCounters";
    return n;
  }

  TweenEngine tweens{loop};
  std::shared_ptr<Sprite> page = std::make_shared<Sprite>();
  platform::CallbackScope pageScope;  // the scope of the page the list serves
  std::vector<std::pair<size_t, size_t>> shown;
  std::vector<std::shared_ptr<Sprite>> rows;
  // Declared last and so destroyed first, while the page, the scope and the rows its callbacks use
  // are still there.
  std::unique_ptr<qwd::pagedList> list;
};

// Loading shows the first page with one marker a page, the shown page's in
// red; the buttons take the player through every page and back.
TEST_F(PagedListTest, LoadPagesThroughTheButtonsWithTheMarkersFollowing) {
  struct Case {
    size_t rows;
    std::vector<std::string> markers;
    bool next;
  };
  for (const Case& c : std::vector<Case>{{0, {}, false}, {30, {"1"}, false}, {31, {"1", "2"}, true}, {61, {"1", "2", "3"}, true}}) {
    SCOPED_TRACE(c.rows);
    list = make(30);
    list->wire();
    // Cleared before loading, so the checks see just the one range that load() asks for.
    shown.clear();
    list->load(c.rows);
    EXPECT_EQ(markerTexts(), c.markers);
    EXPECT_EQ(strips(), 1u) << "one strip, even empty";
    ASSERT_EQ(shown.size(), 1u);
    // For 31 rows the first page is 0 to 30; for none it is 0 to 0, and the row callback is still
    // called once.
    EXPECT_EQ(shown[0], std::make_pair(size_t{0}, std::min<size_t>(30, c.rows)));
    EXPECT_EQ(visible("nextP"), c.next);
    EXPECT_FALSE(visible("prevP"));
    if (!c.markers.empty()) {
      EXPECT_EQ(markerColour(0), qwd::pagedList::MARK_SHOWN);
    }
    for (size_t i = 1; i < c.markers.size(); ++i) EXPECT_EQ(markerColour(i), qwd::pagedList::MARK_OTHER);
    // This counter hides the page member, which is why the sprite is reached through this-> below.
    size_t page = 0;
    while (visible("nextP")) {
      tapObject(this->page->child("nextP"));
      ++page;
      EXPECT_EQ(markerColour(page), qwd::pagedList::MARK_SHOWN);
      EXPECT_EQ(markerColour(page - 1), qwd::pagedList::MARK_OTHER);
      EXPECT_TRUE(visible("prevP"));
    }
    // With no rows there are no markers but still one page, hence the lower bound of 1.
    EXPECT_EQ(page + 1, std::max<size_t>(c.markers.size(), 1));
    if (c.rows == 61) {
      EXPECT_EQ(shown.back(), std::make_pair(size_t{60}, size_t{61}));
      EXPECT_EQ(rows.size(), 1u) << "the old page's rows are gone";
      tapObject(this->page->child("prevP"));
      EXPECT_EQ(shown.back(), std::make_pair(size_t{30}, size_t{60}));
      EXPECT_EQ(rows.size(), 30u);
    }
    list.reset();
    EXPECT_EQ(strips(), 0u) << "the strip goes with the list";
  }
}

// Sorting on the second page shows the first page of the same rows, with
// the same strip; loading again replaces the strip rather than adding one.
TEST_F(PagedListTest, FirstPageAfterSortingKeepsOneStrip) {
  list = make(30);
  list->wire();
  list->load(45);
  tapObject(page->child("nextP"));
  EXPECT_EQ(list->range().startNum(), 30u);
  auto strip = list->markers();
  list->toFirstPage();
  EXPECT_EQ(shown.back(), std::make_pair(size_t{0}, size_t{30}));
  // The same strip object is kept and recoloured, as sorting leaves the number of pages unchanged.
  EXPECT_EQ(list->markers(), strip);
  EXPECT_EQ(markerColour(0), qwd::pagedList::MARK_SHOWN);
  EXPECT_EQ(markerColour(1), qwd::pagedList::MARK_OTHER);
  EXPECT_TRUE(visible("nextP"));
  EXPECT_FALSE(visible("prevP"));
  list->load(45);
  EXPECT_EQ(strips(), 1u);
}

// The rows slide in one after another, every 100 ms, top first, and land at
// x 1; paging while they slide starts the new page from its first row.
TEST_F(PagedListTest, StaggerStartsOneRowEveryHundredMilliseconds) {
  list = make(30);
  list->wire();
  list->load(40);
  ASSERT_EQ(rows.size(), 30u);
  driver.advance(50);
  EXPECT_EQ(rows[0]->x(), qwd::pagedList::ROW_START_X) << "nothing moves before the first tick";
  // Now at 140 ms: the tick at 100 ms has started row 0, and row 1 waits for the one at 200 ms.
  driver.advance(90);
  EXPECT_LT(rows[0]->x(), qwd::pagedList::ROW_START_X);
  EXPECT_EQ(rows[1]->x(), qwd::pagedList::ROW_START_X);
  driver.advance(100);
  EXPECT_LT(rows[1]->x(), qwd::pagedList::ROW_START_X);
  EXPECT_EQ(rows[2]->x(), qwd::pagedList::ROW_START_X);
  EXPECT_TRUE(list->staggering());

  // Paging here interrupts the slide with 28 rows of the old page not yet started; the new page
  // holds the remaining 10 of 40.
  tapObject(page->child("nextP"));
  ASSERT_EQ(rows.size(), 10u);
  // Time counts anew from the page change, so 150 ms covers one tick and moves one row.
  driver.advance(150);
  EXPECT_LT(rows[0]->x(), qwd::pagedList::ROW_START_X) << "the new page starts from its first row";
  EXPECT_EQ(rows[1]->x(), qwd::pagedList::ROW_START_X);
  // The tenth row starts about 1000 ms after the change, which leaves it over a second to land.
  driver.advance(2000);
  for (auto& r : rows) EXPECT_DOUBLE_EQ(r->x(), qwd::pagedList::ROW_LAND_X);
  EXPECT_FALSE(list->staggering()) << "the timer stops after the last row";
}

// The chosen order is kept under the list's context and survives a restart;
// an unknown stored value falls back to the list's default.
TEST_F(PagedListTest, SortMemoryKeepsAKnownOrderAcrossRestarts) {
  qwd::sortMemory mail("mail_list", {"new_flg", "friend", "admin", "autho"}, "new_flg");
  EXPECT_EQ(mail.load(), "new_flg") << "nothing stored";
  mail.save("admin");
  // Closing the store stands in for a restart: the next load has to find the value in what was
  // saved.
  qwd::LocalKVS::close();
  EXPECT_EQ(mail.load(), "admin");
  EXPECT_EQ(qwd::LocalKVS::load("_sortConfig-mail_list").textOr(""), "admin");
  EXPECT_EQ(mail.indexOf("admin"), 2);
  qwd::sortMemory friends("friends_list", {"rareheight", "init"}, "init");
  EXPECT_EQ(friends.load(), "init") << "another context is apart";
  // Written past sortMemory, straight under its key, to plant a value that is not in the list of
  // known orders.
  qwd::LocalKVS::save("_sortConfig-mail_list", Value("bogus"));
  EXPECT_EQ(mail.load(), "new_flg");
  // An unknown order gives index 0, the same as the first known one, so the index alone does not
  // show whether a value is known.
  EXPECT_EQ(mail.indexOf("bogus"), 0);
}

}  // namespace
