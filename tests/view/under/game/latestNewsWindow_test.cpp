/*
 * Checks the news window from feed to tap: a canned RSS text goes out from a loopback HTTP server,
 * the window fetches it while the loop runs, and the tests read its lines, the opened links and
 * the layer. The server's handler must be in place before the window is built, since loading
 * starts in the constructor. The lines mean nothing until loading() turns false, so both tests run
 * the loop up to that point first.
 */
#include "view/under/game/latestNewsWindow.h"

#include <gtest/gtest.h>

#include "platform/device/Devices.h"
#include "platform/device/FakeUrlOpener.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "platform/display/TextField.h"
#include "support/LoopbackServer.h"
#include "support/NetFixture.h"
#include "support/ShellFixture.h"

namespace {

using testsupport::LoopbackServer;

// The escaped tag in the title becomes a literal "<b>" once the XML is read, so a window that
// treated titles as markup would lose it. Item numbers run from 0 and end both title and link.
std::string rss(int items) {
  std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>新着</title>";
  for (int i = 0; i < items; ++i)
    body += "<item><title>&lt;b&gt;お知らせ " + std::to_string(i) + "</title><link>https://example.com/n" +
            std::to_string(i) + "</link></item>";
  return body + "</channel></rss>";
}

// The news window on a layer of the stage, reading a feed from a loopback
// server on the manual clock.
class LatestNewsWindowTest : public testsupport::NetFixture {
 protected:
  void SetUp() override {
    testsupport::loadBundledLibrary();
    stage->addChild(layer);
  }
  void TearDown() override { server.release(); }
  // The handler copies status and body because it runs when a request arrives, after this call has
  // returned.
  void serve(int status, std::string body) {
    server.onRequest([status, body](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/xml");
    });
  }
  void tap(const platform::DisplayObject& o) {
    const auto r = o.getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }

  // Declaration order matters: the driver takes the stage and the device set takes urls while they
  // are constructed, so both must come earlier.
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
  platform::StageDriver driver{*stage, loop};
  std::shared_ptr<platform::FakeUrlOpener> urls = std::make_shared<platform::FakeUrlOpener>();
  platform::Devices::Scope devices{[this] {
    platform::DeviceSet set;
    set.urls = urls;
    return set;
  }()};
  LoopbackServer server;
};

TEST_F(LatestNewsWindowTest, ListsTheFeedsTitlesThatFitAndATapOpensTheTitlesPage) {
  serve(200, rss(20));
  qwd::latestNewsWindow news(layer, server.url("news.xml"));
  ASSERT_TRUE(news.isOpen());
  EXPECT_EQ(news.window()->parent(), layer.get());
  EXPECT_EQ(news.window()->childAs<platform::TextField>("title")->text(), "- 新着情報 -");
  EXPECT_EQ(news.window()->x(), 10);
  EXPECT_EQ(news.window()->y(), 30);
  EXPECT_TRUE(news.loading());
  ASSERT_TRUE(loop.runUntil([&] { return !news.loading(); }, 5000));

  const auto lines = news.lines();
  // The cast drops a partial line at the bottom; the 20 items served must be at least this many.
  const size_t fit = static_cast<size_t>(qwd::latestNewsWindow::LIST_HEIGHT / qwd::latestNewsWindow::LINE_HEIGHT);
  ASSERT_EQ(lines.size(), fit) << "only the titles that fit the page's rectangle";
  EXPECT_EQ(lines[0], "<b>お知らせ 0") << "a title is plain text";
  const auto last = news.lineClips().back()->getBounds(stage.get());
  EXPECT_LE(last.y + last.height, qwd::latestNewsWindow::LIST_Y + qwd::latestNewsWindow::LIST_HEIGHT);

  tap(*news.lineClips()[2]);
  driver.advance(50);
  EXPECT_EQ(urls->opened(), std::vector<std::string>{"https://example.com/n2"});

  tap(*news.window()->child("closeBtn"));
  driver.advance(50);
  EXPECT_FALSE(news.isOpen());
  EXPECT_EQ(layer->numChildren(), 0u) << "the window and its blocking layer are gone";
}

TEST_F(LatestNewsWindowTest, AFeedThatDoesNotReadShowsItsCaption) {
  // Request 1 gets status 200 with two items and later ones get 500, so the failure comes after a
  // good first answer.
  server.onRequest([this](const httplib::Request&, httplib::Response& res) {
    // The probe reads the feed; the data pass gets the server's error page.
    const bool probe = server.requestCount() == 1;
    res.status = probe ? 200 : 500;
    res.set_content(probe ? rss(2) : "<html>Internal Server Error</html>", "application/xml");
  });
  qwd::latestNewsWindow news(layer, server.url("news.xml"));
  ASSERT_TRUE(loop.runUntil([&] { return !news.loading(); }, 5000));
  EXPECT_EQ(news.lines(), std::vector<std::string>{"データ登録エラー"});
  // The caption stands in the list like a title but has no link behind it.
  tap(*news.lineClips()[0]);
  driver.advance(50);
  EXPECT_TRUE(urls->opened().empty());
}

}  // namespace
