/*
 * Tests the page that issues a device change code and shows notes beside it. The notes open in a
 * web view inside the layout, or from a button where the view cannot be embedded. An issued code
 * closes the notes, or hides their button, and puts up a box with the code; a further issue
 * replaces that box. The tests leave a page with endVisit, then closeContents, then the release of
 * the page object.
 */
#include "view/under/etc/change_code_output.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/display/TextField.h"
#include "platform/render/StageCapture.h"
#include "utils/webViewer.h"
#include "view/under/etc/EtcFixture.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::change_code_output;

TEST(DeviceChangeCode, TheBoxShowsMAndAPlainCodeOnly) {
  EXPECT_EQ(change_code_output::codeText(Value(Record{{"code", "012345678"}})), "M012345678");
  // Refused in turn are a missing code, a number, an empty string, markup, 17 digits, a bare
  // string in place of a record, and no value at all.
  for (const Value& reply : {Value(Record{}), Value(Record{{"code", 12345678}}), Value(Record{{"code", ""}}),
                             Value(Record{{"code", "<b>1</b>"}}), Value(Record{{"code", std::string(17, '1')}}),
                             Value("012345678"), Value()})
    EXPECT_EQ(change_code_output::codeText(reply), "") << reply.toJson();
}

class ChangeCodePageTest : public testetc::EtcFixture {
 protected:
  change_code_output& openPage() {
    shell.calls.clear();
    return open<change_code_output>("changeCodeOutput");
  }
  std::string shownCode(const change_code_output& page) {
    // The page has no box before the first issue, so that state reads as an empty string.
    return page.codeBox() ? page.codeBox()->childAs<platform::TextField>("code")->text() : "";
  }
  size_t boxes() {
    size_t n = 0;
    // Counts by name among the clip's children, so a box left behind by an earlier issue is found
    // even though codeBox() returns just one.
    for (const auto& c : clip->children()) n += c->name() == "changeCodeOutOrder";
    return n;
  }
};

TEST_F(ChangeCodePageTest, TheNotesShowInlineUntilACodeIsIssuedAndEachIssueReplacesTheBox) {
  signUpOnServer();
  auto& page = openPage();
  ASSERT_EQ(webViews->views().size(), 1u);
  // The list keeps a view after it has closed, so this reference can still be asked below whether
  // the notes are open.
  const auto& notes = *webViews->views()[0];
  EXPECT_EQ(notes.viewport.x, 0);
  EXPECT_EQ(notes.viewport.y, 230);
  EXPECT_EQ(notes.viewport.width, 640);
  EXPECT_EQ(notes.viewport.height, 500);
  EXPECT_EQ(notes.loads, (std::vector<std::string>{addressOf(qwd::EtcLinks::Role::DeviceChangeNotes)}));
  EXPECT_TRUE(page.notesLoading());
  webViews->finishLoading();
  // The page takes note of the finished load only when time moves on.
  driver.advance(10);
  EXPECT_FALSE(page.notesLoading());

  driver.tap("changeCodeOutput.btn0");
  ASSERT_TRUE(until([&] { return page.codeBox() != nullptr; }));
  const std::string first = shownCode(page);
  EXPECT_TRUE(std::regex_match(first, std::regex("M[0-9]{9}"))) << first;
  EXPECT_FALSE(notes.open) << "the notes close when a code is shown";
  EXPECT_FALSE(page.notesShown());
  const auto box = page.codeBox()->getBounds(stage.get());
  // The box is centred on (320, 550), the pixel compared between the two captures further down.
  EXPECT_DOUBLE_EQ(box.x + box.width / 2, 320);
  EXPECT_DOUBLE_EQ(box.y + box.height / 2, 550);

  driver.tap("changeCodeOutput.btn0");
  ASSERT_TRUE(until([&] { return shownCode(page) != first; }));
  EXPECT_EQ(boxes(), 1u) << "two issues leave one box, with the second code";
  EXPECT_TRUE(std::regex_match(shownCode(page), std::regex("M[0-9]{9}")));

  // The code never leaves the device in a shared picture of the stage.
  auto shared = platform::StageCapture::captureForSharing(*stage);
  // Taken after the shared picture on purpose: if the box had stayed hidden, both pictures would
  // have the same pixel at its centre and the comparison would fail.
  auto plain = platform::StageCapture::capture(*stage);
  EXPECT_NE(shared.getPixel(320, 550), plain.getPixel(320, 550));
  EXPECT_TRUE(page.codeBox()->visible()) << "the box shows again after the capture";

  driver.tap("changeCodeOutput.prevBtn");
  EXPECT_EQ(boxes(), 0u) << "back removes the box before the settings menu opens";
  EXPECT_EQ(shell.calls,
            (std::vector<std::string>{testsupport::pageChange(qwd::Pages::setting, qwd::Transition::right)}));
}

