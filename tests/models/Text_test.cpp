#include "models/Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "platform/store/DataDirectory.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

namespace {

using namespace std::string_literals;
using qwd::Text;
using qwd::TextChunk;
using qwd::TextChunkHold;
using testmodels::Sample;
using testmodels::sampleRow;
using testmodels::Target;

const std::string k15(15, 'q');
const std::string k16 = "0123456789abcdef";
const std::string kLong = [] {
  std::string s;
  for (int i = 0; i < 4096; ++i) s += static_cast<char>('a' + (i * 7) % 26);
  return s;
}();
const std::string kJapanese = "伝説のドラゴンが現れた";  // 33 bytes

// A block laid out like a collection's text pool: k16, then kLong, then k16 again.
const std::string kPoolBytes = "--" + k16 + kLong + k16;

// A text pointing into a fresh pool; the pool's own hold ends on return, so
// the text alone keeps it alive.
Text pooled(size_t offset, size_t size) {
  TextChunkHold pool(TextChunk::make(kPoolBytes.size()));
  std::memcpy(pool.get()->bytes(), kPoolBytes.data(), kPoolBytes.size());
  return Text::inChunk(pool.get(), offset, size);
}

struct Kind {
  const char* name;
  std::function<Text()> make;
  std::optional<std::string> want;  // nullopt: a null text
};

// Every way a text comes to be, short and long, with the same contents made
// in different ways (inside, a chunk of its own, a place in a pool).
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k = {
      {"default", [] { return Text(); }, std::nullopt},
      {"nullopt", [] { return Text(std::nullopt); }, std::nullopt},
      {"empty optional", [] { return Text(std::optional<std::string>()); }, std::nullopt},
      {"empty", [] { return Text(""); }, ""},
      {"empty string", [] { return Text(std::string()); }, ""},
      {"empty view", [] { return Text(std::string_view()); }, ""},
      {"one byte", [] { return Text("a"); }, "a"},
      {"inline NUL inside", [] { return Text("a\0b"s); }, "a\0b"s},
      {"7 bytes", [] { return Text(k15.substr(0, 7)); }, k15.substr(0, 7)},
      {"8 bytes", [] { return Text(k15.substr(0, 8)); }, k15.substr(0, 8)},
      {"8 bytes from a pool", [] { return pooled(2, 8); }, k16.substr(0, 8)},
      {"15 bytes", [] { return Text(k15); }, k15},
      {"15 bytes from a pool", [] { return pooled(2, 15); }, k16.substr(0, 15)},
      {"16 bytes", [] { return Text(std::string_view(k16)); }, k16},
      {"16 bytes from a pool", [] { return pooled(2, 16); }, k16},
      {"16 bytes from the pool's end", [] { return pooled(kPoolBytes.size() - 16, 16); }, k16},
      {"4 KB", [] { return Text(kLong); }, kLong},
      {"4 KB optional", [] { return Text(std::optional<std::string>(kLong)); }, kLong},
      {"4 KB from a pool", [] { return pooled(18, kLong.size()); }, kLong},
      {"long NUL inside", [] { return Text("\0"s + k16); }, "\0"s + k16},
      {"long Japanese", [] { return Text(kJapanese.c_str()); }, kJapanese},
      {"short Japanese", [] { return Text("ドラゴン"); }, "ドラゴン"},
  };
  return k;
}

