#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 13), training room, on the clip `gameTrainingRoomPage`. It answers
// the steps of its page and shows nothing of its own.
class game_training_room final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