TEST_F(ChangeCodePageTest, AFailedIssueSaysSoAndKeepsTheNotes) {
  signUpOnServer();
  auto& page = openPage();
  // The fault covers a single request, so the second tap gets its code.
  server->faults().set(devserver::FaultSwitch::Kind::NG, "users/getKishuhenCode", 1);
  driver.tap("changeCodeOutput.btn0");
  ASSERT_TRUE(until([&] { return !shell.calls.empty(); }));
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"loadingOut"}));
  EXPECT_TRUE(page.notesShown());
  EXPECT_EQ(boxes(), 0u);
  // The button works again.
  driver.tap("changeCodeOutput.btn0");
  ASSERT_TRUE(until([&] { return page.codeBox() != nullptr; }));
}

TEST_F(ChangeCodePageTest, NotesThatCannotLoadStopTheSpinnerAndSaySo) {
  signInOffline();
  auto& page = openPage();
  webViews->failLoading();
  driver.advance(10);
  EXPECT_FALSE(page.notesLoading());
  // The message takes the place of the notes and must go with the page, which the check after
  // closeContents shows.
  EXPECT_TRUE(testsupport::showsText(*clip, change_code_output::NOTES_FAILED));
  page.endVisit();
  page.closeContents();
  EXPECT_FALSE(testsupport::showsText(*clip, change_code_output::NOTES_FAILED));
  EXPECT_EQ(webViews->openViews(), 0u);
  this->page.reset();
  // Without a web view no notes are shown.
  webViews->setAvailable(false);
  // The earlier page was released first, so this one starts without any of its state.
  auto& again = openPage();
  EXPECT_FALSE(again.notesShown());
  EXPECT_FALSE(again.notesLoading());
}

// Where pages open apart from the layout (the desktop's browser), the notes
// open from their button as the tab's other web pages do; without an address
// the button says so. An issued code takes the button away with the notes.
TEST_F(ChangeCodePageTest, WithoutAViewInTheLayoutTheNotesOpenFromTheirButton) {
  signUpOnServer();
  // Views are still available here but cannot sit in the layout, unlike in the test above, where
  // there are none.
  webViews->setEmbedded(false);
  auto& page = openPage();
  EXPECT_TRUE(webViews->views().empty()) << "nothing opens by itself";
  auto button = clip->child("notesBtn");
  ASSERT_TRUE(button->visible());
  driver.tap("changeCodeOutput.notesBtn");
  ASSERT_EQ(webViews->views().size(), 1u);
  EXPECT_EQ(webViews->views()[0]->loads, (std::vector<std::string>{addressOf(qwd::EtcLinks::Role::DeviceChangeNotes)}));
  EXPECT_EQ(webViews->views()[0]->viewport.y, 50) << "under the web viewer's close bar";

  driver.tap("changeCodeOutput.btn0");
  ASSERT_TRUE(until([&] { return page.codeBox() != nullptr; }));
  EXPECT_FALSE(button->visible()) << "the code takes the notes' button away";
  page.endVisit();
  page.closeContents();
  this->page.reset();
  // Takes the former clip off the stage before the same page opens again under the same name.
  clip->removeFromParent();

  // An empty address counts as not configured, so the button answers with its label and the
  // not-set text instead of a view.
  qwd::EtcLinks::set(qwd::EtcLinks::Role::DeviceChangeNotes, "");
  openPage();
  driver.tap("changeCodeOutput.notesBtn");
  driver.advance(3000);
  EXPECT_TRUE(testsupport::showsText(*stage, std::string(change_code_output::NOTES_LABEL) + qwd::webViewer::NOT_SET));
}

}  // namespace