TEST(TextTest, ReadsLikeAnOptionalString) {
  for (const auto& k : kinds()) {
    SCOPED_TRACE(k.name);
    const Text t = k.make();
    const std::string v = k.want.value_or("");
    EXPECT_EQ(t.has_value(), k.want.has_value());
    EXPECT_EQ(static_cast<bool>(t), k.want.has_value());
    EXPECT_EQ(t.view(), v);
    EXPECT_EQ(*t, v);
    EXPECT_EQ(t.str(), v);
    EXPECT_EQ(t->size(), v.size());
    EXPECT_EQ(t->empty(), v.empty());
    EXPECT_EQ(t.value_or("fallback"), k.want ? v : "fallback");
    EXPECT_EQ(std::hash<Text>()(t), std::hash<std::string_view>()(v));
    std::ostringstream out;
    out << t;
    EXPECT_EQ(out.str(), k.want ? v : "(null)");

    // A null text equals nullopt only; any text (the empty one too) equals its bytes only.
    EXPECT_EQ(t == std::nullopt, !k.want);
    EXPECT_EQ(std::nullopt == t, !k.want);
    EXPECT_EQ(t == v, k.want.has_value());
    EXPECT_EQ(t == std::string_view(v), k.want.has_value());
    EXPECT_EQ(v == t, k.want.has_value());
    if (v.find('\0') == std::string::npos) {
      EXPECT_EQ(t == v.c_str(), k.want.has_value());
      EXPECT_EQ(v.c_str() == t, k.want.has_value());
    }
    EXPECT_FALSE(t == v + "x");
    EXPECT_FALSE(t == "x" + v);
    if (!v.empty()) {
      EXPECT_FALSE(t == std::string_view(v).substr(1));
    }
  }
}

TEST(TextTest, EqualsAnotherTextOfTheSameBytesHoweverItIsKept) {
  for (const auto& a : kinds()) {
    for (const auto& b : kinds()) {
      SCOPED_TRACE(std::string(a.name) + " vs " + b.name);
      EXPECT_EQ(a.make() == b.make(), a.want == b.want);
      EXPECT_EQ(a.make() != b.make(), a.want != b.want);
    }
  }
}

// Copies, moves and assignments between every two kinds keep the bytes, in
// whichever order the texts go; ASan sees a chunk released once too often
// (use after free) or never (leak).
TEST(TextTest, CopiesMovesAndAssignmentsKeepTheBytes) {
  for (const auto& to : kinds()) {
    for (const auto& from : kinds()) {
      SCOPED_TRACE(std::string(from.name) + " into " + to.name);
      const std::string want = from.want.value_or("");
      auto expectFrom = [&](const Text& t) {
        EXPECT_EQ(t.has_value(), from.want.has_value());
        EXPECT_EQ(t.view(), want);
      };
      {
        Text copy = to.make();
        {
          const Text source = from.make();
          Text c(source);
          copy = c;
          expectFrom(c);
          expectFrom(source);
        }
        expectFrom(copy);
      }
      {
        Text source = from.make();
        Text moved(std::move(source));
        expectFrom(moved);
        source = to.make();  // a moved-from text takes a new value
        EXPECT_EQ(source.view(), to.want.value_or(""));
      }
      {
        Text t = to.make();
        Text keep = t;
        t = from.make();
        expectFrom(t);
        EXPECT_EQ(keep.view(), to.want.value_or("")) << "the old value's chunk lives on in its other holder";
      }
      {
        Text t = to.make();
        Text source = from.make();
        t = source;
        source.reset();
        expectFrom(t);
      }
      {
        Text t = to.make();
        Text source = from.make();
        t = std::move(source);
        expectFrom(t);
      }
    }
  }
}

TEST(TextTest, SelfAssignmentAndAssigningItsOwnBytesKeepTheText) {
  for (const auto& k : kinds()) {
    SCOPED_TRACE(k.name);
    const std::string want = k.want.value_or("");
    Text t = k.make();
    Text& alias = t;
    t = alias;
    EXPECT_EQ(t == std::nullopt, !k.want);
    EXPECT_EQ(t.view(), want);
    t = std::move(alias);
    EXPECT_EQ(t == std::nullopt, !k.want);
    EXPECT_EQ(t.view(), want);

    // The view points into the text's own bytes while it is replaced.
    Text only = k.make();
    only = only.view();
    EXPECT_EQ(only, want);
    only = only.str();
    EXPECT_EQ(only, want);
    only = only.str().c_str();
    if (want.find('\0') == std::string::npos) {
      EXPECT_EQ(only, want);
    }

    only = std::nullopt;
    EXPECT_TRUE(only == std::nullopt);
    t.reset();
    EXPECT_FALSE(t);
  }
}

