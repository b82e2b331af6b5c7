/*
 * Opens the friend chooser on a page and works it by taps, in its single mode and its multiple
 * mode. In single mode a choose button asks at once, and yes passes that friend to the callback.
 * In multiple mode the buttons only toggle, and the panel's button asks about the whole list. The
 * window, the arrows, the panel and the dialogs are all children of the page, so an empty page
 * shows that everything was removed. Opening and closing are animated, so the loop has to be
 * advanced before positions or an empty page are checked.
 */
#include "utils/selectFreindList.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "support/DialogFixture.h"

namespace {

// The totals and the leader's values all differ, so a value shown in the wrong field of the detail
// card fails the test. The name carries markup to show whether it is interpreted.
qwd::PartyObject friendNamed(const std::string& username, double attack = 0) {
  qwd::PartyObject p;
  p.user.username = username;
  p.user.name_id = "<b>" + username + "</b>";
  p.totals.attack = attack;
  p.totals.defence = 7777;
  p.totals.hp = 12345;
  p.leader.lv = 42;
  p.leader.style = "knight";
  p.leader.element = "fire";
  p.leader.bsa_name = "旋風";
  return p;
}

class SelectFreindListTest : public testsupport::DialogFixture {
 protected:
  platform::TweenEngine tweens{loop};
  std::shared_ptr<platform::Sprite> page = std::make_shared<platform::Sprite>();
  platform::CallbackScope pageScope;
  // Declared after the page and its scope, so it is destroyed before them.
  std::unique_ptr<qwd::selectFreindList> chooser;
  std::vector<std::string> chosen;

  void SetUp() override {
    DialogFixture::SetUp();
    page->graphics().beginFill(0);
    page->graphics().drawRect(0, 0, 640, 960);
    page->setName("page");
    layer->addChild(page);
    chooser = std::make_unique<qwd::selectFreindList>(pageScope, page, nullptr, &shell);
  }
  // Opens single mode with friends f0, f1 and so on, whose attack is 1000 plus their index, then
  // lets the window finish sliding in.
  void open(size_t n) {
    std::vector<qwd::PartyObject> friends;
    for (size_t i = 0; i < n; ++i) friends.push_back(friendNamed("f" + std::to_string(i), 1000 + i));
    chooser->setFriends(std::move(friends), true, [this](const qwd::PartyObject& p) { chosen.push_back(p.user.username); },
                        "選択した友人に援軍を頼みますか？");
    loop.advance(1100);
  }
  // The index runs over all friends and does not restart on each page.
  std::shared_ptr<platform::DisplayObject> chooseButton(size_t i) {
    return chooser->window()->child("thumLayer.choose" + std::to_string(i));
  }
  // The arrows are children of the page, not of the window, and are found by the name of their
  // library symbol.
  std::shared_ptr<platform::DisplayObject> arrow(const char* symbol) {
    for (const auto& c : page->children())
      if (c->symbol() && c->symbol()->name == symbol) return c;
    return nullptr;
  }
  // Finds a dialog by its no button. A notice without buttons is therefore not found, and null
  // means that no question is being asked.
  std::shared_ptr<platform::DisplayObjectContainer> dialogBox() {
    for (const auto& c : page->children()) {
      auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c);
      if (box && box->findChild("btn1")) return box;
    }
    return nullptr;
  }
};

TEST_F(SelectFreindListTest, SlidesUpAndPagesFiveFriendsAPage) {
  struct Case {
    size_t friends;
    int lastPage;
  };
  // The last page is (friends - 1) / 5 in whole numbers: 5 friends give 0, 6 give 1 and 11 give 2.
  for (Case c : {Case{1, 0}, Case{3, 0}, Case{5, 0}, Case{6, 1}, Case{11, 2}}) {
    SCOPED_TRACE(c.friends);
    open(c.friends);
    EXPECT_EQ(chooser->window()->y(), qwd::selectFreindList::kWindowY);
    auto next = arrow("nextSBtn");
    auto prev = arrow("prevSBtn");
    ASSERT_TRUE(next && prev);
    EXPECT_FALSE(prev->visible());
    EXPECT_EQ(next->visible(), c.lastPage > 0);
    // Every friend's button is on screen once its page is shown.
    for (int p = 0; p <= c.lastPage; ++p) {
      for (size_t i = 0; i < c.friends; ++i) {
        if (static_cast<int>(i / 5) != p) continue;
        // Bounds are taken in stage coordinates, so they include how far the row has been moved.
        // Only the buttons of the current page have to lie within the 640 px.
        const auto r = chooseButton(i)->getBounds(stage.get());
        EXPECT_GE(r.x, 0) << i;
        EXPECT_LE(r.x + r.width, 640) << i;
      }
      if (p < c.lastPage) {
        tapObject(next);
        loop.advance(1100);
        EXPECT_EQ(chooser->page(), p + 1);
      }
    }
    EXPECT_FALSE(next->visible());
    EXPECT_EQ(prev->visible(), c.lastPage > 0);
    tapObject(next);  // hidden: does nothing
    chooser->close();
    // Closing directly empties the page at once, with no time advanced, so the next case starts on
    // a clean page.
    EXPECT_EQ(page->numChildren(), 0u);
  }
}

