// The device transfer: the entry rules, and the page against the stand-in
// from the user number to the logo page.
#include "view/up/change_code_input.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <iomanip>
#include <sstream>
#include <string>

#include "DevServer.h"
#include "models/ModelManager.h"
#include "models/dataController.h"
#include "models/dynamics/Message.h"
#include "models/dynamics/BundledCatalogue.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/User.h"
#include "models/io/Crypt.h"
#include "models/io/DeviceStorageFailure.h"
#include "models/io/LocalKVS.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/SignedInPlayer.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"
#include "support/DialogFixture.h"
#include "support/DisplaySearch.h"
#include "support/FakePageShell.h"
#include "view/up/TransferEntry.h"

namespace {

using qwd::Me;
using qwd::TransferEntry;
using qwd::change_code_input;

// Each refused row but the last breaks one rule: the length, the capital M, a full-width
// character, or white space inside the text. The second row shows that white space around either
// text is dropped before the check. A space or line break between digits is kept and makes the
// entry fail.
TEST(TransferEntry, AcceptsNineDigitsAndAnMWithNineDigits) {
  struct Row {
    const char* number;
    const char* code;
    bool accepted;
  } rows[] = {
      {"012345678", "M987654321", true},
      {" 012345678\r\n", "\n M987654321 ", true},
      {"01234567", "M987654321", false},
      {"0123456789", "M987654321", false},
      {"012345678", "987654321", false},
      {"012345678", "m987654321", false},
      {"012345678", "M98765432", false},
      {"０１２３４５６７８", "M987654321", false},
      {"012345678", "Ｍ987654321", false},
      {"0123 45678", "M987654321", false},
      {"012345678", "M 987654321", false},
      {"012345678", "M9876\n54321", false},
      {"", "", false},
  };
  for (const Row& r : rows) {
    auto entry = TransferEntry::parse(r.number, r.code);
    EXPECT_EQ(entry.has_value(), r.accepted) << "[" << r.number << "] [" << r.code << "]";
    // EXPECT_EQ does not end the test, so a wrongly refused row still gets here; the guard keeps
    // the empty optional from being read.
    if (entry && r.accepted) {
      // Both accepted rows reduce to the same digits, so one literal serves for both. The leading
      // zero must survive, which is why the number is handled as text.
      EXPECT_EQ(entry->userNumber, "012345678");
      EXPECT_EQ(entry->codeDigits, "987654321") << "only the digits are sent";
    }
  }
}

// The first id has 24 characters. The last one repeats a letter that also occurs in the first, so
// it is its length of 65 that gets it refused.
TEST(TransferEntry, StoresOnlyAPlainAccountId) {
  EXPECT_TRUE(change_code_input::plainAccountId("5f2b9c0a1d3e4f5a6b7c8d9e"));
  EXPECT_FALSE(change_code_input::plainAccountId(""));
  EXPECT_FALSE(change_code_input::plainAccountId("../../etc"));
  EXPECT_FALSE(change_code_input::plainAccountId("a b"));
  EXPECT_FALSE(change_code_input::plainAccountId(std::string(65, 'a')));
}

// The server and Crypt::setKey both take this constant, so the two sides of a test share one key.
constexpr const char* kWireKey = "test-wire-key-16";

bool shows(const platform::DisplayObject& root, const std::string& text) { return testsupport::showsText(root, text); }

// An old device's account with a nickname and a device-change code, and this
// device signed in with a new account of its own.
class TransferPageTest : public testsupport::DialogFixture {
 protected:
  // Two sign-ups run against one server. The first plays the old device and leaves its account,
  // number and code in the fields. The second takes over Me::my and the stored sign-in, so the
  // page opens on the new account. An ASSERT that fails directly in here skips the test body, but
  // TearDown still runs.
  void SetUp() override {
    ASSERT_EQ(testplayers::loadBundledCatalogue(loop, clientDir.path()), "");
    DialogFixture::SetUp();
    server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{0, serverDir.path(), kWireKey, 300, {}});
    qwd::Crypt::setKey(kWireKey);  // the client's own, as its settings give it
    // The port is read back from the running server, so the endpoint can be set only once the
    // server exists.
    qwd::RESTClientRails::endpoint = "http://127.0.0.1:" + std::to_string(server->port()) + "/v1/";
    // The request key state, the job manager and syncRemote belong to classes, not to the fixture.
    // They are set again here so that nothing from an earlier test in the process reaches this
    // server.
    qwd::RESTClientRails::reqKey.reset();
    qwd::RESTClientRails::keysInDoubt.clear();
    qwd::RESTClientRails::renewKey = nullptr;
    qwd::RESTClient::resetJobManager();
    qwd::ModelManager::syncRemote = true;

