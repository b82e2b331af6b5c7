/*
 * Follows a campaign code from the text field to the server and back. The typed text is trimmed
 * and checked first, and text that yields no code is not sent. A redeemed code raises the player's
 * free credits and leads back to the previous page, while a refused one leaves the player, the
 * page and the typed text alone. Only the statuses INVALID and USED have a notice of their own.
 */
#include "view/under/etc/campaign_code_input.h"

#include <gtest/gtest.h>

#include "models/dynamics/Me.h"
#include "platform/display/TextField.h"
#include "view/under/etc/EtcCodes.h"
#include "view/under/etc/EtcFixture.h"
#include "view/up/regist_page.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::campaign_code_input;

TEST(CampaignCode, TheTypedTextIsTrimmedAndOnlyAPlainCodeIsSent) {
  // Trimming covers tabs and the full-width space (E3 80 80 in UTF-8) as well as blanks. A control
  // character inside the text, or bytes that are not valid UTF-8 such as a sequence cut short,
  // yield no code. The literal with \x01 is split in two because the hex escape would otherwise
  // take the C as another digit.
  struct Case {
    const char* typed;
    std::optional<std::string> code;
  } cases[] = {
      {"DEVSERVER", "DEVSERVER"},
      {"  DEVSERVER\t", "DEVSERVER"},
      {"\xE3\x80\x80" "コード1\xE3\x80\x80", "コード1"},
      {"", std::nullopt},
      {" \xE3\x80\x80 ", std::nullopt},
      {"AB\x01" "C", std::nullopt},
      {"\xFF\xFE", std::nullopt},
      {"\xE3\x80", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(campaign_code_input::codeOf(c.typed), c.code) << c.typed;
  // The limit is inclusive: a code of exactly the maximum length passes, and one character more is
  // refused.
  EXPECT_EQ(campaign_code_input::codeOf(std::string(qwd::EtcCodes::MAX_CAMPAIGN_CODE, 'A')), std::string(qwd::EtcCodes::MAX_CAMPAIGN_CODE, 'A'));
  EXPECT_EQ(campaign_code_input::codeOf(std::string(qwd::EtcCodes::MAX_CAMPAIGN_CODE + 1, 'A')), std::nullopt);
}

TEST(CampaignCode, OnlyTheTwoRefusalsHaveANotice) {
  // Builds an error the way a refusal carries its reason, as "status" in the detail. A status that
  // is a number and an error without detail must both be coped with.
  auto refused = [](Value status) { return platform::Error("refused", Value(Record{{"status", status}})); };
  EXPECT_EQ(campaign_code_input::noticeFor(refused("INVALID")), std::string(qwd::regist_page::INVALID_CODE));
  EXPECT_EQ(campaign_code_input::noticeFor(refused("USED")), std::string(qwd::regist_page::USED_CODE));
  EXPECT_EQ(campaign_code_input::noticeFor(refused("NG")), std::nullopt);
  EXPECT_EQ(campaign_code_input::noticeFor(refused(3)), std::nullopt);
  EXPECT_EQ(campaign_code_input::noticeFor(platform::Error("timed out")), std::nullopt);
}

class CampaignCodePageTest : public testetc::EtcFixture {
 protected:
  void type(const std::string& text) {
    auto field = clip->childAs<platform::TextField>("cid");
    // Clears the field so that text from an earlier attempt does not stay in front of the new one.
    field->setText("");
    field->typeText(text);
  }
  size_t coupons() {
    size_t n = 0;
    for (const auto& c : newCalls()) n += c.path == "users/useCoupon";
    return n;
  }
  bool dialogShows(const std::string& text) {
    // A dialog may hang on the stage or on the shell's menu layer, so both are searched.
    return testsupport::showsText(*stage, text) || testsupport::showsText(*shell.menu, text);
  }
};

TEST_F(CampaignCodePageTest, ACodeIsRedeemedOnceThenRefusedAsUsedAndAnUnknownOneAsInvalid) {
  signUpOnServer();
  open<campaign_code_input>("campaignCodeInput");
  const double before = qwd::Me::my->creditsFree;

  // Blanks trim to an empty code, and the advance gives a request time to start if one were made.
  type("   ");
  driver.tap("campaignCodeInput.btn0");
  driver.advance(1000);
  EXPECT_TRUE(requestsIdle()) << "an empty code asks nothing";
  EXPECT_EQ(coupons(), 0u) << "an empty code sends nothing";
  EXPECT_TRUE(shell.calls.empty());

  type(" DEVSERVER ");
  driver.tap("campaignCodeInput.btn0");
  ASSERT_TRUE(until([&] { return dialogShows(campaign_code_input::REDEEMED); }));
  EXPECT_GT(qwd::Me::my->creditsFree, before);
  auto calls = newCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].payload["code"], Value("DEVSERVER")) << "the code goes trimmed";
  shell.calls.clear();
  // A tap closes the dialog, and only then does the page go back. After a refusal, further down,
  // the same tap closes the notice and the page stays.
  driver.tapAt(320, 480);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"goBackPrev"}));
  EXPECT_FALSE(dialogShows(campaign_code_input::REDEEMED));

  const double after = qwd::Me::my->creditsFree;
  // The first code was redeemed just above and now counts as used; the second is unknown to the
  // server.
  for (auto [typed, notice] : {std::pair{"DEVSERVER", qwd::regist_page::USED_CODE},
                               std::pair{"NO-SUCH-CODE", qwd::regist_page::INVALID_CODE}}) {
    SCOPED_TRACE(typed);
    shell.calls.clear();
    type(typed);
    driver.tap("campaignCodeInput.btn0");
    ASSERT_TRUE(until([&] { return dialogShows(notice); }));
    EXPECT_EQ(qwd::Me::my->creditsFree, after) << "the player stays as before";
    EXPECT_EQ(clip->childAs<platform::TextField>("cid")->text(), typed) << "the typed code stays";
    EXPECT_TRUE(shell.calls.empty()) << "the page stays";
    driver.tapAt(320, 480);
    EXPECT_FALSE(dialogShows(notice));
  }

  server->faults().set(devserver::FaultSwitch::Kind::NG, "users/useCoupon", 1);
  type("ANOTHER");
  driver.tap("campaignCodeInput.btn0");
  ASSERT_TRUE(until([&] { return !shell.calls.empty(); }));
  // NG has no notice, so the wait is for the shell's call that takes the loading display away.
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"loadingOut"}));
  driver.tap("campaignCodeInput.prevBtn");
  EXPECT_EQ(shell.calls.back(), testsupport::pageChange(qwd::Pages::setting, qwd::Transition::right));
}

TEST_F(CampaignCodePageTest, OfflineEveryCodeIsRefusedAndNothingIsGranted) {
  signInOffline();
  open<campaign_code_input>("campaignCodeInput");
  const double before = qwd::Me::my->creditsFree;
  type("DEVSERVER");
  driver.tap("campaignCodeInput.btn0");
  // The code that the server accepts in the test above gets the notice for an invalid one here, as
  // no server is there to grant it.
  ASSERT_TRUE(until([&] { return dialogShows(qwd::regist_page::INVALID_CODE); }));
  EXPECT_EQ(qwd::Me::my->creditsFree, before);
}

}  // namespace
