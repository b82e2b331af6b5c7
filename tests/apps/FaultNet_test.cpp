// The built client's start-up behind a hostile front: a server between the
// client and the game-server stand-in that passes every request on, except
// those a case answers itself with an endless reply, a slow drip, or an
// error status over an HTML page. Each run ends at the title page or with
// "start-up failed" and a clear reason, in a bounded time and memory; then a
// normal start recovers and the account is intact.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FaultWorld.h"
#include "HostileFront.h"
#include "models/io/RESTClientRails.h"

namespace {

using namespace faultworld;

constexpr const char* kStartUpFailed = "start-up failed";
// A faulted run ends well within this, the whole start-up before the fault
// included (a hung one runs to the World's limit).
constexpr int64_t kBoundedRunMs = 120000;

// The first file under `folder` of the resources that the client asks for.
HostileFront::Claims firstUnder(std::string folder) {
  auto claimed = std::make_shared<std::string>();
  auto m = std::make_shared<std::mutex>();
  return [folder, claimed, m](const std::string& path) {
    std::lock_guard lock(*m);
    if (claimed->empty() && path.find("/resources/" + folder + "/") != std::string::npos) *claimed = path;
    return *claimed == path;
  };
}

// A reply that never ends (up to a cap, so that a client without a bound
// fails in another way instead of taking the machine's memory).
void endless(const httplib::Request&, httplib::Response& res, HostileFront& front) {
  constexpr size_t kCap = 160u * 1024 * 1024;
  res.set_chunked_content_provider("application/octet-stream", [&front, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
    if (front.quit || sent >= kCap) return false;
    const std::string part(64 * 1024, 'A');
    sent += part.size();
    return sink.write(part.data(), part.size());
  });
}

// A reply that declares `declared` bytes and sends `bytes` every `everyMs`.
HostileFront::Play drip(size_t declared, size_t bytes, int everyMs) {
  return [=](const httplib::Request&, httplib::Response& res, HostileFront& front) {
    res.set_content_provider(declared, "image/png", [&front, bytes, everyMs](size_t, size_t, httplib::DataSink& sink) {
      for (int waited = 0; waited < everyMs && !front.quit; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (front.quit) return false;
      const std::string part(bytes, '\x89');
      return sink.write(part.data(), part.size());
    });
  };
}

// The stand-in's own reply, delivered in `pieces` parts `everyMs` apart.
HostileFront::Play slowButWhole(int pieces, int everyMs) {
  return [=](const httplib::Request& req, httplib::Response& res, HostileFront& front) {
    auto reply = front.fromBack(req);
    auto body = std::make_shared<std::string>(reply ? reply->body : std::string());
    res.status = reply ? reply->status : 502;
    const size_t piece = body->size() / static_cast<size_t>(pieces) + 1;
    res.set_content_provider(body->size(), "image/png",
                             [body, piece, everyMs, &front](size_t offset, size_t, httplib::DataSink& sink) {
                               for (int waited = 0; waited < everyMs && !front.quit; waited += 10)
                                 std::this_thread::sleep_for(std::chrono::milliseconds(10));
                               if (front.quit) return false;
                               const size_t n = std::min(piece, body->size() - offset);
                               return sink.write(body->data() + offset, n);
                             });
  };
}

// An error status over an HTML page (a redirect's pointing to a page too).
HostileFront::Play errorPage(int status) {
  return [status](const httplib::Request&, httplib::Response& res, HostileFront& front) {
    res.status = status;
    if (status / 100 == 3) res.set_header("Location", front.address() + "moved.html");
    res.set_content("<html><body><h1>" + std::to_string(status) + "</h1></body></html>", "text/html");
  };
}

struct Case {
  std::string what;
  HostileFront::Claims claims;
  HostileFront::Play play;
  Record settings;
  // What the faulted run shows: the title page, or the start-up failure
  // with each of these texts.
  bool reachesTitle;
  std::vector<std::string> shown;
  std::vector<std::string> notShown = {};
};

class FaultNet : public FaultTest {
 protected:
  // Each case in a world of its own, a few side by side; none may take
  // more than `limitMs` to end.
  void runAll(const std::vector<Case>& cases, int64_t limitMs) {
    auto runCase = [limitMs](const Case& c) {
      SCOPED_TRACE(c.what);
      World w;
      HostileFront front(w.server().port());
      front.takeOver(w, c.settings);
      front.play(c.claims, c.play);
      const auto start = std::chrono::steady_clock::now();
      const auto faulted = w.run();
      const auto tookMs =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
      ASSERT_FALSE(faulted.timedOut) << faulted.out << faulted.err;
      EXPECT_LT(tookMs, limitMs) << faulted.err;
      const std::string shown = faulted.out + faulted.err;
      if (c.reachesTitle) {
        EXPECT_EQ(faulted.status, 0) << shown;
        EXPECT_NE(faulted.out.find(kTitlePage), std::string::npos) << shown;
      } else {
        EXPECT_EQ(faulted.status, 1) << shown;
        EXPECT_NE(faulted.err.find(kStartUpFailed), std::string::npos) << shown;
      }
      for (const auto& text : c.shown) EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
      for (const auto& text : c.notShown) EXPECT_EQ(shown.find(text), std::string::npos) << text << "\n" << shown;
      front.quit = true;
      front.passEverything();
      front.quit = false;
      // The normal start that follows runs with the normal limits.
      front.dropSettings(w, c.settings);
      expectRecovery(w, c.what);
    };
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < 2; ++i)
      workers.emplace_back([&] {
        for (size_t k; (k = next++) < cases.size();) runCase(cases[k]);
      });
    for (auto& t : workers) t.join();
  }
};

// An endless reply of each kind that the start-up fetches fails at its
// bound, naming the address, instead of growing the process.
TEST_F(FaultNet, AnEndlessReplyFailsAtItsBoundNamingTheAddress) {
  const std::vector<Case> cases = {
      {"endless collection list", pathEndsWith("/collections/updates.csvc"), endless, {}, false,
       {"collections/updates.csvc", "larger than"}},
      {"endless collection", pathEndsWith("/collections/config.csvc"), endless, {}, false,
       {"collections/config.csvc", "larger than"}},
      {"endless picture", firstUnder("images"), endless, {}, false, {"resources/images/", "larger than"}},
      {"endless animation", firstUnder("swfs"), endless, {}, false, {"resources/swfs/", "larger than"}},
  };
  runAll(cases, kBoundedRunMs);
}

// A picture that drips below the minimum rate, or keeps coming past the
// time limit, fails the start-up (the retry dialog; headless, exit 1); one
// that arrives slowly but steadily is whole, however long it takes beside
// the idle time-out.
TEST_F(FaultNet, ASlowDripFailsTheStartUpAndASteadyPictureIsWhole) {
  const Record lowered{{"transferMinBytesPerSecond", 1024}, {"transferSlowStretchMs", 3000}};
  const std::vector<Case> cases = {
      {"100 MB declared, a byte every half second", firstUnder("images"), drip(100u << 20, 1, 500), lowered, false,
       {"resources/images/"}},
      {"1 MB declared, a byte every half second", firstUnder("images"), drip(1u << 20, 1, 500), lowered, false,
       {"resources/images/", qwd::RESTClientRails::TIMEOUT_ERROR}},
      {"10 MB at 40 KB a second, past the time limit", firstUnder("images"), drip(10u << 20, 4096, 100),
       Record{{"resourceTimeLimitMs", 4000}}, false, {"resources/images/", qwd::RESTClientRails::TIMEOUT_ERROR}},
      {"a picture in 15 parts, 800 ms apart", firstUnder("images"), slowButWhole(15, 800),
       Record{{"resourceIdleTimeoutMs", 6000}}, true, {}},
  };
  runAll(cases, kBoundedRunMs);
}

// A failing status is reported with its status and address, whatever its
// body: never as a reply that does not decipher.
TEST_F(FaultNet, AnErrorStatusIsReportedWithItsStatusWhateverItsBody) {
  std::vector<Case> cases;
  for (int status : {401, 403, 429, 503, 301})
    cases.push_back({"HTML under status " + std::to_string(status), pathEndsWith("/collections/updates.csvc"),
                     errorPage(status), {}, false,
                     {"status " + std::to_string(status), "collections/updates.csvc"},
                     {qwd::RESTClientRails::DECRYPT_ERROR}});
  runAll(cases, kBoundedRunMs);
}

}  // namespace