TEST(TextTest, PooledTextsKeepTheirPoolAfterItsOtherHoldersGo) {
  std::vector<Text> texts;
  {
    TextChunkHold pool(TextChunk::make(kPoolBytes.size()));
    std::memcpy(pool.get()->bytes(), kPoolBytes.data(), kPoolBytes.size());
    texts.push_back(Text::inChunk(pool.get(), 2, 16));
    texts.push_back(Text::inChunk(pool.get(), 18, kLong.size()));
    texts.push_back(Text::inChunk(pool.get(), 0, 0));
    texts.push_back(Text::inChunk(pool.get(), 3, 4));
  }
  for (int round = 0; round < 3; ++round) texts.push_back(texts[round]);
  texts.erase(texts.begin());
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], kLong);
  EXPECT_EQ(texts[1], "");
  EXPECT_EQ(texts[2], "1234");
  EXPECT_EQ(texts[3], k16);
  EXPECT_EQ(texts[4], kLong);
  EXPECT_EQ(texts[5], "");

  // A chunk no text ever held is discarded by its maker.
  TextChunk* unused = TextChunk::make(8);
  TextChunk::discard(unused);
  TextChunk::discard(nullptr);
}

// A piece of a text: its bytes whatever the kind; a long piece of a text
// kept in a chunk shares that chunk and outlives the text it was cut from.
// A debit gives back exactly the holds it took, once, when it goes: a text
// still pointing into the chunk reads it after (a hold given back twice
// would free it under that text; one never given back, a leak).
TEST(TextTest, HoldsGivenToADebitAreGivenBackOnceWhenItGoes) {
  TextChunkHold pool(TextChunk::make(kPoolBytes.size()));
  std::memcpy(pool.get()->bytes(), kPoolBytes.data(), kPoolBytes.size());
  Text first = Text::inChunk(pool.get(), 2, 16);
  Text second = Text::inChunk(pool.get(), 18, kLong.size());
  Text kept = Text::inChunk(pool.get(), 18 + kLong.size(), 16);
  Text foreign = pooled(2, 16);  // another chunk: given back at once
  Text shortText = "short";
  {
    qwd::TextChunkDebit debit;
    for (Text* t : {&first, &second, &foreign, &shortText}) t->resetInto(debit);
    for (Text* t : {&first, &second, &foreign, &shortText}) EXPECT_FALSE(t->has_value());
    pool = TextChunkHold();
    EXPECT_EQ(kept, k16) << "the debit still holds the chunk for the texts it took";
  }
  EXPECT_EQ(kept, k16);
  kept.reset();
}

TEST(TextTest, SubstrCutsAPieceAndSharesTheChunkOfALongOne) {
  struct Cut {
    size_t pos, n;
  };
  const Cut cuts[] = {{0, std::string::npos}, {0, 0}, {0, 7}, {0, 8}, {1, 7}, {1, 8}, {0, 15}, {0, 16}, {2, 3},
                      {16, std::string::npos}, {100, 2000}, {4000, 200}};
  for (const auto& k : kinds()) {
    for (const Cut& c : cuts) {
      SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(c.pos) + " for " + std::to_string(c.n));
      Text t = k.make();
      if (!k.want) {
        EXPECT_TRUE(t.substr(c.pos, c.n) == std::nullopt);
        continue;
      }
      if (c.pos > k.want->size()) {
        EXPECT_THROW(t.substr(c.pos, c.n), std::out_of_range);
        continue;
      }
      const std::string want = k.want->substr(c.pos, c.n);
      Text piece = t.substr(c.pos, c.n);
      ASSERT_TRUE(piece.has_value());
      EXPECT_EQ(piece, want);
      const std::string_view source = *t;
      const bool inSource = std::less_equal<const char*>()(source.data(), piece->data()) &&
                            std::less<const char*>()(piece->data(), source.data() + source.size());
      EXPECT_EQ(inSource, want.size() > Text::kInline) << "shared exactly when the piece is long";
      // A piece of a piece, and both after the source has gone.
      Text inner = piece.substr(want.empty() ? 0 : 1);
      t.reset();
      EXPECT_EQ(piece, want);
      EXPECT_EQ(inner, want.empty() ? "" : want.substr(1));
    }
  }
}

