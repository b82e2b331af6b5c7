/*
 * Opens dialogs on the fixture's layer and checks what ends up on the display list, what the shell
 * was asked for and when the callbacks run. A test fills a DialogOptions record, passes it with a
 * text and a buttons flag to commentWindow, then drives taps, typing or time through the driver.
 * The layer's child order matters to many checks: the optional cover lies lowest, the box above
 * it, and then a tap layer when there are no buttons, or the picture when one is given. Opening
 * closes whatever dialog was open before, so several cases can share one commentUtil.
 */
#include "utils/commentUtil.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/DialogFixture.h"

namespace {

using namespace platform;
using qwd::commentUtil;
using qwd::DialogArg;
using qwd::DialogOptions;
using Strings = std::vector<std::string>;

class CommentUtilTest : public testsupport::DialogFixture {
 protected:
  // A new record for each dialog, because commentWindow writes into the record it is given; a
  // shared one would carry its size into the next case.
  std::shared_ptr<DialogOptions> options() { return std::make_shared<DialogOptions>(); }
  // Looks in the box that is open at the time of the call. A pointer kept from before a
  // replacement still refers to the old box's field, which the reveal tests rely on.
  std::shared_ptr<TextField> title() { return dialog->box()->childAs<TextField>("tbox.title"); }
  std::shared_ptr<DisplayObject> button(int i) { return dialog->box()->child("btn" + std::to_string(i)); }

  // The base runs first, because the dialog is built on the layer and shell that belong to the
  // fixture.
  void SetUp() override {
    DialogFixture::SetUp();
    dialog = std::make_unique<commentUtil>(layer, &shell);
  }
  void TearDown() override {
    // The dialog holds the address of the shell, so it goes before the base takes the fixture
    // down.
    dialog.reset();
    DialogFixture::TearDown();
  }

