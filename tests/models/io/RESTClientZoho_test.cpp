/*
 * Checks the client of the online database against a loopback server that imitates its CSV view.
 * The fixture points the static address and token at that server and installs a handler that
 * filters three rows by the criteria it receives, so a test can check both the address sent and
 * the rows it selects. A test that needs another character set, handler or address changes it
 * before making its call.
 */
#include "models/io/RESTClientZoho.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include "models/io/RESTClientRails.h"
#include "platform/net/UrlEncoding.h"
#include "support/LoopbackServer.h"
#include "support/NetFixture.h"
#include "support/ValuePrint.h"

using platform::Promise;
using platform::Record;
using platform::Value;
using qwd::RESTClientZoho;

namespace {

// A CP932 character takes at most two bytes and a UTF-8 one at least one, so twice the input's
// length is always enough room. iconv counts outLeft down, and the resize keeps only what was
// written.
std::string toShiftJis(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* dst = out.data();
  size_t inLeft = utf8.size(), outLeft = out.size();
  iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// A stand-in of the online database's CSV view: "areas" with three rows,
// filtered by the criteria parameter ("name == value" joined by " && ").
class RESTClientZohoTest : public testsupport::NetFixture {
 protected:
  testsupport::LoopbackServer server;
  std::string charset = "utf-8";

  RESTClientZohoTest() {
    RESTClientZoho::endpointPrefix = server.url("api/csv/qwd-master/view/");
    RESTClientZoho::zohoAuthToken = "0123456789abcdef0123456789abcdef";
    server.onRequest([this](const httplib::Request& req, httplib::Response& res) {
      if (req.path != "/api/csv/qwd-master/view/areas_csv") {
        res.status = 404;
        return;
      }
      const std::vector<std::vector<std::string>> rows = {
          {"A1", "ダズィー平原", "1"}, {"A2", "マルタ高原", "2"}, {"A3", "ロッサ海岸", "2"}};
      std::string criteria = req.get_param_value("criteria");
      std::string csv = "staticID,name,chapter\n";
      for (const auto& r : rows) {
        bool keep = true;
        size_t at = 0;
        // Walks through the conditions; at is the start of the next one, and npos ends the walk.
        // In "chapter == 2 && name == x" the first ends at 12 and the next starts at 16. Empty
        // criteria skip the loop and keep each row.
        while (!criteria.empty() && at != std::string::npos) {
          const size_t end = criteria.find(" && ", at);
          const std::string one = criteria.substr(at, end == std::string::npos ? end : end - at);
          const std::string name = one.substr(0, one.find(" == ")), value = one.substr(one.find(" == ") + 4);
          // A name other than staticID and name is taken as the chapter column.
          const int col = name == "staticID" ? 0 : name == "name" ? 1 : 2;
          keep = keep && r[col] == value;
          at = end == std::string::npos ? end : end + 4;
        }
        if (keep) csv += r[0] + "," + r[1] + "," + r[2] + "\n";
      }
      // Converted last, so rows and criteria are compared in UTF-8 whatever the reply's character
      // set.
      if (charset == "Shift_JIS") csv = toShiftJis(csv);
      res.set_content(csv, "text/csv; charset=" + charset);
    });
  }

  std::string criteriaSent() {
    const std::string target = server.requests().back().target;
    // The text searched for is ten characters long, hence the 10 below. The rest of the target is
    // taken whole, which relies on criteria being the last parameter.
    const size_t at = target.find("&criteria=");
    return at == std::string::npos ? "" : platform::UrlEncoding::decodeComponent(target.substr(at + 10));
  }

  Value rows(const Promise<Value>& p) {
    EXPECT_TRUE(pump(p));
    if (!p.isFulfilled()) {
      ADD_FAILURE() << (p.isRejected() ? p.error().message() : "pending");
      return Value();
    }
    return p.value();
  }
};

TEST_F(RESTClientZohoTest, GetReadsTheViewWithItsTokenAndNothingOfTheGameServer) {
  Value all = rows(RESTClientZoho::Get("areas"));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[size_t{0}]["name"], Value("ダズィー平原"));
  const auto seen = server.requests().back();
  EXPECT_EQ(seen.target, "/api/csv/qwd-master/view/areas_csv?raw=true&scope=creatorapi"
                         "&authtoken=0123456789abcdef0123456789abcdef");
  EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.header("Cache-Control"), "no-cache, no-store");
  EXPECT_FALSE(seen.hasHeader("X-QWD-VERSION"));
}

