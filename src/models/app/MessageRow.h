#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/app/CardObject.h"
#include "platform/core/Value.h"

namespace qwd {

// One mail as the mail pages show it. The texts are as the sender wrote
// them (other players' text): a page escapes them before they go into an
// HTML text field.
struct MessageRow {
  std::string id;
  std::string user_id;
  std::string name_id;
  std::optional<platform::Date> date;
  bool protect = false;
  bool new_flg = false;
  bool friend_ = false;
  bool admin = false;
  bool autho = false;
  // The card object of the sender's card, and the level shown with it (the
  // sender's card level).
  CardObject card;
  double cardLevel = 1;
  std::string subject;
  std::string body;
  double stones = 0;
  std::optional<std::vector<std::string>> items;
  std::optional<std::vector<std::string>> cards;

  // Keys added by the screens.
  platform::Record ext;
};

}  // namespace qwd
