#include "utils/pagedRows.h"

#include <gtest/gtest.h>

#include "models/io/LocalKVS.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenEngine.h"
#include "support/DialogFixture.h"
#include "support/PagingButtons.h"
#include "utils/sortList.h"

using namespace platform;

namespace {

constexpr double kTop = 200, kView = 600, kRowHeight = 100;

// A list page's clip (paging buttons, a scroll area with its base, a bar
// holder) whose rows are built and cleared the way the list pages do it.
class PagedRowsTest : public testsupport::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    qwd::LocalKVS::save("enabled_se", true);
    area->setName("addArea");
    base->setName("base");
    base->graphics().beginFill(0xFFFFFF);
    base->graphics().drawRect(0, 0, 640, 10);
    area->addChild(base);
    page->addChild(area);
    // The paging buttons lie above the rows.
    testsupport::addPagingButtons(*page);
    auto bar = std::make_shared<Sprite>();
    bar->setName("scBar");
    page->addChild(bar);
    stage->addChild(page);
  }

  void start(bool pageClears = true) {
    paged.startPaging(
        30, 810,
        [this](size_t begin, size_t end) {
          shown.emplace_back(begin, end);
          for (size_t i = begin; i < end; ++i) {
            auto row = std::make_shared<Sprite>();
            row->graphics().beginFill(0x336699);
            row->graphics().drawRect(0, 0, 600, kRowHeight);
            row->setPosition(qwd::pagedList::ROW_START_X, kTop + kRowHeight * static_cast<double>(i - begin));
            paged.rows().add(*area, row);
          }
          bar = paged.layOut(area, kTop, kView, kRowHeight);
        },
        pageClears ? qwd::pagedList::ClearRows([this] {
          ++clears;
          paged.clearRows();
        })
                   : nullptr);
    paged.paging()->wire();
  }
  std::vector<qwd::sortList::Handler> twoChoices() {
    return {[](Event&) {}, [](Event&) {}};
  }
  bool hasStrip() const {
    for (const auto& c : page->children())
      if (c->name() == "pageCounters") return true;
    return false;
  }

  TweenEngine tweens{loop};
  std::shared_ptr<Sprite> page = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> area = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> base = std::make_shared<Sprite>();
  platform::CallbackScope pageScope;  // the scope of the page the rows serve
  qwd::pagedRows paged{pageScope, page};
  std::vector<std::pair<size_t, size_t>> shown;
  qwd::scrollBar* bar = nullptr;
  int clears = 0;
};

// A page's rows are laid out under the bar and slide in, top first; an empty
// page gets neither bar nor slide-in.
TEST_F(PagedRowsTest, LayingOutStretchesTheBaseSetsTheBarAndSlidesTheRowsIn) {
  struct Case {
    size_t rows;
    bool laidOut;
  };
  for (const Case& c : std::vector<Case>{{3, true}, {31, true}, {0, false}}) {
    SCOPED_TRACE(c.rows);
    const double baseBefore = base->height();
    start();
    paged.paging()->load(c.rows);
    const size_t onPage = std::min<size_t>(c.rows, 30);
    EXPECT_EQ(paged.rows().size(), onPage);
    EXPECT_EQ(bar != nullptr, c.laidOut);
    EXPECT_DOUBLE_EQ(base->height(), c.laidOut ? kTop + kRowHeight * static_cast<double>(onPage) : baseBefore);
    EXPECT_EQ(paged.paging()->staggering(), c.laidOut);
    driver.advance(4000);
    for (const auto& row : paged.rows().rows()) EXPECT_DOUBLE_EQ(row->x(), qwd::pagedList::ROW_LAND_X);
  }
}

// Clearing a page while its rows still slide in stops the slide: no row of
// the old page moves any more, and the rows are gone from the area.
TEST_F(PagedRowsTest, ClearingMidSlideStopsTheSlideAndRemovesTheRows) {
  start();
  paged.paging()->load(5);
  driver.advance(150);
  const auto old = paged.rows().rows();
  ASSERT_EQ(old.size(), 5u);
  paged.clearRows();
  EXPECT_FALSE(paged.paging()->staggering());
  EXPECT_TRUE(paged.rows().empty());
  EXPECT_EQ(area->numChildren(), 1u) << "only the base is left";
  driver.advance(2000);
  for (size_t k = 2; k < old.size(); ++k) EXPECT_DOUBLE_EQ(old[k]->x(), qwd::pagedList::ROW_START_X) << k;
}

// Closing ends everything the page showed: its rows through the page's own
// clearing where it has one, the strip of markers, an open popup.
TEST_F(PagedRowsTest, ClosingClearsThroughThePageAndEndsStripAndPopup) {
  for (bool pageClears : {true, false}) {
    SCOPED_TRACE(pageClears);
    start(pageClears);
    paged.paging()->load(45);
    paged.popup().addSortWindow("itemSortPage", twoChoices(), 0, "ranking");
    ASSERT_TRUE(paged.popup().isOpen());
    const int before = clears;
    paged.close();
    EXPECT_EQ(clears - before, pageClears ? 1 : 0);
    EXPECT_TRUE(paged.rows().empty());
    EXPECT_EQ(area->numChildren(), 1u);
    EXPECT_FALSE(paged.paging()->staggering());
    EXPECT_FALSE(hasStrip());
    EXPECT_FALSE(paged.popup().isOpen());
  }
}

// Once the list is sorted by the chosen order: the tap sound, the first page
// of the same rows again, the popup closed.
TEST_F(PagedRowsTest, SortedShowsTheFirstPageAgainAndClosesThePopup) {
  start();
  paged.paging()->load(45);
  tapObject(page->child("nextP"));
  ASSERT_EQ(shown.back(), std::make_pair(size_t{30}, size_t{45}));
  paged.popup().addSortWindow("itemSortPage", twoChoices(), 0, "ranking");
  const size_t taps = tapSounds();
  paged.sorted();
  EXPECT_EQ(tapSounds(), taps + 1);
  EXPECT_EQ(shown.back(), std::make_pair(size_t{0}, size_t{30}));
  EXPECT_EQ(paged.rows().size(), 30u);
  EXPECT_FALSE(paged.popup().isOpen());
  EXPECT_FALSE(page->child("prevP")->visible());
}

}  // namespace
