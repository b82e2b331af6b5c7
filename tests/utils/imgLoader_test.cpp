/*
 * Runs the loader against an HTTP server on the loopback address, with the event loop turned by
 * the test. A test sets a reply with serve or its own handler, start creates the loader and hooks
 * counters to its two events, and settle turns the loop until one of them has been counted. What
 * reached the page is then read from the holder's child count: 1 is the placeholder alone, 2 means
 * that something was added. The timeout and drop tests hold the reply back on the server and let
 * it go once the loader has given up or is gone.
 */
#include "utils/imgLoader.h"

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "platform/media/PngWriter.h"
#include "support/LoopbackServer.h"
#include "support/NetFixture.h"

using namespace platform;

namespace {

// The PNG is binary and may hold zero bytes, so the string is built from the byte range and not
// from a C string, which would end at the first zero.
std::string pngOf(int w, int h) {
  BitmapData b(w, h, true, 0xFF00FF00);
  auto bytes = PngWriter::encode(b);
  return std::string(bytes.begin(), bytes.end());
}

// The 12 frames belong to main, the one child of the unnamed root. The movie test reads 12 from
// texture_swf, so the clip handed out is main and not the root.
constexpr const char* kAnimation = R"({"format": "cardrpg-animation", "version": 1,
  "root": {"name": "", "kind": "sprite", "children": [
    {"name": "main", "kind": "movie", "frames": 12, "labels": {"start": 1},
     "children": [{"name": "box", "kind": "shape", "width": 40, "height": 30, "look": {"color": "#603080"}}]}]}})";

class ImgLoaderTest : public testsupport::NetFixture {
 protected:
  // The transparent bitmap gives the holder a size to stretch to, and is the one child that the
  // counts of 1 below refer to.
  void SetUp() override {
    // The holder is 100 x 50, as a frame on a page would be.
    holder->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(100, 50, true, 0)));
  }
  void serve(std::string body, std::string type, int status = 200) {
    // Body, type and status are captured by value because the handler runs for requests that come
    // after serve has returned.
    server.onRequest([body, type, status](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, type);
    });
  }
  // Starts a loader and counts its events.
  std::unique_ptr<qwd::imgLoader> start(const std::string& address) {
    auto loader = std::make_unique<qwd::imgLoader>(holder, address);
    subs.push_back(loader->addEventListener(qwd::imgLoader::LOAD_COMPLETE, [this](Event&) { ++completes; }));
    subs.push_back(loader->addEventListener(qwd::imgLoader::LOAD_ERROR, [this](Event& e) {
      ++errors;
      errorTitle = static_cast<qwd::IMGEvent&>(e).data.asRecord().get("title").asText();
    }));
    return loader;
  }
  // Waits on the running totals, so a test that loads more than once must set both counters to 0
  // before each start, or this ends at once on the old event.
  bool settle() {
    return loop.runUntil([this] { return completes + errors > 0; }, 5000);
  }

  testsupport::LoopbackServer server;
  std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
  std::vector<Subscription> subs;
  int completes = 0, errors = 0;
  std::string errorTitle;
};

TEST_F(ImgLoaderTest, APictureIsStretchedToTheHolderAndAnnounced) {
  serve(pngOf(20, 10), "image/png");
  std::shared_ptr<Bitmap> loaded;
  auto loader = start(server.url("face.png"));
  subs.push_back(loader->addEventListener(qwd::imgLoader::LOAD_COMPLETE, [&](Event& e) {
    // A cast to a reference throws std::bad_cast when the event is of another type, so this line
    // checks the event's class as well.
    loaded = dynamic_cast<qwd::imgLoader::Loaded&>(e).bitmap;
  }));
  EXPECT_EQ(completes, 0) << "the event comes on a later turn";
  ASSERT_TRUE(settle());
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(errors, 0);
  ASSERT_TRUE(loader->texture_bitmap);
  EXPECT_EQ(loaded, loader->texture_bitmap);
  EXPECT_EQ(holder->numChildren(), 2u);
  // The 20 x 10 picture has taken the holder's 100 x 50, a factor of 5 on both sides.
  EXPECT_DOUBLE_EQ(loaded->width(), 100);
  EXPECT_DOUBLE_EQ(loaded->height(), 50);
  loader->deleteImg();
  EXPECT_EQ(holder->numChildren(), 1u);
  EXPECT_FALSE(loader->texture_bitmap);
}

