/*
 * Exercises the HTML subset parser, the UTF-16 helpers, the text measurer and the text field
 * through their public calls. Parser cases compare markup with the exact list of runs it must
 * give, each with its text, optional colour and bold flag. Field tests set the format and box
 * first, then write text and read back lines, sizes or markup. The text hook is shared by all
 * fields, so the test that replaces it puts the earlier one back.
 */
#include "platform/display/TextField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/display/HtmlText.h"
#include "platform/display/TextMetrics.h"
#include "support/StageFixture.h"

using namespace platform;

namespace {

// A run whose colour is `nullopt` had no usable font colour in force, which is not the same as
// black.
struct HtmlCase {
  const char* html;
  std::vector<TextRun> runs;
};

class HtmlCases : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlCases, Parse) { EXPECT_EQ(HtmlText::parse(GetParam().html), GetParam().runs) << GetParam().html; }

const uint32_t kRed = 0xFF0000;

// Text of one style is expected as a single run, so `a<br>b<BR/>c<br />d` gives one run with three
// newlines. Closing an inner font brings back the outer colour: `c` returns to 0x663399 after `b`
// in 0x0099FF. A `<` followed by a space is text, but a tag cut off by the end of the input is
// dropped, so `ok<fo` and `ok<` both show `ok`.
INSTANTIATE_TEST_SUITE_P(
    Subset, HtmlCases,
    ::testing::Values(
        HtmlCase{"plain", {{"plain", std::nullopt, false}}},
        HtmlCase{"a<br>b<BR/>c<br />d", {{"a\nb\nc\nd", std::nullopt, false}}},
        HtmlCase{"x<b>強い</b>y", {{"x", std::nullopt, false}, {"強い", std::nullopt, true}, {"y", std::nullopt, false}}},
        HtmlCase{"<font color='#FF0000'>a</font>", {{"a", kRed, false}}},
        HtmlCase{"<font color=\"#ff0000\">a</font>", {{"a", kRed, false}}},
        HtmlCase{"<FONT COLOR=0xFFFFFF>a</FONT>", {{"a", 0xFFFFFFu, false}}},
        HtmlCase{"<font color='0x663399'>a<font color='#0099FF'>b</font>c</font>",
                 {{"a", 0x663399u, false}, {"b", 0x0099FFu, false}, {"c", 0x663399u, false}}},
        HtmlCase{"<font size='20' color='#003399'><b>a</b></font>", {{"a", 0x003399u, true}}},
        HtmlCase{"&lt;b&gt; &amp; &quot;q&quot; &#x41;&#66;", {{"<b> & \"q\" AB", std::nullopt, false}}},
        // Bad input shows as text.
        HtmlCase{"<i>x</i>", {{"<i>x</i>", std::nullopt, false}}},
        HtmlCase{"&unknown; & &#xZZ;", {{"&unknown; & &#xZZ;", std::nullopt, false}}},
        HtmlCase{"a < b > c", {{"a < b > c", std::nullopt, false}}},
        HtmlCase{"1 < 2", {{"1 < 2", std::nullopt, false}}},
        HtmlCase{"<font color='nope'>a</font>", {{"a", std::nullopt, false}}},
        HtmlCase{"</b></font>stray", {{"stray", std::nullopt, false}}},
        // Truncated markup (a reveal of the first k characters).
        HtmlCase{"<b>unclosed", {{"unclosed", std::nullopt, true}}},
        HtmlCase{"ok<font color='#ff0000'>red", {{"ok", std::nullopt, false}, {"red", kRed, false}}},
        HtmlCase{"ok<font color='#ff", {{"ok", std::nullopt, false}}},
        HtmlCase{"ok<fo", {{"ok", std::nullopt, false}}},
        HtmlCase{"ok<", {{"ok", std::nullopt, false}}},
        HtmlCase{"ok<b>x</", {{"ok", std::nullopt, false}, {"x", std::nullopt, true}}}));

TEST(HtmlTextTest, EveryPrefixOfMarkupParsesAndShowsAPrefixOfTheText) {
  const std::string html = "今日は<font color='#FF0000'>赤い<b>太字</b></font>の<br>&amp;テスト&lt;";
  const std::string full = HtmlText::plainText(HtmlText::parse(html));
  EXPECT_EQ(full, "今日は赤い太字の\n&テスト<");
  std::string previous;
  // The bound is inclusive: the last pass parses the whole markup, which the comparison after the
  // loop relies on.
  for (size_t units = 0; units <= utf16Length(html); ++units) {
    std::string shown = HtmlText::plainText(HtmlText::parse(utf16Prefix(html, units)));
    // A cut entity shows as its raw characters until it is complete; otherwise the text only grows.
    if (shown.find('&') == std::string::npos && previous.find('&') == std::string::npos) {
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // earlier text is a prefix of the present one.
      EXPECT_EQ(shown.rfind(previous, 0), 0u) << units << ": " << shown;
    }
    previous = shown;
  }
  EXPECT_EQ(previous, full);
}

