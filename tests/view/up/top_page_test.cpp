/*
 * Opens the title page's controller on a clip from the asset library and checks the start button
 * and the news ticker across visits. The clip outlives the controllers: visit() puts a new one on
 * it and leave() ends it, so listeners or tickers left behind by one visit would show up in the
 * next. The fake shell collects the outcome of a sign-in in its calls. The ticker fixture adds an
 * HTTP client on the fixture's loop and a local server, and its tests set the static feed address
 * before they call visit().
 */
#include "view/up/top_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "models/ModelManager.h"
#include "utils/RssDataCompiler.h"
#include "utils/RssTicker.h"
#include "models/dynamics/Me.h"
#include "platform/display/Event.h"
#include "platform/display/TextField.h"
#include "platform/render/StageCapture.h"
#include "support/DisplaySearch.h"
#include "support/FakePageShell.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/StageFixture.h"

namespace {

using qwd::top_page;

// The title page on a bare stage with a fake shell: no master data, no Game.
class TopPageTest : public testsupport::StageFixture {
 protected:
  void SetUp() override {
    library.loadDirectory(assetsDir() + "/library");
    clip = library.createAs<platform::MovieClip>("topPage");
    clip->setName("topPage");
    stage->addChild(clip);
    // This flag is static and outlives the fixture, so TearDown sets it back to true for whatever
    // test runs next in the process.
    qwd::ModelManager::syncRemote = false;
  }
  void TearDown() override {
    qwd::ModelManager::syncRemote = true;
    qwd::Me::my.reset();
  }
  // One visit: a new controller opened on the same clip.
  std::unique_ptr<top_page> visit() {
    auto page = std::make_unique<top_page>(clip, nullptr, shell);
    page->openContents();
    return page;
  }
  void leave(top_page& page) {
    page.endVisit();
    page.closeContents();
  }

  testsupport::FakePageShell shell;
  std::shared_ptr<platform::MovieClip> clip;
};

TEST_F(TopPageTest, TheFirstPressStartsTheSignInAndLaterOnesDoNothing) {
  auto page = visit();
  EXPECT_EQ(clip->childAs<platform::TextField>("btnText")->text(), "ゲームを始める");
  EXPECT_FALSE(page->signingIn());
  driver.tap("topPage.btn0");
  EXPECT_TRUE(page->signingIn());
  // This is checked before the loop runs again, so the listener must go during the press itself
  // and not when the sign-in finishes.
  EXPECT_FALSE(clip->getChildByName("btn0")->hasEventListener(platform::PointerEvent::MOUSE_DOWN))
      << "the press handler went at the first press";
  driver.tap("topPage.btn0");
  ASSERT_TRUE(loop.runUntil([&] { return !shell.calls.empty(); }, 5000));
  // The wait above ends at the first shell call. The extra time gives a second sign-in, had the
  // second tap started one, a chance to add its own call before the count.
  driver.advance(1000);
  EXPECT_EQ(shell.calls.size(), 1u) << "one sign-in, one outcome (its page or its retry dialog)";
}

TEST_F(TopPageTest, ARevisitListensAgainAndTheLeftPageHearsNothing) {
  auto first = visit();
  leave(*first);
  auto button = clip->getChildByName("btn0");
  EXPECT_FALSE(button->hasEventListener(platform::PointerEvent::MOUSE_DOWN));
  driver.tap("topPage.btn0");
  // The first controller is still alive here, only closed, so it can be asked whether the tap
  // reached it.
  EXPECT_FALSE(first->signingIn()) << "a press after the visit ended";

  auto second = visit();
  driver.tap("topPage.btn0");
  EXPECT_TRUE(second->signingIn());
  EXPECT_FALSE(first->signingIn());
}

}  // namespace

namespace {

// Items are numbered from 0: feed(2) holds "Topic 0" and "Topic 1", and feed(0) is a channel with
// a title and no items.
std::string feed(int items) {
  std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>お知らせ</title>";
  for (int i = 0; i < items; ++i)
    body += "<item><title>Topic " + std::to_string(i) + "</title><link>https://example.com/" + std::to_string(i) +
            "</link></item>";
  return body + "</channel></rss>";
}

// The title page with its news ticker fetching from a loopback feed.
class TopPageTickerTest : public TopPageTest {
 protected:
  // The scope refers to the client, so it is declared after it: members are destroyed in reverse
  // order and the scope ends first.
  platform::HttpClient http{loop};
  platform::HttpClient::Scope httpScope{http};
  testsupport::LoopbackServer server;

