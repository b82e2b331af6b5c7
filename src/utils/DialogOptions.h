#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"

namespace qwd {

// One argument handed to a dialog's `action` or `no_action`: a plain value
// (a typed text, a number) or a picture.
using DialogArg = std::variant<platform::Value, std::shared_ptr<platform::BitmapData>>;
using DialogAction = std::function<void(const std::vector<DialogArg>&)>;
using DialogMenuFunction = std::function<void(platform::Event&)>;

// An item row under the picture of a dialog.
struct DialogItemRow {
  std::string name;
  std::string needAndHave;  // HTML
  std::shared_ptr<platform::BitmapData> iconBmp;
};

// The dialog options: one record every caller of commentUtil::commentWindow
// fills as it needs. Every field is optional; see commentUtil for the
// effect of each. The dialog writes the size it chose into `size`, so a
// record used again keeps that size.
struct DialogOptions {
  std::optional<std::string> size;  // "little", "normal", "big2", "big"
  platform::Value cover;            // absent or null: on; any false value: off
  platform::Value tcover;
  double width = 0;
  double height = 0;
  platform::Value talk;  // when it counts as true: the text is revealed
  bool input = false;
  std::optional<int> btn_num;
  std::vector<std::string> funcMenu;
  std::vector<DialogMenuFunction> func;
  bool change = false;
  bool nchange = false;
  double num = 0;
  std::string outSide;
  std::string switcher;
  DialogAction action;
  DialogAction no_action;
  std::optional<std::vector<DialogArg>> actionParams;
  std::shared_ptr<platform::BitmapData> img;
  std::optional<std::string> item_name;
  std::vector<DialogItemRow> itemList;
  double img_num = 0;
  // Keys callers keep for themselves (a talk's face, a button mode); the dialog ignores them.
  platform::Record extra;
};

}  // namespace qwd
