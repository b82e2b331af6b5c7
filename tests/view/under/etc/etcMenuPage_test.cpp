/*
 * Checks the other tab's menus, which are described by tables of buttons: each button opens a page
 * of the game, a web page or the official chat. One helper walks through a whole menu and judges
 * every button by its kind, while separate tests pin the tables' order, the web viewer's failures
 * and the choice between the chat app and the browser. Web addresses come from EtcLinks, whose
 * settings are shared by the whole program, so tests that change them rely on a reset at the end.
 */
#include "view/under/etc/etcMenuPage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "config/Settings.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "support/TempDir.h"
#include "utils/webViewer.h"
#include "view/under/etc/EtcFixture.h"
#include "view/under/etc/credit.h"
#include "view/under/etc/info.h"
#include "view/under/etc/rules.h"
#include "view/under/etc/setting.h"
#include "view/under/my_etc.h"

namespace {

using qwd::EtcLinks;
using qwd::EtcMenu;
using qwd::EtcMenuButton;

class EtcMenuTest : public testetc::EtcFixture {
 protected:
  // Opens the menu page of class T on its clip.
  template <class T>
  T& openMenu(const std::string& clipName) {
    shell.calls.clear();
    return open<T>(clipName);
  }
  // Opens the menu of class T, checks and taps each of its buttons, then leaves by the back
  // button. `badges` is how many buttons, counted from the first, have a badge clip c0, which must
  // be hidden. A menu without `back` must have no prevBtn at all, and an empty title means that no
  // title field is looked up.
  template <class T>
  void expectMenu(const std::string& clipName, const char* title, std::optional<qwd::PageAddress> back, size_t badges) {
    SCOPED_TRACE(clipName);
    T& page = openMenu<T>(clipName);
    const EtcMenu& menu = T::menu();
    EXPECT_STREQ(menu.title, title);
    if (*title) {
      EXPECT_EQ(driver.text(clipName + ".title"), title);
    }
    for (size_t i = 0; i < menu.buttons.size(); ++i) {
      const EtcMenuButton& b = menu.buttons[i];
      const std::string btn = clipName + ".btn" + std::to_string(i);
      EXPECT_EQ(driver.text(clipName + ".mt" + std::to_string(i)), b.label);
      EXPECT_FALSE(driver.find(clipName + ".mt" + std::to_string(i))->mouseEnabled()) << "a tap on a label reaches its button";
      if (i < badges) {
        EXPECT_FALSE(driver.find(btn + ".c0")->visible()) << btn << "'s badge is hidden";
      }
      // Cleared for each button, so the comparison below sees the calls of this tap alone.
      shell.calls.clear();
      // Closed views stay in the list, so a web button is recognised by the list growing by one.
      const size_t viewsBefore = webViews->views().size();
      driver.tap(btn);
      switch (b.does) {
        case EtcMenuButton::Does::Page:
          EXPECT_EQ(shell.calls, (std::vector<std::string>{testsupport::pageChange(b.page, qwd::Transition::left)}));
          break;
        case EtcMenuButton::Does::Web:
          ASSERT_EQ(webViews->views().size(), viewsBefore + 1) << btn;
          EXPECT_EQ(webViews->views().back()->loads, (std::vector<std::string>{addressOf(b.role)}));
          ASSERT_TRUE(page.viewer()->showing());
          // Only the bar takes taps while the page is shown: the next tap closes it.
          driver.tapAt(320, 25);
          EXPECT_FALSE(page.viewer()->showing());
          EXPECT_FALSE(webViews->views().back()->open);
          EXPECT_TRUE(shell.calls.empty());
          break;
        // Where the chat leads depends on the installed apps, which a test of its own covers; the
        // tap here only shows that it does not disturb the buttons after it.
        case EtcMenuButton::Does::Chat:
          break;
      }
    }
    if (back) {
      EXPECT_EQ(driver.text(clipName + ".prevBtn.btnText"), "戻る");
      shell.calls.clear();
      driver.tap(clipName + ".prevBtn");
      EXPECT_EQ(shell.calls, (std::vector<std::string>{testsupport::pageChange(*back, qwd::Transition::right)}));
    } else {
      EXPECT_FALSE(clip->findChild("prevBtn"));
    }
    // The page lets go of its contents before it is destroyed, and the clip leaves the stage last,
    // so that the next menu starts on an empty one.
    page.endVisit();
    page.closeContents();
    this->page.reset();
    clip->removeFromParent();
  }
};

TEST_F(EtcMenuTest, EveryMenuShowsItsLabelsAndEachButtonDoesItsAction) {
  // The last argument is the number of badges: all six buttons of the home menu have one, and only
  // the first two of the info menu.
  expectMenu<qwd::my_etc>("myEtc", "その他", std::nullopt, 6);
  expectMenu<qwd::info>("infoPage", "攻略情報", qwd::Pages::my_etc, 2);
  expectMenu<qwd::rules>("rulesPage", "規定", qwd::Pages::my_etc, 0);
  expectMenu<qwd::setting>("settingPage", "設定", qwd::Pages::my_etc, 0);
  expectMenu<qwd::credit>("creditPage", "", qwd::Pages::my_etc, 0);
}

TEST_F(EtcMenuTest, TheMenusLeadWhereTheTabSays) {
  // Turns each button into a word: the page's name, "chat", or the setting name of its web role. A
  // swapped or redirected button then shows up as a difference between two lists.
  auto targets = [](const EtcMenu& m) {
    std::vector<std::string> out;
    for (const auto& b : m.buttons)
      out.push_back(b.does == EtcMenuButton::Does::Page ? "page " + std::string(b.page.name)
                    : b.does == EtcMenuButton::Does::Chat ? "chat"
                                                          : std::string(EtcLinks::settingName(b.role)));
    return out;
  };
  // The chat stands second here, which is why the chat test taps btn1.
  EXPECT_EQ(targets(qwd::my_etc::menu()), (std::vector<std::string>{"page info", "chat", "page setting", "page rules",
                                                                  "urlToNewsList", "urlToContact"}));
  EXPECT_EQ(targets(qwd::info::menu()), (std::vector<std::string>{"page story", "page monster_list", "urlToBasicRules",
                                                                "urlToHowToPlay", "urlToStoryPage", "urlToChronicle"}));
  EXPECT_EQ(targets(qwd::rules::menu()),
            (std::vector<std::string>{"urlToCommercialTransactions", "urlToPaymentServices", "urlToTermsOfUse",
                                      "urlToPrivacyPolicy", "urlToCredits"}));
  EXPECT_EQ(
      targets(qwd::setting::menu()),
      (std::vector<std::string>{"page sound", "page alert", "urlToDeviceChangeGuide", "page change_code_output"}));
}

TEST_F(EtcMenuTest, AWebPageOpensOnlyWhereAViewAndAnHttpsAddressExist) {
  auto& page = openMenu<qwd::rules>("rulesPage");
  // No address configured for the role: nothing opens, and a dialog says
  // so until it is tapped.
  const std::string notSet = std::string("特定商取引法") + qwd::etcMenuPage::NOT_SET;
  // The fixture gave every role an address, so the one under test has to be emptied.
  EtcLinks::set(EtcLinks::Role::CommercialTransactions, "");
  driver.tap("rulesPage.btn0");
  EXPECT_TRUE(webViews->views().empty());
  EXPECT_TRUE(testsupport::showsText(*stage, notSet));
  driver.tapAt(320, 480);
  EXPECT_FALSE(testsupport::showsText(*stage, notSet));
  // A plain http address is no address the pages open.
  EtcLinks::set(EtcLinks::Role::CommercialTransactions, "http://pages.example/plain");
  // An address of the wrong kind reads back as empty, so it leads to the same dialog as a missing
  // one.
  EXPECT_EQ(EtcLinks::address(EtcLinks::Role::CommercialTransactions), "");
  driver.tap("rulesPage.btn0");
  EXPECT_TRUE(webViews->views().empty());
  EXPECT_TRUE(testsupport::showsText(*stage, notSet));
  driver.tapAt(320, 480);
  // No embedded view (and no browser) on the device: the buttons do nothing.
  webViews->setAvailable(false);
  // The role of btn1 still has its address, so the absent view is the only thing that keeps the
  // page from opening.
  driver.tap("rulesPage.btn1");
  EXPECT_TRUE(webViews->views().empty());
  EXPECT_FALSE(page.viewer()->showing());
  webViews->setAvailable(true);

  // The spinner turns until the page reports it has loaded.
  driver.tap("rulesPage.btn1");
  ASSERT_TRUE(page.viewer()->showing());
  EXPECT_TRUE(page.viewer()->loading());
  webViews->finishLoading();
  // As with any load result here, the viewer takes it in only when time moves on.
  driver.advance(10);
  EXPECT_FALSE(page.viewer()->loading());
  EXPECT_FALSE(page.viewer()->failed());

  // A page that cannot load stops the spinner and says so; the bar still closes it.
  driver.tapAt(320, 25);
  driver.tap("rulesPage.btn2");
  webViews->failLoading();
  driver.advance(10);
  EXPECT_FALSE(page.viewer()->loading());
  EXPECT_TRUE(page.viewer()->failed());
  EXPECT_TRUE(testsupport::showsText(*stage, qwd::webViewer::FAILED_TEXT));
  driver.tapAt(320, 25);
  EXPECT_FALSE(page.viewer()->showing());
  EXPECT_FALSE(testsupport::showsText(*stage, qwd::webViewer::FAILED_TEXT));

  // Leaving while a page is shown closes it.
  driver.tap("rulesPage.btn3");
  ASSERT_EQ(webViews->openViews(), 1u);
  page.endVisit();
  page.closeContents();
  EXPECT_EQ(webViews->openViews(), 0u);
}

TEST_F(EtcMenuTest, TheChatOpensTheAppWhereItCanElseTheGroupPageInTheBrowser) {
  struct Case {
    const char* name;
    bool installed;
    bool checksFail;
    std::string group;  // the configured group page
    std::vector<std::string> opened;
  } cases[] = {
      {"with the app", true, false, addressOf(EtcLinks::Role::ChatGroup), {"nakamap://group/duzi"}},
      {"without the app", false, false, addressOf(EtcLinks::Role::ChatGroup), {addressOf(EtcLinks::Role::ChatGroup)}},
      {"when the check fails", true, true, addressOf(EtcLinks::Role::ChatGroup), {addressOf(EtcLinks::Role::ChatGroup)}},
      {"without the app or a group page", false, false, "", {}},
  };
  const std::string notSet = std::string("公式チャット") + qwd::etcMenuPage::NOT_SET;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new opener for each case starts with no opened addresses. The fixture's device set still
    // holds the first opener, so the inner scope below is needed to put this one to use.
    urls = std::make_shared<platform::FakeUrlOpener>();
    if (c.installed) urls->installApp("nakamap");
    urls->failChecks(c.checksFail);
    EtcLinks::set(EtcLinks::Role::ChatGroup, c.group);
    platform::Devices::Scope inner{set(webViews, urls)};
    auto& page = openMenu<qwd::my_etc>("myEtc");
    driver.tap("myEtc.btn1");
    EXPECT_EQ(urls->opened(), c.opened);
    // Only the last case opens nothing, so it alone expects the dialog.
    EXPECT_EQ(testsupport::showsText(*stage, notSet), c.opened.empty()) << "only a chat with nowhere to go says so";
    EXPECT_TRUE(webViews->views().empty()) << "the chat never shows in the web viewer";
    EXPECT_TRUE(shell.calls.empty()) << "the home page stays";
    page.endVisit();
    page.closeContents();
    this->page.reset();
    // Clears the stage, so neither the clip nor a dialog check of the next case meets this one.
    clip->removeFromParent();
  }
}