TEST_F(ImgLoaderTest, OurAnimationFileBecomesAPassiveMovie) {
  serve(kAnimation, "application/json");
  auto loader = start(server.url("anim"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(completes, 1);
  ASSERT_TRUE(loader->texture_swf);
  EXPECT_EQ(loader->texture_swf->totalFrames(), 12);
  EXPECT_TRUE(loader->texture_swf->child("box"));
  EXPECT_FALSE(loader->texture_swf->mouseEnabled());
  EXPECT_FALSE(holder->mouseEnabled());
  loader->deleteImg();
  // texture_swf is read after deleteImg, so the movie keeps both its pointer and its place, while
  // a picture loses both.
  EXPECT_TRUE(holder->contains(*loader->texture_swf)) << "a movie stays";
}

// Whatever is not a picture or our animation format is refused, and nothing
// reaches the holder.
TEST_F(ImgLoaderTest, EveryBadReplyIsALoadErrorAndAddsNothing) {
  struct Case {
    const char* what;
    std::string body;
    std::string type;
    int status;
  };
  // The first case sends a whole PNG, so the status 404 alone must refuse it. The cut picture ends
  // inside the PNG header: signature and IHDR chunk take 8 + 25 = 33 bytes, and 30 are sent.
  const std::vector<Case> cases = {
      {"a missing file", pngOf(4, 4), "image/png", 404},
      {"a server failure", "oops", "text/plain", 500},
      {"an HTML page", "<html><script>alert(1)</script></html>", "text/html", 200},
      {"a cut picture", pngOf(8, 8).substr(0, 30), "image/png", 200},
      {"an animation in another format", R"({"format": "swf", "version": 1})", "application/json", 200},
      {"a flash file", "FWS\x0a", "application/x-shockwave-flash", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    completes = errors = 0;
    subs.clear();
    serve(c.body, c.type, c.status);
    auto loader = start(server.url("x"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(errorTitle, "ネットワーク接続エラー");
    // The holder is shared by the cases, so a child left behind by one of them would also fail
    // those after it.
    EXPECT_EQ(holder->numChildren(), 1u);
    EXPECT_FALSE(loader->texture_bitmap || loader->texture_swf);
  }
}

// Hosts drop the loader from its own listener once it has told them.
TEST_F(ImgLoaderTest, AListenerMayDropTheLoader) {
  serve(pngOf(4, 4), "image/png");
  auto loader = start(server.url("a.png"));
  // Subscribed after the counters from start. The reset destroys the loader while it is still
  // dispatching this very event.
  subs.push_back(loader->addEventListener(qwd::imgLoader::LOAD_COMPLETE, [&](Event&) { loader.reset(); }));
  ASSERT_TRUE(settle());
  EXPECT_FALSE(loader);
  EXPECT_EQ(holder->numChildren(), 2u) << "the picture stays in the holder";
}

TEST_F(ImgLoaderTest, AnUnreachableAddressIsALoadError) {
  // Nothing is expected to listen on port 1, so the connection itself fails and there is no status
  // or body to judge.
  auto loader = start("http://127.0.0.1:1/none.png");
  ASSERT_TRUE(settle());
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(holder->numChildren(), 1u);
}

TEST_F(ImgLoaderTest, AServerThatNeverAnswersTimesOutOnTheLoopClock) {
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    // Keeps the handler from answering until the test calls release, so that the loader's time
    // limit ends first.
    server.hold();
    res.set_content(pngOf(4, 4), "image/png");
  });
  auto loader = start(server.url("slow.png"));
  // The clock is moved once the request has reached the server, so the timeout hits a request that
  // is really under way.
  ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 1; }, 5000));
  // One millisecond short of the limit gives no error and the next one does, which pins the limit
  // exactly.
  loop.advance(qwd::imgLoader::kTimeoutMs - 1);
  EXPECT_EQ(errors, 0);
  loop.advance(1);
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(loader->loading());
  EXPECT_EQ(http.inFlight(), 0u) << "the client waits for nothing more";
  // The late reply leaves the server (a socket: real time, at most 5 s).
  server.release();
  ASSERT_TRUE(loop.runUntil([&] { return server.answeredCount() == 1; }, 5000));
  loop.drain();
  EXPECT_EQ(completes, 0) << "the late reply is dropped";
  EXPECT_EQ(holder->numChildren(), 1u);
}

TEST_F(ImgLoaderTest, AnEmptyAddressDoesNothingAndADroppedLoaderSendsNothing) {
  // Stays alive to the end of the test, so the final count of 0 events covers this loader as well
  // as the dropped one.
  auto idle = start("");
  EXPECT_FALSE(idle->loading());
  server.onRequest([&](const httplib::Request&, httplib::Response& res) {
    server.hold();
    res.set_content(pngOf(4, 4), "image/png");
  });
  auto loader = start(server.url("late.png"));
  ASSERT_TRUE(loop.runUntil([&] { return server.requestCount() == 1; }, 5000));
  loader.reset();
  EXPECT_EQ(http.inFlight(), 0u) << "the dropped loader's request went with it";
  // The reply leaves the server (a socket: real time, at most 5 s).
  server.release();
  ASSERT_TRUE(loop.runUntil([&] { return server.answeredCount() == 1; }, 5000));
  loop.drain();
  EXPECT_EQ(completes + errors, 0);
  EXPECT_EQ(http.inFlight(), 0u);
  EXPECT_EQ(holder->numChildren(), 1u);
}

}  // namespace
