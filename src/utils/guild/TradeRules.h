#pragma once

#include <cstddef>
#include <string>

namespace qwd {

// What the thieves' guild decides before a trade is asked for, apart from
// any screen: the sets left under a trade's limit, which dialog the player
// sees, the texts of the required rows and of the item, and how many page
// marks a list shows. Every call is pure.
class TradeRules {
 public:
  static constexpr size_t maxItemLength = 50;
  static constexpr double kSetsForBulk = 5;

  static constexpr const char* LIMIT_REACHED = "このアイテム交換は、上限回数に達したため利用できません。";
  static constexpr const char* ITEMS_SHORT = "以上のアイテムが不足しています。";
  static constexpr const char* ASK_TRADE = "以上のアイテムと交換しますか？";
  static constexpr const char* GOT_ONE = "を獲得しました！";
  static constexpr const char* GOT_FIVE = "を5個獲得しました！";
  static constexpr const char* TRADE_ONE = "交換";
  static constexpr const char* TRADE_FIVE = "5個交換";
  static constexpr const char* NO = "いいえ";

  // Which dialog a tap on a trade's row opens.
  enum class Ask {
    Limit,         // the limit is used up: a message without buttons
    Short,         // not one set can be paid: a message without buttons
    OneSet,        // yes and no; yes trades one set
    ThreeButtons,  // one set, five sets or no
  };
  struct Decision {
    Ask ask = Ask::Short;
    // The sets the player may trade now (0 for Limit and Short).
    double setsOffered = 0;
  };

  // Whether the trade has a limit (an `availableCount` above 0).
  static bool limited(double availableCount) { return availableCount > 0; }
  // The sets left under the limit: `availableCount` less the sets counted
  // as traded; may be below 0 when the limit was lowered after trades.
  static double setsLeft(double availableCount, double traded) { return availableCount - traded; }

  // The dialog for a trade with `availableCount` (0: no limit) of which
  // `traded` sets are counted, when the player's items pay for
  // `setsTradable` sets. A used-up limit is any count of sets left of 0 or
  // fewer, so a limit lowered below the sets traded still stops the trade.
  static Decision decide(double availableCount, double traded, double setsTradable);

  // The HTML of one required row: "<font color='…'><b>" + required + "/" +
  // owned + "</b></font>", red when no set is tradable, blue otherwise; the
  // required count in short form rounded, the owned one cut (1,234,567
  // shows as 1.23M, 1,500 as 1.5K).
  static std::string requiredLine(double required, double owned, bool tradable);

  // The item text of a trade: its name, or without one the first kind's
  // name; followed by " × " and the quantity per set when that is above 1.
  static std::string itemText(const std::string& tradeName, const std::string& firstKindName,
                              double firstQuantity);

  // The result line of s sets (1 or 5): a line break, the item text and the
  // words of that count.
  static std::string resultText(const std::string& itemText, double sets);

  // The page marks of a list of `trades` trades: trades / 50 rounded to the
  // nearest whole number (24 trades: none; 30: one).
  static size_t pageMarks(size_t trades);
};

}  // namespace qwd
