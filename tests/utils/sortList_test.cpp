/*
 * Drives the sort popup through a real stage: opens it on a layer, taps and hovers its buttons,
 * and reads back titles, frames and handler calls. The popup is opened either with a list of
 * handlers or with an order memory plus a callback bound to a scope. The fixture's handlers write
 * their index into a shared list, so a test can tell which button fired and in what order. Buttons
 * and titles are looked up by index in the open window, so these lookups need the popup open.
 */
#include "utils/sortList.h"

#include <gtest/gtest.h>

#include "models/io/LocalKVS.h"
#include "platform/core/CallbackScope.h"
#include "platform/core/Error.h"
#include "platform/display/TextField.h"
#include "support/DialogFixture.h"

using namespace platform;

namespace {

class SortListTest : public testsupport::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // Effects are gated by this stored switch, and the close-button test counts tap sounds.
    qwd::LocalKVS::save("enabled_se", true);
  }
  std::vector<qwd::sortList::Handler> handlers(size_t n) {
    std::vector<qwd::sortList::Handler> out;
    // The index is captured by value, so handler 2 records 2 whatever the loop does later; `this`
    // ties the handlers to the fixture's lifetime.
    for (size_t i = 0; i < n; ++i) out.push_back([this, i](Event&) { calls.push_back(static_cast<int>(i)); });
    return out;
  }
  std::shared_ptr<MovieClip> button(int i) { return popup.window()->childAs<MovieClip>("btn" + std::to_string(i)); }
  std::string title(int i) { return popup.window()->childAs<TextField>("title" + std::to_string(i))->text(); }
  size_t windows() const {
    size_t n = 0;
    // Each comparison adds 0 or 1, and children without a symbol count as 0.
    for (const auto& c : layer->children()) n += c->symbol() && c->symbol()->name.ends_with("SortPage");
    return n;
  }

  // Built from `layer` during fixture construction, before SetUp runs.
  qwd::sortList popup{layer};
  std::vector<int> calls;
};