  std::unique_ptr<commentUtil> dialog;
};

TEST_F(CommentUtilTest, CoversFollowTheOptions) {
  struct Case {
    Value cover, tcover;
    Strings layer;
  };
  // A default or null cover counts as switched on; false and 0.0 switch it off, and then tcover
  // has no effect. With the cover on, tcover swaps blockLayer for blockLayer2. The blockLayer2 at
  // the end of every row is the tap layer of a dialog without buttons, not a cover.
  const Case cases[] = {
      {Value(), Value(), {"blockLayer", "commentBoxLittle", "blockLayer2"}},
      {Value(nullptr), Value(), {"blockLayer", "commentBoxLittle", "blockLayer2"}},
      {Value(false), Value(), {"commentBoxLittle", "blockLayer2"}},
      {Value(0.0), Value(true), {"commentBoxLittle", "blockLayer2"}},
      {Value(), Value(true), {"blockLayer2", "commentBoxLittle", "blockLayer2"}},
      {Value(true), Value(true), {"blockLayer2", "commentBoxLittle", "blockLayer2"}},
  };
  for (const auto& c : cases) {
    auto o = options();
    o->cover = c.cover;
    o->tcover = c.tcover;
    dialog->commentWindow("お知らせ", false, o);
    EXPECT_EQ(layerSymbols(), c.layer);
    // Three children mean that a cover lies at index 0, and it has to span the whole 640 x 960
    // layout.
    if (c.layer.size() == 3) {
      EXPECT_EQ(layer->getChildAt(0)->width(), 640);
      EXPECT_EQ(layer->getChildAt(0)->height(), 960);
    }
    dialog->closeCommentWindow();
    EXPECT_EQ(layer->numChildren(), 0u);
  }
}

TEST_F(CommentUtilTest, BoxesByModeAndSize) {
  struct Case {
    bool buttons;
    bool input;
    std::optional<int> btnNum;
    const char* size;
    const char* symbol;
  };
  // The buttons flag decides first: without it, input and btn_num are ignored, so {false, true, 3,
  // "normal"} gives the plain commentBox. With it, input wins over btn_num and over the size.
  // Three buttons have a little box and one big box for the other sizes, while a btn_num of 2
  // gives the same box as none.
  const Case cases[] = {
      {false, false, {}, "little", "commentBoxLittle"},   {false, false, {}, "normal", "commentBox"},
      {false, false, {}, "big2", "commentBox2Big"},       {false, false, {}, "big", "commentBoxBig"},
      {true, false, {}, "little", "commentBtnBoxLittle"}, {true, false, {}, "normal", "commentBtnBox"},
      {true, false, {}, "big2", "commentBtnBox2Big"},     {true, false, {}, "big", "commentBtnBoxBig"},
      {true, false, 3, "little", "commentBtn3BoxLittle"}, {true, false, 3, "normal", "commentBtn3BoxBig"},
      {true, false, 3, "big2", "commentBtn3BoxBig"},      {true, false, 3, "big", "commentBtn3BoxBig"},
      {true, true, 3, "little", "inputBtnBoxBig"},        {true, true, {}, "big", "inputBtnBoxBig"},
      {false, true, 3, "normal", "commentBox"},           {true, false, 2, "normal", "commentBtnBox"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    auto o = options();
    o->size = c.size;
    o->input = c.input;
    o->btn_num = c.btnNum;
    // Labels and functions go to every row because a three-button menu refuses to open without
    // them; they do not change which box the other rows get.
    o->funcMenu = {"A", "B", "C"};
    o->func = {[](Event&) {}, [](Event&) {}, [](Event&) {}};
    dialog->commentWindow("本文", c.buttons, o);
    ASSERT_TRUE(dialog->box());
    EXPECT_EQ(dialog->box()->symbol()->name, c.symbol);
  }
}

TEST_F(CommentUtilTest, TheChosenSizeIsWrittenIntoTheRecordAndKept) {
  // The size is left unset here, so the length of the first text picks it.
  auto o = options();
  dialog->commentWindow("通信エラーが発生しました。再度、接続を試みます。電波の良いところに移動してください。", false, o);
  EXPECT_EQ(o->size, "big2");
  EXPECT_EQ(dialog->box()->symbol()->name, "commentBox2Big");
  // The same record comes back with a short text. The size written by the first call now counts as
  // given, so the box stays big2 and is not measured again.
  dialog->commentWindow("短い", false, o);
  EXPECT_EQ(o->size, "big2");
  EXPECT_EQ(dialog->box()->symbol()->name, "commentBox2Big");
}

TEST_F(CommentUtilTest, TheBoxStandsAtTheCentrePlusItsOffsets) {
  auto o = options();
  o->width = 30;
  o->height = -100;
  dialog->commentWindow("本文", true, o);
  auto box = dialog->box();
  // The centre of the 640 x 960 layout is (320, 480). The box is placed by its top left corner,
  // hence half its size comes off before the offset is added.
  EXPECT_DOUBLE_EQ(box->x(), 320 - box->width() / 2 + 30);
  EXPECT_DOUBLE_EQ(box->y(), 480 - box->height() / 2 - 100);
  // A text shown at once is centred; one that is revealed character by character uses the "left"
  // frame instead.
  EXPECT_EQ(dialog->box()->childAs<MovieClip>("tbox")->currentLabel(), "center");
  EXPECT_EQ(title()->text(), "本文");
}

// A box placed past the band the menu bars leave free comes back into it,
// its buttons clear of the bars; one placed inside stays where it was put.
TEST_F(CommentUtilTest, ABoxPastTheBarsComesBackIntoTheFreeBand) {
  struct Case {
    const char* name;
    double height;
    bool buttons;
    double top;  // of the box, given its height h: -1 for 850 - h
  };
  const Case cases[] = {
      {"250 below the centre with its buttons", 250, true, -1},
      {"far above the centre", -600, false, 120},
      {"100 above the centre, as placed", -100, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = options();
    o->height = c.height;
    dialog->commentWindow("ミオさんにメッセージを送信しますか？", c.buttons, o);
    auto box = dialog->box();
    const double h = box->height();
    // A top of 0 marks the row that is not moved, so the plain centre formula applies; a positive
    // top is the expected position itself. For the height of -600 the formula gives 480 - h / 2 -
    // 600, which is above the layout for any h, and the box is brought down to 120.
    const double expected = c.top < 0 ? 850 - h : c.top > 0 ? c.top : 480 - h / 2 + c.height;
    EXPECT_DOUBLE_EQ(box->y(), expected);
    dialog->closeCommentWindow();
  }
}

// While a dialog over a cover is open the shell's own parts step back: one
// hold per open dialog, with the kind of its cover, given back when the
// dialog closes by its button, by a tap or by the next dialog.
TEST_F(CommentUtilTest, TheShellStepsBackWhileADialogOverACoverIsOpen) {
  auto o = options();
  dialog->commentWindow("削除しますか？", true, o);
  // The holds list is a history that only grows, while liveHolds() counts those not yet given
  // back. The two are checked separately all through this test.
  ASSERT_EQ(shell.holds.size(), 1u);
  EXPECT_EQ(shell.holds[0].layer, layer.get());
  EXPECT_TRUE(shell.holds[0].dimmed);
  EXPECT_EQ(shell.liveHolds(), 1);
  // Button 1 is the no button and button 0 is OK.
  tapObject(button(1));
  EXPECT_EQ(shell.liveHolds(), 0) << "no gives the hold back";

  auto t = options();
  t->tcover = platform::Value(true);
  dialog->commentWindow("受け取った", false, t);
  ASSERT_EQ(shell.holds.size(), 2u);
  EXPECT_FALSE(shell.holds[1].dimmed) << "a transparent cover holds the parts without dimming them";
  dialog->commentWindow("次へ", false, options());
  EXPECT_EQ(shell.liveHolds(), 1) << "the next dialog's hold replaces the first";
  driver.tapAt(320, 480);
  EXPECT_EQ(shell.liveHolds(), 0) << "the tap that closes it gives the hold back";

  auto bare = options();
  bare->cover = platform::Value(false);
  dialog->commentWindow("お知らせ", false, bare);
  // The count was already 3 from the dialogs before, one hold each, so an unchanged 3 shows that
  // this dialog added none.
  EXPECT_EQ(shell.holds.size(), 3u) << "a dialog without a cover holds nothing";
}

TEST_F(CommentUtilTest, ADialogWithoutButtonsClosesOnTheFirstTapAndThenRunsItsAction) {
  auto o = options();
  // With change set, closing the dialog asks the shell for a page: num, outSide and switcher
  // arrive there as num, transition and category.
  o->change = true;
  o->num = 2;
  o->outSide = "left";
  o->switcher = "game";
  std::vector<std::string> order;
  // The checks sit inside the callback because the order is visible only while it runs: the page
  // has been requested and the dialog is already off the layer. The arguments are empty since
  // actionParams was not set.
  o->action = [&](const std::vector<DialogArg>& args) {
    EXPECT_TRUE(args.empty());
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_EQ(shell.pages.size(), 1u);  // the page change is asked for first
    order.push_back("action");
  };
  dialog->commentWindow("<font color='#FF0000'>赤</font>いお知らせ", false, o);
  EXPECT_EQ(title()->text(), "赤いお知らせ");
  // Index 2 is the tap layer, above the cover and the box. It is kept here so that it can be put
  // back after the dialog has closed.
  auto tapLayer = layer->getChildAt(2);
  driver.tapAt(600, 900);  // anywhere: the tap layer covers the layout
  EXPECT_EQ(order, Strings{"action"});
  ASSERT_EQ(shell.pages.size(), 1u);
  EXPECT_EQ(shell.pages[0].num, 2);
  EXPECT_EQ(shell.pages[0].transition, "left");
  EXPECT_EQ(shell.pages[0].category, "game");
  EXPECT_EQ(tapSounds(), 1u);
  // The tap layer answers one tap only, even if it were tapped again.
  layer->addChild(tapLayer);
  driver.tapAt(600, 900);
  EXPECT_EQ(order.size(), 1u);
}

TEST_F(CommentUtilTest, OkAndNoRunTheirStepsInOrder) {
  auto o = options();
  // The nchange flag is the no button's counterpart of change, and uses the same num, outSide and
  // switcher.
  o->nchange = true;
  o->num = 0;
  o->outSide = "right";
  o->switcher = "etc";
  o->actionParams = std::vector<DialogArg>{Value(7.0)};
  std::vector<double> noArgs;
  // Unlike the dialog without buttons, this one is still open while its callback runs, so a
  // callback here may still read the box.
  o->no_action = [&](const std::vector<DialogArg>& args) {
    EXPECT_TRUE(dialog->isOpen());  // the dialog closes last
    EXPECT_EQ(shell.pages.size(), 1u);
    noArgs.push_back(std::get<Value>(args.at(0)).asNumber());
  };
  bool okRan = false;
  o->action = [&](const std::vector<DialogArg>&) { okRan = true; };
  dialog->commentWindow("よろしいですか？", true, o);
  tapObject(button(1));
  EXPECT_EQ(noArgs, std::vector<double>{7});
  EXPECT_FALSE(okRan);
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_EQ(layer->numChildren(), 0u);
  EXPECT_EQ(tapSounds(), 1u);

  // The same record is used again, with nchange still set, to show that OK does not act on the no
  // button's flag.
  dialog->commentWindow("よろしいですか？", true, o);
  tapObject(button(0));
  EXPECT_TRUE(okRan);
  EXPECT_EQ(shell.pages.size(), 1u);  // OK asks for no page change without `change`
  EXPECT_FALSE(dialog->isOpen());
}

TEST_F(CommentUtilTest, ButtonsShowTheirHoverFramesAndTakePressesOnThemselves) {
  dialog->commentWindow("本文", true, options());
  auto ok = std::dynamic_pointer_cast<MovieClip>(button(0));
  // The bounds are taken in stage coordinates, which the driver's pointer uses; five pixels in
  // from the corner lands on the button.
  auto r = ok->getBounds(stage.get());
  driver.moveTo(r.x + 5, r.y + 5);
  EXPECT_EQ(ok->currentLabel(), "over");
  driver.moveTo(5, 5);
  EXPECT_EQ(ok->currentLabel(), "out");
  // With its children closed to the mouse, the button itself is the target of a press, whatever
  // part of it was hit.
  EXPECT_FALSE(ok->mouseChildren());
}

TEST_F(CommentUtilTest, TheInputBoxHandsTheTypedTextInPlaceOfTheFirstParameter) {
  auto picture = std::make_shared<BitmapData>(100, 150);
  auto o = options();
  o->input = true;
  o->img = picture;
  // The first parameter is only a placeholder: OK replaces it with the typed text and passes the
  // rest on unchanged, so the action still gets two arguments.
  o->actionParams = std::vector<DialogArg>{Value(""), picture};
  std::vector<DialogArg> got;
  o->action = [&](const std::vector<DialogArg>& args) { got = args; };
  dialog->commentWindow("FACEBOOK投稿画面", true, o);
  EXPECT_EQ(dialog->box()->childAs<TextField>("title")->text(), "FACEBOOK投稿画面");
  auto field = title();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->type(), TextField::Type::Input);
  // The picture stands beside the input, 200 x 300 at (220, 20).
  auto shown = layer->getChildAt(layer->numChildren() - 1);
  EXPECT_EQ(shown->x(), 220);
  EXPECT_EQ(shown->width(), 200);
  EXPECT_EQ(shown->height(), 300);

  // The tap gives the field the focus, without which the typed text would have nowhere to go.
  tapObject(field);
  driver.stage().typeText("今日の冒険");
  tapObject(button(0));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::get<Value>(got[0]), Value("今日の冒険"));
  EXPECT_EQ(std::get<std::shared_ptr<BitmapData>>(got[1]), picture);

  auto again = options();
  again->input = true;
  again->actionParams = std::vector<DialogArg>{Value(""), picture};
  std::vector<DialogArg> noGot;
  again->no_action = [&](const std::vector<DialogArg>& args) { noGot = args; };
  dialog->commentWindow("FACEBOOK投稿画面", true, again);
  tapObject(title());
  driver.stage().typeText("無視される");
  // The no button leaves the parameters as they were given, so its callback sees the placeholder
  // and not what was typed.
  tapObject(button(1));
  ASSERT_EQ(noGot.size(), 2u);
  EXPECT_EQ(std::get<Value>(noGot[0]), Value(""));
}

TEST_F(CommentUtilTest, TheThreeButtonMenuCallsItsFunctionsAndStaysOpen) {
  auto o = options();
  o->btn_num = 3;
  o->funcMenu = {"売却する", "倉庫へ", "やめる"};
  std::vector<int> calls;
  // The menu's functions receive the click event and no parameter list. The index is captured by
  // value because the loop variable is gone by the time a button is tapped.
  for (int i = 0; i < 3; ++i) o->func.push_back([&calls, i](Event& e) {
    EXPECT_EQ(e.type(), PointerEvent::CLICK);
    calls.push_back(i);
  });
  dialog->commentWindow("カードボックスがいっぱいです", true, o);
  auto box = dialog->box();
  EXPECT_EQ(box->childAs<TextField>("title1")->text(), "倉庫へ");
  // The label lies over its button, so it must let the mouse through for the press to reach the
  // button.
  EXPECT_FALSE(box->childAs<TextField>("title1")->mouseEnabled());
  tapObject(button(1));
  tapObject(button(1));  // its handler went with the first tap
  tapObject(button(2));
  // Three taps give two calls and two sounds, since a button is spent after its first tap while
  // its neighbours still work.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(dialog->isOpen());
  EXPECT_EQ(tapSounds(), 2u);
  // No button closes this menu, so its owner has to do it.
  dialog->closeCommentWindow();
  EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(CommentUtilTest, TheRevealShowsOneMoreCharacterEvery50Ms) {
  struct Case {
    std::string text;
    int64_t wholeAfterMs;
  };
  // Tick n shows n - 1 characters, so a text of n characters is whole after (n + 1) x 50 ms: three
  // take 200 ms and ten take 550 ms. Characters are counted, not bytes, as the kana row shows.
  const Case cases[] = {{"あいう", 200}, {"0123456789", 550}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto o = options();
    o->talk = Value(c.text);
    dialog->commentWindow(c.text, false, o);
    EXPECT_EQ(dialog->box()->childAs<MovieClip>("tbox")->currentLabel(), "left");
    auto field = title();
    EXPECT_EQ(field->text(), "");
    driver.advance(50);
    EXPECT_EQ(field->text(), "");  // the first tick shows nothing
    // This stops one tick short of the end. For the three kana the time is now 150 ms and two of
    // them show.
    driver.advance(c.wholeAfterMs - 100);
    EXPECT_NE(field->text(), c.text);
    driver.advance(50);
    EXPECT_EQ(field->text(), c.text);
    dialog->closeCommentWindow();
  }
}

TEST_F(CommentUtilTest, TheRevealStopsWhenItsDialogCloses) {
  auto o = options();
  o->talk = true;
  dialog->commentWindow("ようこそ、冒険者の酒場へ", false, o);
  auto field = title();
  // Three ticks, so two characters show.
  driver.advance(150);
  EXPECT_EQ(field->text(), "よう");
  // Comparing the timer count before and after the close shows that the timer itself is cancelled,
  // and not merely that the text stands still.
  size_t timersOpen = loop.pendingTimers();
  dialog->closeCommentWindow();
  EXPECT_LT(loop.pendingTimers(), timersOpen);
  driver.advance(1000);
  EXPECT_EQ(field->text(), "よう");

  // Replacing the dialog stops the old reveal too.
  dialog->commentWindow("一つ目の話", false, o);
  auto first = title();
  driver.advance(100);
  dialog->commentWindow("二つ目", false, o);
  driver.advance(1000);
  EXPECT_EQ(first->text(), "一");
  EXPECT_EQ(title()->text(), "二つ目");
}

TEST_F(CommentUtilTest, ARevealCutInsideATagShowsNoPartOfIt) {
  auto o = options();
  o->talk = true;
  const std::string text = "<font color='#FF0000'>赤</font>";
  dialog->commentWindow(text, false, o);
  auto field = title();
  // With its markup the text is 30 characters long, 22 of them the opening tag, so these 25 ticks
  // pass through that tag and reach the closing one.
  for (int i = 0; i < 25; ++i) {
    driver.advance(50);
    EXPECT_EQ(field->text().find('<'), std::string::npos) << field->text();
  }
  // Ten more ticks make 35, past the 31 that 30 characters need.
  driver.advance(50 * 10);
  EXPECT_EQ(field->text(), "赤");
}

TEST_F(CommentUtilTest, BrokenHtmlShowsAsText) {
  struct Case {
    std::string html;
    std::string shown;
  };
  // Known tags are dropped even when unclosed, unopened or given a bad colour, and br becomes a
  // line break. An unknown tag and a stray < or & stay in the text as written.
  const Case cases[] = {
      {"<font color='#FF0000'>赤のまま", "赤のまま"},
      {"a < b & c", "a < b & c"},
      {"<unknown>タグ</unknown>", "<unknown>タグ</unknown>"},
      {"<b>太字", "太字"},
      {"</font>閉じだけ", "閉じだけ"},
      {"<font color='nope'>色なし</font>", "色なし"},
      {"一行目<br>二行目", "一行目\n二行目"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.html);
    ASSERT_NO_THROW(dialog->commentWindow(c.html, false, options()));
    EXPECT_EQ(title()->text(), c.shown);
  }
}

TEST_F(CommentUtilTest, OpeningAgainReplacesTheDialogAndItsCover) {
  dialog->commentWindow("一つ目", false, options());
  // Holding the first cover keeps its address from being reused, so the inequality below really
  // means a new object.
  auto firstCover = layer->getChildAt(0);
  auto firstBox = dialog->box();
  dialog->commentWindow("二つ目", true, options());
  // A dialog with buttons has no tap layer, which leaves two children.
  EXPECT_EQ(layerSymbols(), (Strings{"blockLayer", "commentBtnBoxLittle"}));
  EXPECT_NE(layer->getChildAt(0), firstCover);
  EXPECT_EQ(firstBox->parent(), nullptr);
  dialog->closeCommentWindow();
  // Closing with nothing open must do nothing.
  EXPECT_NO_THROW(dialog->closeCommentWindow());
  EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(CommentUtilTest, ADialogOutlivesTheCommentUtilThatOpenedIt) {
  int runs = 0;
  {
    commentUtil own(layer, &shell);
    auto o = options();
    o->action = [&](const std::vector<DialogArg>&) { ++runs; };
    own.commentWindow("再接続します", false, o);
  }
  // The cover, the box and the tap layer remain although their commentUtil is gone. The tap
  // handler therefore has to work without the object that opened the dialog.
  EXPECT_EQ(layer->numChildren(), 3u);
  driver.tapAt(320, 480);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(CommentUtilTest, ThePictureBlockStandsAboveTheBox) {
  auto picture = std::make_shared<BitmapData>(200, 300);
  auto icon = std::make_shared<BitmapData>(64, 64);
  auto o = options();
  o->img = picture;
  o->height = 20;
  o->item_name = "回復薬";
  o->itemList = {{"薬草", "<font color='#FF0000'>3</font>/5", icon}, {"聖水", "1/1", icon}};
  o->img_num = 3;
  dialog->commentWindow("交換しますか？", true, o);
  auto block = std::dynamic_pointer_cast<DisplayObjectContainer>(layer->getChildAt(layer->numChildren() - 1));
  ASSERT_TRUE(block);
  // The block is centred by the picture's width, 320 - 200 / 2. Its y is the height option less
  // 50, here -30.
  EXPECT_EQ(block->x(), 320 - 100);
  EXPECT_EQ(block->y(), 20 - 50);
  auto backing = std::dynamic_pointer_cast<Bitmap>(block->getChildAt(0));  // itemBack
  ASSERT_TRUE(backing);
  // The backing is 10 wider than the picture, which sits 5 in from its left edge.
  EXPECT_EQ(backing->width(), 210);
  EXPECT_EQ(block->getChildAt(1)->x(), 5);
  // backing, picture, name plate, header, two rows, the badge
  ASSERT_EQ(block->numChildren(), 7u);
  auto plate = std::dynamic_pointer_cast<DisplayObjectContainer>(block->getChildAt(2));
  EXPECT_EQ(plate->childAs<TextField>("title")->text(), "回復薬");
  auto row = std::dynamic_pointer_cast<DisplayObjectContainer>(block->getChildAt(5));
  // Child 5 is the second row. Rows start at 403 and follow 56 apart.
  EXPECT_EQ(row->y(), 403 + 56);
  EXPECT_EQ(row->childAs<TextField>("needAndHave")->text(), "1/1");
  auto rowIcon = row->childAs<DisplayObjectContainer>("icon")->getChildAt(0);
  EXPECT_EQ(rowIcon->width(), 50);
  auto box = dialog->box();
  // With a picture the box moves 120 further down, on top of its own height offset of 20, to make
  // room for the block.
  EXPECT_DOUBLE_EQ(box->y(), 480 - box->height() / 2 + 20 + 120);
}

TEST_F(CommentUtilTest, AThreeButtonMenuWithoutItsFunctionsIsRefusedAndLeavesNothing) {
  // A dialog is open beforehand so that the refused call can be seen to remove it as well, leaving
  // neither the old nor a half-built one.
  dialog->commentWindow("前の", false, options());
  auto o = options();
  o->btn_num = 3;
  o->funcMenu = {"A", "B"};
  EXPECT_THROW(dialog->commentWindow("メニュー", true, o), Error);
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_EQ(layer->numChildren(), 0u);
}

}  // namespace
