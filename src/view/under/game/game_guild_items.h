#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 19), thieves' guild item exchange, on the clip `guildItemPage`. For now it is
// a placeholder with the steps of its page.
class game_guild_items final : public PlaceholderPage<PageSteps::OpenAndData> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
