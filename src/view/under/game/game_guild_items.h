#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 19), thieves' guild item exchange, on the clip `guildItemPage`. It answers
// the steps of its page and shows nothing of its own.
class game_guild_items final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
