#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwd {

// How the developer menu reads the text typed into a row's field, at the
// moment of the press.
class debugInput {
 public:
  debugInput() = delete;

  // The text as a number: blanks around it are ignored, the empty text is 0,
  // and a text that is no finite decimal number gives none.
  static std::optional<double> number(std::string_view text);
  // A whole number from `low` to `high`, else none.
  static std::optional<double> whole(std::string_view text, double low, double high);
  // An amount to grant: a whole number above 0. Zero, a negative number and
  // a text that is no number give none.
  static std::optional<double> amount(std::string_view text);
  // An ID: the text without the blanks around it.
  static std::string id(std::string_view text);
  // The IDs of a comma-separated list, each trimmed (an empty piece stays,
  // and names nothing); none for a text of blanks.
  static std::vector<std::string> ids(std::string_view text);
};

}  // namespace qwd
