#include "models/RowIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "models/Text.h"

namespace {

struct Row {
  qwd::Text staticID;
  int n = 0;
};
using Index = qwd::RowIndex<Row>;

// Rows "k0".."k<count-1>", each third of them followed by a row without a
// key and a gap (a null row), and the last row a second "k0".
std::shared_ptr<const Index::Rows> rowsOf(size_t count) {
  auto rows = std::make_shared<Index::Rows>();
  for (size_t i = 0; i < count; ++i) {
    rows->push_back(std::make_shared<Row>(Row{qwd::Text("k" + std::to_string(i)), static_cast<int>(i)}));
    if (i % 3 == 0) {
      rows->push_back(std::make_shared<Row>(Row{qwd::Text(), -1}));
      rows->push_back(nullptr);
    }
  }
  if (count) rows->push_back(std::make_shared<Row>(Row{qwd::Text("k0"), -2}));
  return rows;
}

// Sizes around the powers of two where the room for a row's place in a slot
// grows by a bit and the room for the key's hash shrinks.
TEST(RowIndexTest, FindsEveryKeyAtEveryListSize) {
  for (size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{10}, size_t{11}, size_t{21},
                       size_t{22}, size_t{43}, size_t{700}, size_t{43690}, size_t{43691}, size_t{90000}}) {
    SCOPED_TRACE(count);
    const auto rows = rowsOf(count);
    const Index index(rows);
    EXPECT_EQ(index.size(), count);
    EXPECT_EQ(index.empty(), count == 0);
    for (size_t i = 1; i < count; ++i) {
      const auto row = index.find("k" + std::to_string(i));
      ASSERT_NE(row, nullptr) << i;
      EXPECT_EQ(row->n, static_cast<int>(i));
    }
    if (count) {
      ASSERT_NE(index.find("k0"), nullptr);
      EXPECT_EQ(index.find("k0")->n, -2) << "a later row of the same key replaces the earlier";
    }
    EXPECT_EQ(index.find("k" + std::to_string(count)), nullptr);
    EXPECT_EQ(index.find(""), nullptr);
    EXPECT_EQ(index.find("x"), nullptr);
  }
}

TEST(RowIndexTest, AnswersWithTheRowsItWasMadeFrom) {
  auto rows = std::make_shared<Index::Rows>();
  rows->push_back(std::make_shared<Row>(Row{qwd::Text("a"), 1}));
  const Index index(rows);
  rows.reset();
  ASSERT_NE(index.find("a"), nullptr);
  EXPECT_EQ(index.find("a")->n, 1);
  EXPECT_EQ(Index().find("a"), nullptr);
  EXPECT_EQ(Index(nullptr).size(), 0u);
}

}  // namespace
