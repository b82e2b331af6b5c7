/*
 * Checks RemoteStore::get, which turns a file name into a promise of bytes and picks its reader by
 * the static imageSource: the resource server, the bundled folder, or a rejection for an unknown
 * value. Server cases run against a loopback server whose address the fixture writes into
 * RemoteStoreImpl::baseUrl. Bad names are refused before a source is used, and failed downloads
 * reject with the messages of RESTClientRails.
 */
#include "models/io/RemoteStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "models/io/BundledFiles.h"
#include "models/io/RESTClientRails.h"
#include "models/io/RemoteStoreDummy.h"
#include "models/io/RemoteStoreImpl.h"
#include "support/LoopbackServer.h"
#include "support/NetFixture.h"

using Bytes = std::vector<std::uint8_t>;
using platform::Promise;
using qwd::RemoteStore;
using qwd::RemoteStoreDummy;
using qwd::RemoteStoreImpl;
using qwd::RESTClientRails;

namespace {

class RemoteStoreTest : public testsupport::NetFixture {
 protected:
  testsupport::LoopbackServer server;

  RemoteStoreTest() {
    RemoteStore::imageSource = "server";
    RemoteStoreImpl::baseUrl = server.url("3.2/resources/");
  }
  ~RemoteStoreTest() override { RemoteStore::imageSource = "server"; }

  // Waits until the promise settles, then returns its message. On a fulfilled promise it records a
  // test failure and returns early, since there is no error to read.
  std::string failure(const Promise<Bytes>& p) {
    EXPECT_TRUE(pump(p));
    if (!p.isRejected()) {
      ADD_FAILURE() << "expected a failure";
      return "";
    }
    return p.error().message();
  }
};

TEST_F(RemoteStoreTest, ServerFilesComeAsTheirBytesUnchanged) {
  // The length is given because the text holds zero bytes: without it the string would end after
  // the eighth of the 11 bytes.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\xff", 11);
  bytes += testsupport::garbageBytes(5000);
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    res.set_content(bytes, "image/png");
  });
  for (const char* name : {"images/card0001-1.png", "images/card/mark_fire.png", "swfs/movie_A1"}) {
    SCOPED_TRACE(name);
    auto p = RemoteStore::get(name);
    ASSERT_TRUE(pump(p));
    ASSERT_TRUE(p.isFulfilled()) << p.error().message();
    EXPECT_EQ(p.value(), Bytes(bytes.begin(), bytes.end()));
    const auto seen = server.requests().back();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target, std::string("/3.2/resources/") + name);
    EXPECT_FALSE(seen.hasHeader("X-QWD-VERSION"));
    EXPECT_FALSE(seen.hasHeader("Content-Type"));
  }
}

// An error page stored as a picture would be kept for good.
TEST_F(RemoteStoreTest, AFailingStatusFailsTheDownload) {
  for (int status : {404, 500, 503}) {
    SCOPED_TRACE(status);
    server.onRequest([status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content("<html>error</html>", "text/html");
    });
    auto p = RemoteStore::get("images/a.png");
    EXPECT_EQ(failure(p), RESTClientRails::IO_ERROR);
    // The three statuses share one message, so the number is carried in the error's detail.
    EXPECT_EQ(p.error().detail()["status"], platform::Value(status));
  }
}

TEST_F(RemoteStoreTest, TransportErrorsAndSilenceFailTheDownload) {
  // Nothing normally listens on port 1, so the connection itself fails.
  RemoteStoreImpl::baseUrl = "http://127.0.0.1:1/3.2/resources/";
  EXPECT_EQ(failure(RemoteStore::get("images/a.png")), RESTClientRails::IO_ERROR);

  RemoteStoreImpl::baseUrl = server.url("3.2/resources/");
  server.onRequest([&](const httplib::Request&, httplib::Response&) { server.hold(); });
  auto p = RemoteStore::get("images/a.png");
  // The request must have arrived before the clock moves, so that the timeout falls on a download
  // under way.
  ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 1; }, 5000));
  loop.advance(RemoteStoreImpl::TIMEOUT_MS);
  ASSERT_TRUE(p.isRejected());
  EXPECT_EQ(p.error().message(), RESTClientRails::TIMEOUT_ERROR);
}

TEST_F(RemoteStoreTest, NamesThatCouldLeaveTheirFolderAreRefusedBeforeAnyFetch) {
  // Ten characters with a zero byte in the ninth place; without the length the name would be cut
  // to "images/a" and miss the case.
  const std::string nul("images/a\0b", 10);
  for (const std::string& name : {std::string("images/../secret"), std::string("images/.."), std::string("images/"),
                                  std::string("images/a/../../b"), std::string("images/a//b"), std::string("images/a/"),
                                  std::string("images/a\\b"), std::string("../images/a"),
                                  std::string("/etc/passwd"), std::string("other/a.png"), std::string("images"), nul}) {
    SCOPED_TRACE(name);
    for (const char* source : {"server", "local"}) {
      RemoteStore::imageSource = source;
      auto p = RemoteStore::get(name);
      // The rejection is there without a turn of the loop, for both sources. The drain below gives
      // a request that was started after all the chance to show up in the count.
      EXPECT_TRUE(p.isRejected());
    }
  }
  loop.drain();
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(RemoteStoreTest, LocalFilesComeFromTheBundledFolder) {
  RemoteStore::imageSource = "local";
  const auto dir = RemoteStoreDummy::cacheDir / "resourcesForLocalMode" / "images";
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  // Directory order is unspecified, so the test takes whichever entry comes first and reads it
  // again for the expected bytes.
  const auto first = std::filesystem::directory_iterator(dir)->path();
  auto p = RemoteStore::get("images/" + first.filename().string());
  loop.drain();
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  const auto expected = qwd::BundledFiles::read(first);
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(p.value(), Bytes(expected->begin(), expected->end()));

  auto missing = RemoteStore::get("images/no-such-picture.png");
  // An accepted name is looked up on a later turn of the loop, so a missing file rejects after the
  // drain, unlike a refused name.
  EXPECT_TRUE(missing.isPending());
  loop.drain();
  ASSERT_TRUE(missing.isRejected());
  EXPECT_EQ(missing.error().message(), RemoteStoreDummy::FILE_NOT_FOUND);
}

TEST_F(RemoteStoreTest, AnUnknownSourceFailsAtOnce) {
  RemoteStore::imageSource = "zoho";
  auto p = RemoteStore::get("images/a.png");
  ASSERT_TRUE(p.isRejected());
  EXPECT_EQ(p.error().message(), RemoteStore::UNKNOWN_IMAGE_SOURCE);
}

}  // namespace
