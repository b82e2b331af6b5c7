/*
 * Checks how URLs reach the desktop through xdg-open, both directly and through the web view
 * service built on the same launcher. A URL first has to match the scheme policy passed by the
 * caller, and then becomes one argument of a recorded launch, so no browser is started. The web
 * view adds a loaded report, which arrives through the loop and not from within load.
 */
#include "platform/device/DesktopUrlOpener.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/device/BrowserWebViewService.h"
#include "platform/device/RecordingProcessLauncher.h"
#include "support/LoopFixture.h"

namespace {

using platform::UrlPolicy;

class DesktopOpenerTest : public testsupport::LoopFixture {
 protected:
  // The shared launcher starts with xdg-open present. Tests about a desktop without it build a
  // launcher of their own.
  DesktopOpenerTest() { launcher->provide("xdg-open"); }
  std::shared_ptr<platform::RecordingProcessLauncher> launcher = std::make_shared<platform::RecordingProcessLauncher>();
};

TEST_F(DesktopOpenerTest, OpensAllowedUrlWithAnArgumentList) {
  platform::DesktopUrlOpener opener(launcher);
  // Shell metacharacters stay inside the one argument.
  std::string url = "https://example.com/a?x=1&y=$(id);z='q'`w`|x>y";
  EXPECT_TRUE(opener.open(url, UrlPolicy::web()));
  ASSERT_EQ(launcher->launches().size(), 1u);
  EXPECT_EQ(launcher->launches()[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(DesktopOpenerTest, RefusesSchemesTheFeatureDoesNotAllow) {
  platform::DesktopUrlOpener opener(launcher);
  platform::LogCapture log;
  EXPECT_FALSE(opener.open("javascript:alert(document.cookie)", UrlPolicy::web()));
  EXPECT_FALSE(opener.open("file:///etc/passwd", UrlPolicy::web()));
  EXPECT_FALSE(opener.open("mailto:a@example.com?body=secret", UrlPolicy::web()));
  EXPECT_TRUE(launcher->launches().empty());
  // One line for each of the three refusals, naming the scheme so that the cause can be found.
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.contains("\"javascript\""));
  // The refused URL itself is never written out.
  EXPECT_FALSE(log.contains("secret"));
}

TEST_F(DesktopOpenerTest, CanOpenOnlyWhatTheDesktopTakes) {
  platform::DesktopUrlOpener opener(launcher);
  // Two conditions meet in canOpen: the policy must allow the scheme and the desktop must be
  // expected to take it. "lobi" passes the first and fails the second, while "http" fails the
  // first because this policy lists only "lobi" and "https".
  UrlPolicy chat{"lobi", "https"};
  EXPECT_FALSE(opener.canOpen("lobi://group/abc", chat));
  EXPECT_TRUE(opener.canOpen("https://web.lobi.co/group/abc", chat));
  EXPECT_FALSE(opener.canOpen("http://example.com/", chat));  // not allowed here
  EXPECT_TRUE(opener.canOpen("mailto:x@example.com", UrlPolicy{"mailto"}));
  // An app scheme the feature allows is still handed over.
  EXPECT_TRUE(opener.open("line://msg/text/hello", UrlPolicy{"line"}));

  // With no xdg-open to run, even a URL that the policy allows can be neither offered nor opened.
  auto bare = std::make_shared<platform::RecordingProcessLauncher>();
  platform::DesktopUrlOpener withoutOpener(bare);
  EXPECT_FALSE(withoutOpener.canOpen("https://example.com/", UrlPolicy::web()));
  EXPECT_FALSE(withoutOpener.open("https://example.com/", UrlPolicy::web()));
}

TEST_F(DesktopOpenerTest, BrowserWebViewOpensWebPagesAndReportsLoadedNextTurn) {
  platform::BrowserWebViewService service(launcher);
  ASSERT_TRUE(service.available());
  auto view = service.create({0, 50, 640, 910});
  ASSERT_TRUE(view);
  int loaded = 0;
  view->onLoaded([&] { ++loaded; });
  view->load("https://example.com/news");
  // Still 0 right after load, so a caller may finish its own set-up before the callback runs
  // during the drain.
  EXPECT_EQ(loaded, 0);
  loop.drain();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(launcher->launches().at(0), (std::vector<std::string>{"xdg-open", "https://example.com/news"}));

  platform::LogCapture log;
  // A refused address must give neither a launch nor a loaded report, so both counts stay at 1
  // from the page before.
  view->load("file:///etc/shadow");
  loop.drain();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(launcher->launches().size(), 1u);
  EXPECT_TRUE(log.contains("\"file\""));
}

TEST_F(DesktopOpenerTest, ClosedWebViewGetsNoLateReport) {
  platform::BrowserWebViewService service(launcher);
  auto view = service.create({0, 50, 640, 910});
  int loaded = 0;
  view->onLoaded([&] { ++loaded; });
  view->load("http://example.com/");
  // Closed while the report is still waiting in the loop. The drain must then drop it, since the
  // callback may refer to things that went away with the view.
  view.reset();
  loop.drain();
  EXPECT_EQ(loaded, 0);
}

TEST_F(DesktopOpenerTest, NoBrowserMeansNoWebView) {
  // A launcher without xdg-open makes the service unavailable, and create then returns null, so
  // callers have to check the result before using the view.
  platform::BrowserWebViewService service(std::make_shared<platform::RecordingProcessLauncher>());
  EXPECT_FALSE(service.available());
  EXPECT_EQ(service.create({0, 0, 640, 960}), nullptr);
}

}  // namespace
