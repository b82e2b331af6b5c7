#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 5), card detail, on the clip `detailItem`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class detail_item final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
  std::string_view field() const override { return "detail_item"; }
};

}  // namespace qwd
