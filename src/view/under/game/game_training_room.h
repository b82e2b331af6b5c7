#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 13), training room, on the clip `gameTrainingRoomPage`. For now it is
// a placeholder with the steps of its page.
class game_training_room final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