    signUp();
    settle(Me::my->setNickName("むかしの人"));
    oldAccount = Me::my->username();
    std::ostringstream n;
    // The entry takes exactly nine digits, so a shorter number is filled up with zeros: 42 becomes
    // 000000042. The cast makes the stream print whole digits; a floating value this long would
    // come out as 1.23457e+08.
    n << std::setw(9) << std::setfill('0') << static_cast<long long>(Me::my->userNumber());
    userNumber = n.str();
    auto code = qwd::User::getKishuhenCode();
    settle(code);
    // The server hands out the digits alone. The M in front makes it the text a person types, and
    // tests that need the bare digits take substr(1).
    deviceCode = "M" + code.value()["code"].toText();
    // This device: a new account without a nickname.
    signUp();
    ownAccount = Me::my->username();
    // Kept for comparison: a transfer replaces the stored username and must leave this password as
    // it is.
    ownPassword = qwd::LocalKVS::load("password").textOr("");

    clip = platform::Library::instance().createAs<platform::MovieClip>("changeCodeInput");
    // This name is the first part of the paths given to driver.tap, such as changeCodeInput.btn0.
    clip->setName("changeCodeInput");
    stage->addChildAt(clip, 0);
    // The page gets a bare pointer to the facade, so the facade is built first and must outlive
    // the page.
    facade = std::make_unique<qwd::dataController>(qwd::ModelManager::CollectionList{});
    page = std::make_unique<change_code_input>(clip, facade.get(), shell);
    page->openContents();
  }
  // Takes things down in the reverse of their dependence: the page before the facade it points to,
  // then the state held by classes, then the server. The page is null when SetUp stopped early,
  // hence the check.
  void TearDown() override {
    if (page) {
      page->endVisit();
      page->closeContents();
    }
    page.reset();
    facade.reset();
    qwd::dataController::resetClassState();
    qwd::Message::resetClassState();
    qwd::RESTClient::resetJobManager();
    Me::my.reset();
    qwd::SignedInPlayer::setCurrent({});
    server.reset();
    DialogFixture::TearDown();
    testplayers::unloadBundledCatalogue();
    qwd::Crypt::clearKey();
  }
  // Runs the loop until the promise has an outcome and fails on a rejection or on reaching the
  // limit. It returns nothing because gtest's ASSERT macros need a void function, so callers keep
  // the promise and read its value themselves.
  template <class T>
  void settle(const platform::Promise<T>& p) {
    ASSERT_TRUE(loop.runUntil([&] { return !p.isPending(); }, 10000));
    ASSERT_FALSE(p.isRejected()) << p.error().message();
  }
  // Signs in as a new account and makes it Me::my. The call to initialize() is what makes it new:
  // login() by itself signs in with the stored account, as the test with the held store shows.
  void signUp() {
    settle(Me::initialize());
    auto raw = Me::login();
    settle(raw);
    Me::createInstance(raw.value().asRecord());
  }
  // Goes through the fields and the button, so the page's own trimming and checks run on the raw
  // text. It does not wait for the server; callers do that with waitFor.
  void enter(const std::string& number, const std::string& code) {
    clip->childAs<platform::TextField>("id")->setText(number);
    clip->childAs<platform::TextField>("cid")->setText(code);
    driver.tap("changeCodeInput.btn0");
  }
  bool waitFor(const std::function<bool()>& done) { return loop.runUntil(done, 10000); }
  // Counts from the start of the server, which is new for each test. The comparison adds 1 for a
  // match and 0 otherwise.
  size_t callsOf(const std::string& path) {
    size_t n = 0;
    for (const auto& c : server->calls()) n += c.path == path;
    return n;
  }
  std::string input(const char* name) const { return clip->childAs<platform::TextField>(name)->text(); }

  platform::HttpClient http{loop};
  // Declared after the client it refers to, so it is built later and destroyed earlier. Both exist
  // before SetUp sends its first request.
  platform::HttpClient::Scope httpScope{http};
  testsupport::TempDir clientDir, serverDir;
  std::unique_ptr<devserver::DevServer> server;
  testsupport::FakePageShell shell;
  std::shared_ptr<platform::MovieClip> clip;
  std::unique_ptr<qwd::dataController> facade;
  std::unique_ptr<change_code_input> page;
  // What a fresh opening of the store file holds.
  platform::Value onDevice(std::string_view key) {
    // Reads the file through a store object of its own, so a value that LocalKVS held only in
    // memory would not show. The file is the one StoreHeld locks.
    return platform::KeyValueStore(platform::DataDirectory::root() / "qwd-app.sqlite").get(key);
  }