  void SetUp() override {
    TopPageTest::SetUp();
    // This is the default answer; a test that needs another one sets its own handler before it
    // opens the page.
    server.onRequest([](const httplib::Request&, httplib::Response& res) { res.set_content(feed(2), "application/xml"); });
  }
  void TearDown() override {
    // The address is static. Left set, it would give a ticker to later tests that expect none.
    top_page::newsFeed.clear();
    server.release();
    TopPageTest::TearDown();
  }
  std::shared_ptr<platform::DisplayObjectContainer> field() {
    return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(clip->findChild("rssTicker.tickerField"));
  }
  bool boxShown() { return clip->findChild("rssTicker")->visible(); }
  // How well `text` reads on the ticker's box as the screen shows it: the
  // contrast ratio (1 to 21, as for the web's text) of the lightest and the
  // darkest pixel where its glyphs lie inside the box.
  double contrastOf(const platform::DisplayObject& text) {
    const platform::BitmapData shot = platform::StageCapture::capture(*stage);
    const platform::Rect box = clip->findChild("rssTicker")->getBounds(stage.get());
    const platform::Rect glyphs = text.getBounds(stage.get());
    // Only the overlap of box and text counts. A box spanning x 100 to 300 and text spanning 250
    // to 350 leave 250 to 300; without overlap, left is not below right and the loops read no
    // pixel.
    const double left = std::max(box.x, glyphs.x), right = std::min(box.x + box.width, glyphs.x + glyphs.width);
    const double top = std::max(box.y, glyphs.y), bottom = std::min(box.y + box.height, glyphs.y + glyphs.height);
    // The start values are the wrong way round on purpose, so the first pixel replaces both. With
    // no pixel read, the result is 0.05 / 1.05, about 0.048, and the readability check fails
    // instead of passing on nothing.
    double lightest = 0, darkest = 1;
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y)
      for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x) {
        const uint32_t rgb = shot.getPixel(x, y);
        // Turns a gamma-coded sRGB channel into linear light, as the web's contrast formula
        // requires before channels are weighted and summed.
        const auto channel = [](uint32_t c) {
          const double v = c / 255.0;
          return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        const double l = 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) +
                         0.0722 * channel(rgb & 0xFF);
        lightest = std::max(lightest, l);
        darkest = std::min(darkest, l);
      }
    // White on black gives 1.05 / 0.05 = 21, and a single flat colour gives 1.
    return (lightest + 0.05) / (darkest + 0.05);
  }
};

// Normal text on a screen is read with a contrast of 4.5 or more.
constexpr double kReadable = 4.5;

TEST_F(TopPageTickerTest, TheTickerSitsInItsFieldWhileThePageIsOpenAndScrollsTheFeed) {
  top_page::newsFeed = server.url("news.xml");
  auto page = visit();
  ASSERT_TRUE(page->ticker());
  ASSERT_EQ(field()->numChildren(), 1u);
  EXPECT_EQ(field()->getChildAt(0), page->ticker());
  EXPECT_EQ(page->ticker()->caption(), qwd::smartTicker::kLoading);
  EXPECT_TRUE(boxShown());
  EXPECT_GE(contrastOf(*testsupport::findNamed(*page->ticker(), "comment")), kReadable) << "the caption reads";
  // The inner ticker is null until the feed has been fetched and read, so the caption checks above
  // must come before this wait.
  ASSERT_TRUE(loop.runUntil([&] { return page->ticker()->ticker() != nullptr; }, 5000));
  EXPECT_EQ(page->ticker()->ticker()->topics().size(), 2u);
  // The first title waits 50 frames right of the window, then moves in.
  driver.stepFrames(120);
  EXPECT_GE(contrastOf(*page->ticker()->ticker()->field()), kReadable) << "the title reads";
  leave(*page);
  EXPECT_FALSE(page->ticker());
  EXPECT_EQ(field()->numChildren(), 0u) << "the page took its ticker away";

  auto again = visit();
  EXPECT_EQ(field()->numChildren(), 1u) << "one ticker a visit";
  leave(*again);
}

TEST_F(TopPageTickerTest, NoAddressPlacesNoTickerAndShowsNoBox) {
  auto page = visit();
  EXPECT_FALSE(page->ticker());
  EXPECT_EQ(field()->numChildren(), 0u);
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_FALSE(boxShown()) << "an empty box is no news";
  leave(*page);
  // The page clip stays from visit to visit: with a feed the box shows again.
  top_page::newsFeed = server.url("news.xml");
  auto again = visit();
  EXPECT_TRUE(boxShown());
  leave(*again);
}

TEST_F(TopPageTickerTest, AFailingFeedShowsItsCaptionAndTheStartButtonStillWorks) {
  // The probe reads the feed; the data pass fails.
  server.onRequest([this](const httplib::Request&, httplib::Response& res) {
    // The count already includes the request being answered, so 1 means the first one.
    if (server.requestCount() == 1) res.set_content(feed(1), "application/xml");
    else res.status = 500;
  });
  top_page::newsFeed = server.url("news.xml");
  auto page = visit();
  ASSERT_TRUE(loop.runUntil([&] { return page->ticker()->caption() != qwd::smartTicker::kLoading; }, 5000));
  EXPECT_EQ(page->ticker()->caption(), qwd::RssDataCompiler::kLoadError);
  driver.tap("topPage.btn0");
  EXPECT_TRUE(page->signingIn());
}

}  // namespace
