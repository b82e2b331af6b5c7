#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/core/Value.h"
#include "utils/imgLoader.h"
#include "view/setup/PageController.h"

namespace qwd {


// Page ("friend", 6), the Facebook user to invite, on the clip
// `friendDetail`: the user of the friends tab's memory (`search_result`,
// {id, name}) with the user's picture in `thum` (InviteLinks::pictureAddress),
// a comment box and a send button that gathers the invitation and sends
// nothing: no channel for it exists. `prevBtn` opens ("friend", 7).
class friend_detail final : public PageController {
 public:
  static constexpr const char* SEND_CAPTION = "招待メッセージを送信";
  using PageController::PageController;
  ~friend_detail() override;
  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;
  static std::span<const SymbolUse> symbolUses();

  // The invitation the send button gathered last (empty before): the user's
  // id, the app's name, the official site and the comment.
  const platform::Record& gathered() const { return gathered_; }
  // The address the picture was asked from; empty when none was.
  const std::string& pictureAddress() const { return pictureAddress_; }

 private:
  std::unique_ptr<imgLoader> picture_;
  std::string pictureAddress_;
  platform::Record gathered_;
};

}  // namespace qwd