TEST_F(SelectFreindListTest, NoKeepsTheRowOpenAndYesPassesOnlyTheLastChoice) {
  open(3);
  tapObject(chooseButton(0));
  auto box = dialogBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(chooser->selection()->user.username, "f0");
  // A no drops the question only: the callback is not called and another friend can be tapped.
  tapObject(box->child("btn1"));  // no
  EXPECT_TRUE(chooser->isOpen());
  EXPECT_TRUE(chosen.empty());
  tapObject(chooseButton(2));
  box = dialogBox();
  ASSERT_TRUE(box);
  tapObject(box->child("btn0"));  // yes
  EXPECT_EQ(chosen, std::vector<std::string>{"f2"});
  // The chooser counts as closed as soon as yes is tapped, while its parts leave the page over the
  // following time.
  EXPECT_FALSE(chooser->isOpen());
  loop.advance(2000);
  EXPECT_EQ(page->numChildren(), 0u);
}

// The chooser binds through the scope of the page it serves: once that has
// ended (the page is left), its buttons ask nothing.
TEST_F(SelectFreindListTest, TheEndOfThePagesScopeEndsTheChooser) {
  open(3);
  pageScope.end();
  tapObject(chooseButton(0));
  EXPECT_FALSE(dialogBox());
  EXPECT_EQ(chooser->selection(), nullptr);
  EXPECT_TRUE(chosen.empty());
}

TEST_F(SelectFreindListTest, TheDetailCardShowsTheTotalsUndividedAndSelectsNobody) {
  open(2);
  // The thumbnail opens the card and the choose button selects, so looking at a friend must leave
  // the selection empty.
  tapObject(chooser->window()->child("thumLayer.thumb1"));
  auto card = chooser->detailCard();
  ASSERT_TRUE(card);
  EXPECT_EQ(chooser->selection(), nullptr);
  auto text = [&](const char* f) { return card->childAs<platform::TextField>(f)->text(); };
  EXPECT_EQ(text("name_id"), "<b>f1</b>");  // shown as it is, never as HTML
  EXPECT_EQ(text("at"), "1001");
  EXPECT_EQ(text("def"), "7777");
  EXPECT_EQ(text("hp"), "12345");
  EXPECT_EQ(text("lv"), "42");
  EXPECT_EQ(text("skill"), "旋風");
  tapObject(card->child("closeCard"));
  EXPECT_EQ(chooser->detailCard(), nullptr);
  EXPECT_TRUE(chooser->isOpen());
}

TEST_F(SelectFreindListTest, DroppedWhileAskingItCallsNothingLater) {
  open(2);
  tapObject(chooseButton(1));
  auto box = dialogBox();
  ASSERT_TRUE(box);
  // Destroys the chooser while its question is open. Everything must leave the page at once, and
  // the time advanced afterwards would run any callback still pending.
  chooser.reset();
  EXPECT_EQ(page->numChildren(), 0u);
  loop.advance(2000);
  EXPECT_TRUE(chosen.empty());
}