TEST(HtmlTextTest, EscapeRoundTripsThroughTheParser) {
  const std::string nick = "<b>悪意</b> & \"x\"";
  EXPECT_EQ(HtmlText::plainText(HtmlText::parse(HtmlText::escape(nick))), nick);
}

TEST(TextUnitsTest, LengthsCountUtf16Units) {
  EXPECT_EQ(utf16Length("abc"), 3u);
  EXPECT_EQ(utf16Length("閉じる"), 3u);
  EXPECT_EQ(utf16Length("😀a"), 3u);
  // The emoji is a surrogate pair of two units; one unit would split it, so the prefix stops
  // before it.
  EXPECT_EQ(utf16Prefix("😀a", 1), "");
  EXPECT_EQ(utf16Prefix("a閉じる", 2), "a閉");
  EXPECT_EQ(utf16Length("\xff\xfe"), 2u);  // malformed bytes count as one replacement each
}

class TextFieldTest : public testsupport::StageFixture {};

TEST_F(TextFieldTest, MeasuresWithTheCjkFont) {
  // The widths below hold only for this font, so a missing one ends the test here.
  ASSERT_FALSE(TextMetrics::fontPath(false).empty()) << "fonts-noto-cjk is not installed";
  auto& m = TextMetrics::instance();
  // Noto Sans CJK: ideographs are one em wide, Latin letters narrower.
  EXPECT_NEAR(m.lineWidth("閉じる", 24, false), 72, 0.5);
  EXPECT_LT(m.lineWidth("iii", 24, false), m.lineWidth("WWW", 24, false));
  EXPECT_GT(m.lineWidth("Bold", 24, true), m.lineWidth("Bold", 24, false));
  EXPECT_GT(m.lineHeight(30, false), 30);
}

TEST_F(TextFieldTest, PlainHtmlAndAutoSize) {
  TextField f;
  TextFormat fmt;
  fmt.font = "MS Pゴシック";
  fmt.size = 30;
  f.setDefaultTextFormat(fmt);
  f.setSelectable(false);
  f.setAutoSize(TextField::AutoSize::Left);
  f.setX(10);
  f.setText("ニュース");
  EXPECT_NEAR(f.textWidth(), 120, 0.5);
  // The box is 4 px wider than its text for the gutters: four full-width characters at 30 px make
  // 120, so the width is 124.
  EXPECT_NEAR(f.width(), f.textWidth() + 4, 1e-9);
  EXPECT_DOUBLE_EQ(f.x(), 10);
  EXPECT_EQ(f.length(), 4u);

  f.setHtmlText("一行目<br><font color='#FF0000'>二行目</font>");
  EXPECT_EQ(f.text(), "一行目\n二行目");
  ASSERT_EQ(f.lines().size(), 2u);
  EXPECT_EQ(f.lines()[1][0].color, 0xFF0000u);
  EXPECT_NEAR(f.textHeight(), 2 * TextMetrics::instance().lineHeight(30, false), 1e-9);
  EXPECT_EQ(f.htmlText(), "一行目<br><font color='#FF0000'>二行目</font>");

  f.setText("<b>");
  // Plain text comes back as markup in escaped form, so reading `htmlText` and writing it again
  // would show the same characters.
  EXPECT_EQ(f.htmlText(), "&lt;b&gt;");

  TextField centred;
  centred.setWidth(640);
  centred.setAutoSize(TextField::AutoSize::Center);
  centred.setText("× 閉じる");
  // The box was 640 wide from x 0, so its centre is 320; centred auto-sizing shrinks it around
  // that point and moves x.
  EXPECT_NEAR(centred.x() + centred.width() / 2, 320, 1e-9);
}

TEST_F(TextFieldTest, WordWrapBreaksLinesToTheBox) {
  TextField f;
  TextFormat fmt;
  fmt.size = 20;
  f.setDefaultTextFormat(fmt);
  f.setWidth(104);  // 100 px inside the gutters: five ideographs a line
  f.setWordWrap(true);
  f.setText("あいうえおかきくけこさ");
  auto lines = f.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0][0].text, "あいうえお");
  EXPECT_EQ(lines[2][0].text, "さ");
}

// The text of each line of `f`.
std::vector<std::string> lineTexts(const TextField& f) {
  std::vector<std::string> out;
  for (const auto& line : f.lines()) {
    std::string text;
    for (const auto& run : line) text += run.text;
    out.push_back(text);
  }
  return out;
}

