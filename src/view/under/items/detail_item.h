#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("item", 5), card detail, on the clip `detailItem`. For now it is
// a placeholder with the steps of its page.
class detail_item final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
  std::string_view field() const override { return "detail_item"; }
};

}  // namespace qwd