// A place in a chunk is kept by the chunk's number: a piece too long for a
// place, or of a chunk when every number is taken, is a copy of its own,
// and a number given back serves the next chunk.
TEST(TextTest, PiecesBeyondWhatAPlaceHoldsAreCopies) {
  auto inChunk = [](const TextChunkHold& c, size_t size) {
    const Text t = Text::inChunk(c.get(), 0, size);
    EXPECT_EQ(t, std::string_view(c.get()->bytes(), size));
    return t->data() == c.get()->bytes();
  };
  {
    TextChunkHold big(TextChunk::make(20000));
    std::memset(big.get()->bytes(), 'b', 20000);
    EXPECT_TRUE(inChunk(big, 16383)) << "the longest place";
    EXPECT_FALSE(inChunk(big, 16384));
  }

  std::vector<TextChunkHold> numbered;
  for (size_t i = 0; i < 65536; ++i) {
    numbered.emplace_back(TextChunk::make(16));
    std::memset(numbered.back().get()->bytes(), 'n', 16);
    if (!numbered.back().get()->number()) break;
  }
  ASSERT_EQ(numbered.back().get()->number(), 0) << "the numbers run out";
  EXPECT_FALSE(inChunk(numbered.back(), 12)) << "no number left: a copy";
  const Text shared = Text::inChunk(numbered.front().get(), 0, 12);
  numbered.erase(numbered.begin() + 1);  // gives its number back
  TextChunkHold next(TextChunk::make(16));
  std::memset(next.get()->bytes(), 'x', 16);
  EXPECT_TRUE(inChunk(next, 12)) << "a number given back is given again";
  numbered.clear();
  EXPECT_EQ(shared, std::string(12, 'n')) << "a text keeps its chunk and its number";
}

// Relations copy texts from the rows of one collection into the rows of
// another: the copies must stay readable after the source collection is
// cleared or replaced, whether its rows were downloaded or read from its
// cache file (where their long texts share the file's text pool).
class TextLifetimeTest : public testsupport::LoopFixture {
 protected:
  void SetUp() override {
    platform::DataDirectory::setRoot(dir.path());
    Sample::clear();
    Target::clear();
  }
  void TearDown() override {
    Sample::clear();
    Target::clear();
    platform::DataDirectory::setRoot("");
  }
  testsupport::TempDir dir;
};

TEST_F(TextLifetimeTest, ATextCopiedIntoAnotherCollectionOutlivesItsSource) {
  const std::string longID = "a-sample-of-more-than-15-bytes";
  const std::string points = "[" + kLong + "]";
  struct Case {
    const char* name;
    bool fromCacheFile;
  };
  for (const Case& c : {Case{"downloaded", false}, Case{"read from the cache file", true}}) {
    SCOPED_TRACE(c.name);
    Sample::instanciateAndReplaceWithRawObjs(
        {sampleRow({{"staticID", longID}, {"pointsStr", points}, {"targetSID", kJapanese}}),
         sampleRow({{"staticID", "short"}, {"pointsStr", points}})},
        platform::Date{1});
    if (c.fromCacheFile) {
      Sample::save();
      Sample::clear();
      ASSERT_TRUE(Sample::load());
    }
    Target::instanciateAndReplaceWithRawObjs({platform::Record{{"staticID", "t1"}, {"label", "x"}}}, platform::Date{1});
    auto source = Sample::instances()[0];
    auto target = Target::instances()[0];
    target->label = source->pointsStr;
    target->staticID = source->staticID;
    std::vector<Text> loose = {source->targetSID, Sample::instances()[1]->pointsStr, source->staticID};
    source.reset();

    Sample::clear();
    Sample::instanciateAndReplaceWithRawObjs({sampleRow({{"staticID", "other"}, {"pointsStr", kJapanese}})},
                                             platform::Date{2});
    Sample::clear();

    EXPECT_EQ(target->label, points);
    EXPECT_EQ(target->staticID, longID);
    EXPECT_EQ(loose[0], kJapanese);
    EXPECT_EQ(loose[1], points);
    EXPECT_EQ(loose[2], longID);
    target.reset();
    Target::clear();
    EXPECT_EQ(loose[1], points) << "the texts outlive both collections";
  }
}

}  // namespace