// Five ideographs of 20 px fill the 100 px line. In the first case the sixth character is a stop,
// which may not begin a line, so the break moves back before `お` and gives four and four. Seven
// stops in a row offer no allowed place, so the line is cut where it overflows, after five,
// leaving two.
TEST_F(TextFieldTest, WrappedLinesKeepClosingMarksOpeningMarksAndWordsInPlace) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"あいうえお。かき", {"あいうえ", "お。かき"}},         // a stop never begins a line
      {"あいうえ」。かき", {"あいう", "え」。かき"}},         // nor two closing marks
      {"あいうえ「おか", {"あいうえ", "「おか"}},             // an opening mark never ends one
      {"あいうえおっか", {"あいうえ", "おっか"}},             // nor does a small kana begin one
      {"あいう1000個", {"あいう", "1000個"}},                  // a number stays whole
      {"。。。。。。。", {"。。。。。", "。。"}},              // no allowed place: at the overflow
      {"あ。。。。。", {"あ。。。。", "。"}},
      {"あいうえおかきくけこ", {"あいうえお", "かきくけこ"}},
  };
  TextFormat fmt;
  fmt.size = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextField f;
    f.setDefaultTextFormat(fmt);
    f.setWidth(104);  // five ideographs a line
    f.setWordWrap(true);
    f.setText(c.text);
    EXPECT_EQ(lineTexts(f), c.lines);
  }

  auto& m = TextMetrics::instance();
  TextField latin;
  latin.setDefaultTextFormat(fmt);
  // The box holds `hello wor`, the 4 px of gutters and half a pixel of slack, so `world` overflows
  // in its middle. The break falls after the space, which stays on the first line.
  latin.setWidth(m.lineWidth("hello wor", 20, false) + 4.5);
  latin.setWordWrap(true);
  latin.setText("hello world");
  EXPECT_EQ(lineTexts(latin), (std::vector<std::string>{"hello ", "world"}));
  latin.setText("helloworldhelloworld");
  const auto cut = lineTexts(latin);
  ASSERT_GE(cut.size(), 2u);
  EXPECT_GT(cut[0].size(), 1u) << "a word longer than the line breaks where it overflows";
}

TEST_F(TextFieldTest, InputFieldsTakeTypedTextWhenFocusedByAPress) {
  std::vector<platform::Subscription> keep;
  auto f = std::make_shared<TextField>();
  f->setType(TextField::Type::Input);
  f->setMaxChars(5);
  f->setPosition(100, 100);
  f->setWidth(200);
  f->setHeight(40);
  stage->addChild(f);
  int changes = 0;
  keep.push_back(f->addEventListener(Event::CHANGE, [&](Event&) { ++changes; }));
  stage->typeText("lost");  // nothing focused
  // The press lands inside the box, which spans 100 to 300 across and 100 to 140 down, and gives
  // the field the focus.
  driver.tapAt(150, 120);
  stage->typeText("ゆうしゃ");
  stage->typeText("さまです");
  EXPECT_EQ(f->text(), "ゆうしゃさ");
  // The limit of 5 leaves room for one character of the second text. Each call that alters the
  // text reports one change, however many characters it adds, and the unfocused call reports none.
  EXPECT_EQ(changes, 2);
  // The erase key takes back whole characters, then stops at the empty field.
  stage->eraseText();
  EXPECT_EQ(f->text(), "ゆうしゃ");
  stage->typeText("A");
  stage->eraseText();
  stage->eraseText();
  EXPECT_EQ(f->text(), "ゆうし");
  // Two changes from before, then an erase, a typed letter and two more erases make six.
  EXPECT_EQ(changes, 6);
  // Three characters are left, so only three of the five erases change anything: 6 + 3 = 9.
  for (int i = 0; i < 5; ++i) stage->eraseText();
  EXPECT_EQ(f->text(), "");
  EXPECT_EQ(changes, 9);
  stage->typeText("12");
  EXPECT_EQ(f->text(), "12");
  f->setName("nick");
  f->setText("code");  // written by code
  EXPECT_EQ(driver.text("nick"), "code");
}

// Every text written into a field passes through the installed hook once:
// plain, HTML and the appended part; what is already shown is not hooked again.
TEST(TextFieldHook, EveryWrittenTextPassesThroughTheHookOnce) {
  // Takes the present hook before the test installs its own, and its destructor puts it back
  // however the test ends.
  struct Restore {
    TextField::TextHook before = TextField::textHook();
    ~Restore() { TextField::setTextHook(before); }
  } restore;
  // The brackets make the passes countable: a text hooked twice would read `[[a]]`.
  TextField::setTextHook([](std::string_view t) { return "[" + std::string(t) + "]"; });
  TextField f;
  f.setText("a");
  EXPECT_EQ(f.text(), "[a]");
  f.appendText("b");
  EXPECT_EQ(f.text(), "[a][b]");
  f.setHtmlText("<b>c</b>");
  // The hook gets the raw markup before it is parsed, so the brackets stand outside the tags.
  EXPECT_EQ(f.htmlText(), "[<b>c</b>]");
  f.appendText("d");
  EXPECT_EQ(f.text(), "[c][d]");
  TextField::setTextHook(nullptr);
  f.setText("e");
  EXPECT_EQ(f.text(), "e");
}

}  // namespace
