// The loot summary clip built from a real loot, with the bundled master data
// behind the facade for the item kinds' names, order and pictures.
#include "utils/lootSummary.h"

#include <gtest/gtest.h>

#include "models/FacadeFixture.h"
#include "models/app/Stock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

namespace {

using qwd::lootSummary;

qwd::CardObject cardWithIcon(const std::string& label) {
  qwd::CardObject c;
  c.frameLabelOfIcon = label;
  return c;
}

// The first bitmap directly inside the holder, or null when it has none, which is the expected
// answer for money and card rows.
std::shared_ptr<platform::Bitmap> pictureIn(const platform::DisplayObjectContainer& holder) {
  for (const auto& c : holder.children())
    if (auto b = std::dynamic_pointer_cast<platform::Bitmap>(c)) return b;
  return nullptr;
}

class LootSummaryTest : public testfacade::FacadeFixture {
 protected:
  // Keeps the summary in the fixture, so that the tests can look at the clip itself after the rows
  // have been read. Children of base that are not containers are passed over, since they have no
  // fields to read.
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> rowsOf(const qwd::Stock& stock) {
    summary = valueOf(lootSummary::make(stock));
    std::vector<std::shared_ptr<platform::DisplayObjectContainer>> rows;
    // A null summary also gives an empty list, so a test that expects no rows must check the
    // summary as well.
    if (!summary) return rows;
    for (const auto& c : summary->childAs<platform::DisplayObjectContainer>("base")->children())
      if (auto row = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(c)) rows.push_back(row);
    return rows;
  }
  static std::string text(const std::shared_ptr<platform::DisplayObjectContainer>& row, const char* field) {
    return row->childAs<platform::TextField>(field)->text();
  }
  std::shared_ptr<platform::MovieClip> summary;
};

TEST_F(LootSummaryTest, OneRowPerMoneyItemKindAndCardLabelWithItsIconFrame) {
  qwd::Stock stock;
  stock.addItem("potion", 2);
  stock.addItem("money", 120);
  stock.addItem("credit", 1);
  for (const char* label : {"card_sh", "card", "card_sh"}) stock.addCard(cardWithIcon(label));

  const auto rows = rowsOf(stock);
  struct Expected {
    std::string title, num, frame;
    bool picture;
  };
  // Item rows show the frame none with their picture laid over it, card rows show the frame of
  // their label, and money has neither. The counts are compared as the text on the clip.
  const std::vector<Expected> expected = {
      {"セレタ", "120", "none", false},
      {"魔石", "1", "none", true},
      {"食料", "2", "none", true},
      {"罪人", "2", "card_sh", false},
      {"名も無き兵士", "1", "card", false},
  };
  ASSERT_EQ(rows.size(), expected.size());
  double y = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& row = rows[i];
    EXPECT_EQ(text(row, "title"), expected[i].title);
    EXPECT_EQ(text(row, "num"), expected[i].num);
    EXPECT_EQ(row->x(), 0);
    EXPECT_DOUBLE_EQ(row->y(), y) << "3 px below the row above";
    // Adds the real height of each row, so the expected place stays right for rows of unequal
    // height. The first row starts at 0.
    y += row->height() + lootSummary::kRowGap;
    auto icon = row->childAs<platform::MovieClip>("items");
    EXPECT_EQ(icon->currentFrame(), icon->frameOf(expected[i].frame));
    EXPECT_FALSE(icon->isPlaying());
    auto picture = pictureIn(*icon);
    // Asserted in both directions: a missing picture and an unwanted one fail alike. After the
    // next line the picture is known to be there.
    ASSERT_EQ(picture != nullptr, expected[i].picture);
    if (!picture) continue;
    EXPECT_DOUBLE_EQ(picture->x(), lootSummary::kIconX);
    // Width and height are both set to the same size, whatever shape the source picture has.
    EXPECT_DOUBLE_EQ(picture->width(), lootSummary::kIconSize);
    EXPECT_DOUBLE_EQ(picture->height(), lootSummary::kIconSize);
    EXPECT_TRUE(picture->smoothing());
  }
}

TEST_F(LootSummaryTest, AnEmptyLootGivesASummaryWithoutRows) {
  EXPECT_TRUE(rowsOf(qwd::Stock{}).empty());
  // Tells a summary without rows from no summary at all. The start label shows that the clip is
  // complete and can still be played from there.
  ASSERT_TRUE(summary);
  EXPECT_TRUE(summary->hasLabel("start"));
}

TEST_F(LootSummaryTest, AnItemKindThatCannotBeMadeRejectsTheSummary) {
  qwd::Stock stock;
  stock.addItem("money", 5);
  stock.addItem("no-such-kind", 1);
  // Calls make directly and not through rowsOf, because the promise itself is examined and no
  // value is expected. The money in the loot does not rescue the summary: one kind that cannot be
  // made rejects the whole.
  auto made = lootSummary::make(stock);
  ASSERT_TRUE(settle(made));
  EXPECT_TRUE(made.isRejected());
}

}  // namespace