TEST_F(RESTClientZohoTest, WhereBecomesTheCriteriaParameter) {
  // A text selects by staticID and, unlike in local mode, gives a list of one row.
  Value one = rows(RESTClientZoho::Get("areas", Value("A2")));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[size_t{0}]["staticID"], Value("A2"));
  EXPECT_EQ(server.requests().back().target.find(' '), std::string::npos);

  EXPECT_EQ(criteriaSent(), "staticID == A2");

  // The number 2 is written as plain text and matches two rows. Several fields, as below, are
  // joined so that a row must meet them all.
  EXPECT_EQ(rows(RESTClientZoho::Get("areas", Record{{"chapter", 2}})).size(), 2u);
  EXPECT_EQ(criteriaSent(), "chapter == 2");

  Value both = rows(RESTClientZoho::Get("areas", Record{{"chapter", "2"}, {"name", "ロッサ海岸"}}));
  ASSERT_EQ(both.size(), 1u);
  EXPECT_EQ(both[size_t{0}]["staticID"], Value("A3"));
  EXPECT_EQ(criteriaSent(), "chapter == 2 && name == ロッサ海岸");
}

// A value of the criteria can never add a parameter or change the address.
TEST_F(RESTClientZohoTest, CriteriaAreEncodedNeverPasted) {
  const std::string hostile = "A1&authtoken=stolen#frag";
  // The whole text arrives as the value of staticID, so it matches no row.
  EXPECT_EQ(rows(RESTClientZoho::Get("areas", Value(hostile))).size(), 0u);
  const auto seen = server.requests().back();
  EXPECT_EQ(seen.path, "/api/csv/qwd-master/view/areas_csv");
  EXPECT_EQ(seen.target.find("&authtoken=stolen"), std::string::npos);
  EXPECT_EQ(seen.target.find('#'), std::string::npos);
}

TEST_F(RESTClientZohoTest, ShiftJisRepliesAreConverted) {
  charset = "Shift_JIS";
  Value all = rows(RESTClientZoho::Get("areas"));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[size_t{1}]["name"], Value("マルタ高原"));
}

TEST_F(RESTClientZohoTest, FailuresAndEmptyReplies) {
  server.onRequest([](const httplib::Request& req, httplib::Response& res) {
    // An untouched response goes out with status 200 and an empty body, which the client reads as
    // an absent value.
    if (req.path.find("/empty_") != std::string::npos) return;
    if (req.path.find("/down_") != std::string::npos) {
      res.status = 500;
      return;
    }
    // The explicit length fixes the body at these four bytes, which do not all convert from the
    // announced character set. That has an error text of its own.
    res.set_content(std::string("\x82\xa0\xff\xff", 4), "text/csv; charset=Shift_JIS");
  });
  auto empty = RESTClientZoho::Get("empty");
  ASSERT_TRUE(pump(empty));
  ASSERT_TRUE(empty.isFulfilled());
  EXPECT_TRUE(empty.value().isAbsent());

  auto down = RESTClientZoho::Get("down");
  ASSERT_TRUE(pump(down));
  // A failing status gives the same text as a lost connection here, whereas RESTClientRails names
  // the status.
  EXPECT_EQ(down.error().message(), qwd::RESTClientRails::IO_ERROR);

  auto broken = RESTClientZoho::Get("broken");
  ASSERT_TRUE(pump(broken));
  EXPECT_EQ(broken.error().message(), RESTClientZoho::UNREADABLE);

  RESTClientZoho::endpointPrefix = "http://127.0.0.1:1/api/csv/qwd-master/view/";
  auto gone = RESTClientZoho::Get("areas");
  ASSERT_TRUE(pump(gone));
  EXPECT_EQ(gone.error().message(), qwd::RESTClientRails::IO_ERROR);
}

TEST_F(RESTClientZohoTest, WritesSendThePayloadAsJson) {
  // rows serves here only to demand that the call fulfils; its value is not looked at. The body is
  // parsed directly because this client does not encipher it.
  rows(RESTClientZoho::Post("areas", Record{{"staticID", "A9"}}));
  auto seen = server.requests().back();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(Value::fromJson(seen.body), Value(Record{{"staticID", "A9"}}));
  rows(RESTClientZoho::Put("areas", Record{{"name", "x"}}, Value("A1")));
  EXPECT_EQ(server.requests().back().method, "PUT");
  rows(RESTClientZoho::Delete("areas", Value("A1")));
  EXPECT_EQ(server.requests().back().method, "DELETE");
}

}  // namespace
