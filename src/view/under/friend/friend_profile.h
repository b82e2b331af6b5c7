#pragma once

#include <memory>
#include <span>

#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;

// Page ("friend", 11), the player's own greeting, on the clip
// `friendProfile`: the text other players see when they meet him, at most
// 68 characters, set through "users/setGreetingForOthers" after a question;
// a failed call offers the retry with the field's text. Back drops an
// edited text.
class friend_profile final : public PageController {
 public:
  static constexpr const char* TITLE = "プロフィール";
  static constexpr const char* SET = "設定する";
  static constexpr const char* EX = "この文章は遭遇したユーザーに表示される文章になります。(68文字以内)";
  static constexpr const char* ASK = "このプロフィールを設定しましすか？";
  static constexpr int GREETING_MAX = 68;

  friend_profile(Clip clip, dataController* facade, PageShell& game);
  ~friend_profile() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

 private:
  void send();

  std::unique_ptr<commentUtil> comment_;
};

}  // namespace qwd
