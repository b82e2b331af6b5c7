#pragma once

#include <string>
#include <vector>

#include "view/up/debugActions.h"

namespace qwd {

// One entry of the developer menu: a heading, or a button that runs its
// action, with an input field ("input") or carrying a place ("normal-list").
struct debugMenuEntry {
  static constexpr const char* TITLE = "title";
  static constexpr const char* NORMAL = "normal";
  static constexpr const char* INPUT = "input";
  static constexpr const char* NORMAL_LIST = "normal-list";

  std::string type;
  // The label, simple HTML ("<br>" breaks a line).
  std::string name_id;
  // The input field's default text; empty for the other kinds.
  std::string subject;
  // The action; null for a heading.
  debugActions::Action func = nullptr;
  // "normal-list" only: the place it clears.
  std::vector<std::string> params;
};

// The developer menu's entries, in the order shown.
const std::vector<debugMenuEntry>& debugMenuArray();

}  // namespace qwd
