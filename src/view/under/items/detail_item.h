#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 5), card detail, on the clip `detailItem`. It answers
// the steps of its page and shows nothing of its own.
class detail_item final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
  std::string_view field() const override { return "detail_item"; }
};

}  // namespace qwd