class MultiSelectFreindListTest : public SelectFreindListTest {
 protected:
  std::vector<std::vector<std::string>> lists;
  void openMulti(std::vector<qwd::PartyObject> friends) {
    // The false selects multiple mode, which takes a callback for the whole list. Each call is
    // stored as its own entry, so the number of calls can be checked too.
    chooser->setFriends(std::move(friends), false,
                        [this](const std::vector<qwd::PartyObject>& list) {
                          std::vector<std::string> names;
                          for (const auto& p : list) names.push_back(p.user.username);
                          lists.push_back(names);
                        },
                        "選択した友人に援軍を頼みますか？");
    loop.advance(1100);
  }
  // Joins the button's frame label and its title, so one comparison covers both. The label for a
  // chosen friend ends in a space, which has to be matched.
  std::string buttonState(size_t i) {
    auto b = std::dynamic_pointer_cast<platform::MovieClip>(chooseButton(i));
    return b->currentLabel() + "|" + b->childAs<platform::TextField>("title")->text();
  }
  // Every text shown on the page clip, joined.
  static std::string textsUnder(const platform::DisplayObject& o) {
    // A text field gives its own text, and a container gives the texts of its children in display
    // order.
    if (auto* t = dynamic_cast<const platform::TextField*>(&o)) return t->text();
    std::string out;
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
      for (const auto& child : c->children()) out += textsUnder(*child);
    return out;
  }
  std::string dialogText() { return textsUnder(*page); }
};

TEST_F(MultiSelectFreindListTest, ButtonsToggleByUsernameAndYesPassesTheChosenList) {
  // Entries 0 and 2 are the same player, so toggling either has to change both buttons.
  openMulti({friendNamed("f0"), friendNamed("f1"), friendNamed("f0"), friendNamed("f3")});
  auto panel = chooser->panel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->y(), qwd::selectFreindList::kPanelY);
  // Twice the left margin plus the width is the page's width, so the panel is centred.
  EXPECT_DOUBLE_EQ(panel->x() * 2 + panel->width(), 640);
  EXPECT_EQ(buttonState(0), "out|選択");

  tapObject(chooseButton(3));
  tapObject(chooseButton(0));
  EXPECT_EQ(buttonState(0), "over |選択完了");
  EXPECT_EQ(buttonState(2), "over |選択完了") << "the same player, matched by username";
  EXPECT_EQ(buttonState(1), "out|選択");
  EXPECT_EQ(dialogBox(), nullptr) << "toggling asks nothing";
  tapObject(chooseButton(1));
  tapObject(chooseButton(2));  // f0 again: off
  EXPECT_EQ(buttonState(0), "out|選択");

  tapObject(panel->child("selectBtn"));
  auto box = dialogBox();
  ASSERT_TRUE(box);
  tapObject(box->child("btn0"));  // yes
  ASSERT_EQ(lists.size(), 1u);
  // The list keeps the order of the taps, not of the row. f3, f0 and f1 were switched on, then f0
  // was switched off through its second entry.
  EXPECT_EQ(lists[0], (std::vector<std::string>{"f3", "f1"}));
  EXPECT_FALSE(chooser->isOpen());
  loop.advance(2000);
  EXPECT_EQ(page->numChildren(), 0u) << "panel and arrows go with the row";
}

TEST_F(MultiSelectFreindListTest, AskingWithNobodyChosenSaysSoAndTheCloseButtonChoosesNothing) {
  openMulti({friendNamed("f0"), friendNamed("f1")});
  tapObject(chooser->panel()->child("selectBtn"));
  EXPECT_EQ(dialogBox(), nullptr) << "no buttons";
  // The notice has no buttons to find it by, so its text is looked for among all texts on the
  // page.
  EXPECT_NE(dialogText().find(qwd::selectFreindList::kNobody), std::string::npos);
  EXPECT_TRUE(chooser->isOpen());
  // Gives the notice time to go, so that the page can be empty after the second round.
  loop.advance(5000);
  chooser->close();
  openMulti({friendNamed("f0"), friendNamed("f1")});
  tapObject(chooseButton(0));
  // Closing by the panel drops the choice of f0 without asking or calling back.
  tapObject(chooser->panel()->child("closeBtn"));
  EXPECT_FALSE(chooser->isOpen());
  EXPECT_EQ(page->numChildren(), 0u);
  loop.advance(2000);
  EXPECT_TRUE(lists.empty());
}

TEST_F(SelectFreindListTest, TheMultiModeNeedsAListCallback) {
  // A callback for one friend does not fit multiple mode. The call throws and leaves the chooser
  // closed.
  EXPECT_THROW(chooser->setFriends({friendNamed("f0")}, false, [](const qwd::PartyObject&) {}, "?"),
               platform::Error);
  EXPECT_FALSE(chooser->isOpen());
}

}  // namespace