// What each caller's setting shows: the set's titles on the handlers'
// buttons, the rest hidden.
TEST_F(SortListTest, EachSetShowsItsTitlesOnAsManyButtons) {
  struct Case {
    const char* window;
    const char* set;
    size_t handlers;
    std::vector<std::string> titles;
  };
  const std::vector<Case> cases = {
      {"itemSortPage", "normal", 7,
       {"レア度高い順", "レア度低い順", "レベルの高い順", "レベルの低い順", "属性順", "職業順", "お気に入り順"}},
      {"mailSortPage", "mail", 4, {"新着順", "友人メール順", "運営通知順", "承認メール順"}},
      {"monsterSortPage", "monster", 4, {"属性順", "種族順", "遭遇順", "出現エリア"}},
      {"itemSortPage", "ranking", 2, {"スコアランキング", "MaxComboランキング"}},
      {"itemSortPage", "trade", 5, {"回復", "攻撃", "防御", "能力", "その他"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    // The popup is still open from the previous pass, so this also tests replacing a window. Index
    // 6 marks the last of the seven "normal" buttons and lies past the end of the smaller sets,
    // which must be accepted.
    popup.addSortWindow(c.window, handlers(c.handlers), 6, c.set);
    ASSERT_TRUE(popup.isOpen());
    EXPECT_EQ(windows(), 1u) << "opening again leaves one window";
    for (int i = 0; i < qwd::sortList::kMaxButtons; ++i) {
      auto b = popup.window()->findChild("btn" + std::to_string(i));
      // A window may hold fewer than kMaxButtons buttons; the mail window, for example, has four.
      if (!b) continue;
      EXPECT_EQ(b->visible(), static_cast<size_t>(i) < c.handlers) << i;
      if (static_cast<size_t>(i) < c.handlers) {
        EXPECT_EQ(title(i), c.titles[static_cast<size_t>(i)]);
        // The title must not take the pointer, or a tap on the text could miss its button.
        EXPECT_FALSE(popup.window()->child("title" + std::to_string(i))->mouseEnabled());
      }
    }
    const auto& w = *popup.window();
    // Centred on a 640 by 960 screen: a window 500 wide would sit at x = 70.
    EXPECT_DOUBLE_EQ(w.x(), (640 - w.width()) / 2);
    EXPECT_DOUBLE_EQ(w.y(), (960 - w.height()) / 2);
  }
}

TEST_F(SortListTest, TheMarkedButtonIsInertAndTheOthersCallTheirHandlers) {
  popup.addSortWindow("mailSortPage", handlers(4), 0, "mail");
  EXPECT_EQ(button(0)->currentFrameLabel(), "select");
  tapObject(button(0));
  EXPECT_TRUE(calls.empty());
  // Bounds are taken in stage coordinates because the driver moves the pointer there; 5 pixels in
  // from the corner is inside the button.
  driver.moveTo(button(0)->getBounds(stage.get()).x + 5, button(0)->getBounds(stage.get()).y + 5);
  EXPECT_EQ(button(0)->currentFrameLabel(), "select") << "no highlight on the current choice";
  auto b2 = button(2)->getBounds(stage.get());
  driver.moveTo(b2.x + 5, b2.y + 5);
  EXPECT_EQ(button(2)->currentFrameLabel(), "over");
  tapObject(button(2));
  tapObject(button(3));
  EXPECT_EQ(calls, (std::vector<int>{2, 3}));
  EXPECT_TRUE(popup.isOpen()) << "a choice does not close the popup by itself";
}

TEST_F(SortListTest, TheCloseButtonPlaysTheTapSoundAndAHandlerClosesSilently) {
  popup.addSortWindow("itemSortPage", handlers(7));
  auto close = popup.window()->child("clbtn");
  const size_t before = tapSounds();
  tapObject(close);
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(layer->numChildren(), 0u);
  EXPECT_EQ(tapSounds(), before + 1);

  std::vector<qwd::sortList::Handler> closing;
  closing.push_back([this](Event&) { popup.deleteBtn(); });
  closing.push_back([](Event&) {});
  popup.addSortWindow("itemSortPage", std::move(closing), 6, "ranking");
  // The button is held here so that it can still be examined after the window has gone.
  auto first = button(0);
  auto b = first->getBounds(stage.get());
  // Hovering first takes the button out of its resting frame, so the "out" check below really
  // tests the reset.
  driver.moveTo(b.x + 5, b.y + 5);
  tapObject(first);
  EXPECT_FALSE(popup.isOpen());
  // The count still includes only the earlier close-button tap; a handler calling deleteBtn() adds
  // none.
  EXPECT_EQ(tapSounds(), before + 1);
  EXPECT_EQ(first->currentFrameLabel(), "out") << "closing puts the buttons back";
  EXPECT_FALSE(first->hasEventListener(PointerEvent::CLICK));
}

// A list's orders offered from its memory: one button per key with the
// current one marked; a tap keeps the order for the next visit and hands it
// to the page, unless the page's scope has ended.
TEST_F(SortListTest, TheOrdersOfAMemoryAreOfferedAndAChoiceIsKept) {
  // Keys pair with the set's titles by position: "friend" is index 1, so button 1 is marked, and
  // button 2 yields "admin".
  const qwd::sortMemory memory("test_list", {"new", "friend", "admin", "autho"}, "new");
  std::vector<std::string> chosen;
  auto scope = std::make_unique<CallbackScope>();
  popup.addSortWindow("mailSortPage", memory, "friend", "mail", *scope,
                      [&chosen](const std::string& key) { chosen.push_back(key); });
  EXPECT_EQ(button(1)->currentFrameLabel(), "select");
  EXPECT_EQ(title(3), "承認メール順");
  tapObject(button(2));
  EXPECT_EQ(chosen, (std::vector<std::string>{"admin"}));
  EXPECT_EQ(memory.load(), "admin");

  // The popup stays open after a choice, so button 3 can still be tapped with the scope gone.
  scope.reset();
  tapObject(button(3));
  EXPECT_EQ(chosen.size(), 1u) << "no call once the page's scope has ended";
}

TEST_F(SortListTest, ChoicesThatDoNotFitAreRefused) {
  // The "normal" set has seven titles, enough for five handlers, so only the window's button count
  // can refuse this.
  EXPECT_THROW(popup.addSortWindow("mailSortPage", handlers(5), 6, "normal"), Error) << "four buttons";
  EXPECT_THROW(popup.addSortWindow("itemSortPage", handlers(3), 6, "ranking"), Error) << "two titles";
  EXPECT_THROW(popup.addSortWindow("itemSortPage", handlers(2), 6, "nosuchset"), Error);
  EXPECT_THROW(popup.addSortWindow("noSuchSortPage", handlers(2)), Error);
  EXPECT_FALSE(popup.isOpen());
  // A refusal must leave no half-built window on the layer.
  EXPECT_EQ(layer->numChildren(), 0u);
}

}  // namespace
