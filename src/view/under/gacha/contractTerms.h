#pragma once

#include <string>
#include <string_view>

#include "view/setup/Pages.h"

namespace qwd {

class dataController;

// The three contracts of the recruiting pages as one table: what each costs,
// where its figures and texts differ, which draw table and movie page it
// uses. Plain data, read by the contract pages, the movie pages and the
// result page; the repeat count and the texts are worked out here so that
// they are testable without a stage.
struct contractTerms {
  enum class Kind { Normal, Special, Area };

  Kind kind;
  std::string_view mode;          // "normal", "special", "area"
  double cost;                    // per card
  std::string_view lotSID;        // the draw table; empty for the area contract (per entry)
  PageAddress moviePage;          // the draw movie page
  std::string_view name;          // "通常", "特殊", "地域" (the questions' contract name)
  std::string_view currency;      // "水晶片" or "魔石"

  // The row of `kind`, or of `mode` (null for an unknown mode).
  static const contractTerms& of(Kind kind);
  static const contractTerms* byMode(std::string_view mode);

  // The balance this contract is paid from.
  double balance() const;
  // n = min(floor(balance / cost), 10): the cards the repeated draw draws.
  int repeatCount(double balance) const;
  // Whether the balance still covers one more card (the replay offer).
  bool covers(double balance) const { return balance >= cost; }

  // The texts of the contract page and the result page.
  std::string consumptionSingle(int n) const;     // `consumption0`
  std::string consumptionRepeated(int n) const;   // `consumption1`
  std::string panelText(int n) const;              // the comment panel
  std::string question(int k) const;               // the draw question for k cards
  std::string resultConsumption() const;           // the result page's `consumption0`

  // Caps the repeat count: "at most 10 cards in one draw".
  static constexpr int kMaxRepeat = 10;
};

}  // namespace qwd