TEST(EtcLinks, EveryRoleIsASettingAndOnlyHttpsAddressesAreKept) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "settings.json";
  {
    // The block ends the stream's life, which writes the file out before it is loaded below.
    std::ofstream out(file);
    out << "{";
    bool first = true;
    // Gives every role, the chat app included, an https address under its own setting name, so a
    // role left out of the settings would read back as empty.
    for (auto name : EtcLinks::settingNames()) {
      out << (first ? "" : ",") << "\"" << name << "\":\"https://pages.example/" << name << "\"";
      first = false;
    }
    out << "}";
  }
  qwd::Settings settings = qwd::Settings::load(file);
  EtcLinks::configure(settings);
  EXPECT_EQ(EtcLinks::address(EtcLinks::Role::Credits), "https://pages.example/urlToCredits");
  // The file offered an https address for this role too, and it was not kept.
  EXPECT_EQ(EtcLinks::address(EtcLinks::Role::ChatApp), "") << "the chat app's link takes its own scheme only";
  // Contact holds a valid address from the file at first, so the first pass also shows that a bad
  // address clears the old one. The list covers other schemes, a space inside, a missing host and
  // an empty string.
  for (const char* bad : {"http://pages.example/a", "javascript:alert(1)", "https://pages.example/a b", "https://", ""}) {
    EtcLinks::set(EtcLinks::Role::Contact, bad);
    EXPECT_EQ(EtcLinks::address(EtcLinks::Role::Contact), "") << bad;
  }
  EtcLinks::set(EtcLinks::Role::ChatApp, "nakamap://group/duzi");
  EXPECT_EQ(EtcLinks::address(EtcLinks::Role::ChatApp), "nakamap://group/duzi");
  // This test runs without the fixture, whose TearDown does the reset elsewhere, so it has to
  // clear the shared addresses itself.
  EtcLinks::reset();
  EXPECT_EQ(EtcLinks::address(EtcLinks::Role::Credits), "");
}

}  // namespace