  // The old account's user number has its nine digits and the device code its M, as typed; the two
  // own values are what this device had stored before the transfer.
  std::string oldAccount, userNumber, deviceCode, ownAccount, ownPassword;
};

// Another writer holding the device's store while it lives, so that the
// page's own write fails (the stand-in runs in this process, so a full disk
// would stop it too).
class StoreHeld {
 public:
  // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
  // statement. A constructor cannot use ASSERT, so a failure is kept in held_ and the test asks
  // held().
  StoreHeld() {
    if (sqlite3_open((platform::DataDirectory::root() / "qwd-app.sqlite").c_str(), &db_) == SQLITE_OK)
      held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // Nothing was written in the transaction, so the rollback just gives up the lock. The close runs
  // even if opening failed, since SQLite usually hands back a handle then too, and closing null
  // does nothing.
  ~StoreHeld() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  // A copy would roll back and close the same handle a second time.
  StoreHeld(const StoreHeld&) = delete;
  StoreHeld& operator=(const StoreHeld&) = delete;
  bool held() const { return held_; }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

TEST_F(TransferPageTest, MovesTheOldAccountHereAndOpensTheLogo) {
  // Starts before the entry so that the check at the end covers the whole transfer.
  platform::LogCapture log;
  EXPECT_EQ(clip->childAs<platform::TextField>("prevBtn.btnText")->text(), "戻る");
  // The white space around both texts is deliberate: the panel below must show the number without
  // it.
  enter(" " + userNumber + "\n", deviceCode + " ");
  ASSERT_TRUE(waitFor([&] { return clip->findChild("changeCodeInputOrder") != nullptr; }));
  auto order = clip->childAs<platform::MovieClip>("changeCodeInputOrder");
  EXPECT_EQ(order->childAs<platform::TextField>("id")->text(), userNumber);
  EXPECT_EQ(order->childAs<platform::TextField>("cid")->text(), "むかしの人");
  // The panel is centred on x = 320; one 400 wide would stand at 120.
  EXPECT_DOUBLE_EQ(order->x(), 320 - order->width() / 2);
  driver.tap("changeCodeInput.changeCodeInputOrder.btn0");
  // Checked without waiting, because the second panel opens within the tap itself. The move is
  // sent from that panel's button.
  ASSERT_TRUE(clip->findChild("changeCodeInputOrderConfirm"));
  driver.tap("changeCodeInput.changeCodeInputOrderConfirm.btn0");
  ASSERT_TRUE(waitFor([&] { return !shell.calls.empty(); }));
  EXPECT_EQ(shell.calls, (std::vector<std::string>{testsupport::pageChange(qwd::Pages::logo_page)}));
  EXPECT_EQ(qwd::LocalKVS::load("username").textOr(""), oldAccount);
  EXPECT_EQ(qwd::LocalKVS::load("password").textOr(""), ownPassword) << "the password stays";
  EXPECT_EQ(Me::my->username(), oldAccount);
  EXPECT_EQ(input("id"), "");
  EXPECT_EQ(input("cid"), "");
  EXPECT_FALSE(clip->findChild("changeCodeInputOrder"));
  // The M is cut off so that a log line holding just the digits would be found as well.
  EXPECT_FALSE(log.contains(deviceCode.substr(1))) << "the code is never written out";
}

// The moved account's id cannot be written when the move's reply comes: the
// storage notice shows and the log names the cause; the account stored
// before stays on the device and still signs in. The notice's tap, once the
// store takes writes again, writes the id without a second move and the
// device signs in as the moved account.
TEST_F(TransferPageTest, AMovedAccountTheDeviceCannotKeepShowsTheStorageNoticeAndLosesNothing) {
  platform::LogCapture log;
  enter(userNumber, deviceCode);
  ASSERT_TRUE(waitFor([&] { return clip->findChild("changeCodeInputOrder") != nullptr; }));
  driver.tap("changeCodeInput.changeCodeInputOrder.btn0");
  {
    // The lock lasts for this block. The wait for the notice is inside it, so the page's write has
    // failed before the lock goes, and the tap further down meets a store that can be written.
    StoreHeld other;
    ASSERT_TRUE(other.held());
    driver.tap("changeCodeInput.changeCodeInputOrderConfirm.btn0");
    ASSERT_TRUE(waitFor([&] { return shows(*clip, "アカウント情報を保存できませんでした"); }));
  }
  EXPECT_TRUE(log.contains("the moved account cannot be kept")) << (log.lines().empty() ? "" : log.lines().back());
  EXPECT_TRUE(shell.calls.empty()) << "the device signed in without the moved account kept";
  // A failed write must leave no trace in either place: LocalKVS and a fresh reading of the file
  // both still give this device's own account.
  EXPECT_EQ(qwd::LocalKVS::load("username").textOr(""), ownAccount);
  EXPECT_EQ(onDevice("username"), platform::Value(ownAccount));
  EXPECT_EQ(onDevice("password"), platform::Value(ownPassword));
  auto still = Me::login();
  settle(still);
  EXPECT_EQ(still.value()["username"], platform::Value(ownAccount)) << "the account stored before signs in";

  driver.tapAt(320, 100);  // the notice's tap
  ASSERT_TRUE(waitFor([&] { return !shell.calls.empty(); }));
  EXPECT_EQ(shell.calls, (std::vector<std::string>{testsupport::pageChange(qwd::Pages::logo_page)}));
  EXPECT_EQ(onDevice("username"), platform::Value(oldAccount));
  EXPECT_EQ(onDevice("password"), platform::Value(ownPassword));
  EXPECT_EQ(Me::my->username(), oldAccount);
  EXPECT_EQ(callsOf("users/moveUserData"), 1u) << "the move is not asked for again";
}

TEST_F(TransferPageTest, MalformedEntriesAndUnknownNumbersShowTheEntryMessage) {
  // The digits are right and only the M is lower case, so the page refuses the entry by itself.
  // The message is there without waiting and no lookup is sent.
  enter(userNumber, "m" + deviceCode.substr(1));
  EXPECT_TRUE(shows(*clip, "あなたのIDまたは機種変コードが正しくありません。"));
  EXPECT_EQ(callsOf("player/loadByUserNumbers"), 0u);
  // The next case waits for the same text, so a message left open here would satisfy that wait at
  // once.
  driver.tapAt(320, 100);  // closes the message
  // This number is well formed and passes the entry check, so it takes the server's answer to
  // refuse it.
  enter("999999998", deviceCode);
  ASSERT_TRUE(waitFor([&] { return shows(*clip, "あなたのIDまたは機種変コードが正しくありません。"); }));
  EXPECT_EQ(callsOf("player/loadByUserNumbers"), 1u);
  EXPECT_FALSE(clip->findChild("changeCodeInputOrder")) << "no panel for an account that does not exist";
}

TEST_F(TransferPageTest, CancelEmptiesBothInputsAndARefusedMoveCanBeConfirmedAgain) {
  enter(userNumber, deviceCode);
  ASSERT_TRUE(waitFor([&] { return clip->findChild("changeCodeInputOrder") != nullptr; }));
  driver.tap("changeCodeInput.changeCodeInputOrder.btn1");
  EXPECT_FALSE(clip->findChild("changeCodeInputOrder"));
  EXPECT_EQ(input("id"), "");
  EXPECT_EQ(input("cid"), "");

  // A well-formed code that does not belong to the account still opens the panel, since the lookup
  // goes by the user number. The code is judged when the move is asked for.
  enter(userNumber, "M000000001");
  ASSERT_TRUE(waitFor([&] { return clip->findChild("changeCodeInputOrder") != nullptr; }));
  driver.tap("changeCodeInput.changeCodeInputOrder.btn0");
  driver.tap("changeCodeInput.changeCodeInputOrderConfirm.btn0");
  ASSERT_TRUE(waitFor([&] { return shows(*clip, "有効期限が切れています"); }));
  EXPECT_TRUE(clip->findChild("changeCodeInputOrderConfirm")) << "the panels stay";
  EXPECT_TRUE(shell.calls.empty());
  driver.tapAt(320, 100);  // closes the message
  driver.tap("changeCodeInput.changeCodeInputOrderConfirm.btn0");
  // The first of the two calls is the refused one. The second shows that a refusal leaves the
  // confirm button working.
  ASSERT_TRUE(waitFor([&] { return callsOf("users/moveUserData") == 2; })) << "the move is asked again";
}

}  // namespace
